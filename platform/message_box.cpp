/*
 * Shows a message box as one standard-error line, "title: text", or just the text when the title
 * is empty, and answers OK without waiting.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <string>

#include "platform/system_queries.h"

namespace tvl::platform {

int MessageBox(std::string_view text, std::string_view title, unsigned /*type*/) {
  std::string line;
  if (!title.empty()) line.append(title).append(": ");
  PrintMessageLine(line.append(text));
  return kIdOk;
}

void ClearTerminalLine() {
  // Carriage return, then erase to the end of the line.
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
}

void PrintMessageLine(std::string_view text) {
  if (StandardErrorIsTerminal()) ClearTerminalLine();
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
}

}  // namespace tvl::platform
