#pragma once
// Messages for the person running a program: one line each on standard
// error, the programs' only way of speaking to them.
#include <string_view>

namespace tvl::platform {

// Prints text and a line break on standard error. On a terminal the line it
// starts on is cleared first: a program's wait notice may stand there.
void PrintMessageLine(std::string_view text);

// Takes the cursor of a terminal's standard error back to the start of its
// line and clears the line.
void ClearTerminalLine();

}  // namespace tvl::platform
