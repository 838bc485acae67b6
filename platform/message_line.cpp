/*
 * Writes messages to standard error, each flushed at once and, on a terminal, only after the
 * current line is wiped.
 */
#include "platform/message_line.h"

#include <cstdio>

#include "platform/system_queries.h"

namespace tvl::platform {

void ClearTerminalLine() {
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
}

void PrintMessageLine(std::string_view text) {
  if (StandardErrorIsTerminal()) ClearTerminalLine();
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
}

}  // namespace tvl::platform
