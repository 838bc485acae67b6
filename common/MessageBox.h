#pragma once
// The message box of the support library and the programs. A program here
// has no window: the box is one line on standard error, "title: text" (the
// text alone under an empty title), and it answers as if OK were pressed.
// Every type of box (its buttons and icon) gives the same line.
#include <string_view>

namespace tvl {

inline constexpr int kIdOk = 1;  // the answer: OK
inline constexpr unsigned kMbOk = 0x00;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconInformation = 0x40;

int MessageBox(std::string_view text, std::string_view title, unsigned type);

}  // namespace tvl
