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

}  // namespace tvl::platform
