#pragma once
// Message boxes of a program without a window: the title and text go to
// standard error and the call answers as if the user pressed OK.
#include <string_view>

namespace tvl::platform {

inline constexpr int kIdOk = 1;
inline constexpr unsigned kMbOk = 0x00;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconInformation = 0x40;

int MessageBox(std::string_view text, std::string_view title, unsigned type);

// Prints text and a line break on standard error. On a terminal the line it
// starts on is cleared first: a program's wait notice may stand there.
void PrintMessageLine(std::string_view text);

// Takes the cursor of a terminal's standard error back to the start of its
// line and clears the line.
void ClearTerminalLine();

}  // namespace tvl::platform
