#include "platform/message_box.h"

#include <cstdio>

namespace tvl::platform {

int MessageBox(std::string_view text, std::string_view title, unsigned /*type*/) {
  if (!title.empty()) std::fprintf(stderr, "%.*s: ", static_cast<int>(title.size()), title.data());
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  return kIdOk;
}

}  // namespace tvl::platform
