/*
 * Prints the box as one line, with the title in front when it is not empty, and always answers OK.
 */
#include "common/MessageBox.h"

#include <string>

#include "platform/message_line.h"

namespace tvl {

int MessageBox(std::string_view text, std::string_view title, unsigned /*type*/) {
  std::string line;
  if (!title.empty()) line.append(title).append(": ");
  platform::PrintMessageLine(line.append(text));
  return kIdOk;
}

}  // namespace tvl
