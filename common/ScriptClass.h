#pragma once
// Classification of UTF-16 text by Indian script, and the surrogate helpers
// that read characters above U+FFFF. All functions are pure.
#include <cstdint>

namespace tvl {

constexpr bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Checks neither unit; callers test them first.
constexpr std::uint32_t SurrogatesToCodePoint(char16_t high, char16_t low) {
  return (static_cast<std::uint32_t>(high) - 0xD800u) * 0x400u + low + 0x2400u;
}

// The code point at a position of NUL-terminated text: a surrogate pair is
// decoded, any other unit (a lone surrogate too) stands for itself. The unit
// after the position is read only behind a high surrogate.
constexpr std::uint32_t CodePointAt(const char16_t* position) {
  if (IsHighSurrogate(position[0]) && IsLowSurrogate(position[1]))
    return SurrogatesToCodePoint(position[0], position[1]);
  return position[0];
}

}  // namespace tvl
