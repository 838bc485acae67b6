#pragma once
// Classification of UTF-16 text by Indian script, and the surrogate helpers
// that read characters above U+FFFF. All functions are pure.
#include <cstdint>

#include "common/ScriptList.h"

namespace tvl {

constexpr bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Checks neither unit; callers test them first.
constexpr std::uint32_t SurrogatesToCodePoint(char16_t high, char16_t low) {
  return (static_cast<std::uint32_t>(high) - 0xD800u) * 0x400u + low + 0x2400u;
}

// Writes a code point as UTF-16, a surrogate pair above U+FFFF, without a
// terminator; returns the units written.
constexpr int CodePointToUtf16(std::uint32_t codePoint, char16_t* out) {
  if (codePoint < 0x10000) {
    out[0] = static_cast<char16_t>(codePoint);
    return 1;
  }
  const std::uint32_t offset = codePoint - 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (offset >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
  return 2;
}

// The code point at a position of NUL-terminated text: a surrogate pair is
// decoded, any other unit (a lone surrogate too) stands for itself. The unit
// after the position is read only behind a high surrogate.
constexpr std::uint32_t CodePointAt(const char16_t* position) {
  if (IsHighSurrogate(position[0]) && IsLowSurrogate(position[1]))
    return SurrogatesToCodePoint(position[0], position[1]);
  return position[0];
}

// Script identifiers (kScriptOther, kScriptKannada ... kScriptGrantha) are
// the list of scripts' (common/ScriptList.h).

// Script membership of the character at a position of NUL-terminated text:
// 1 or 0. Each also accepts the joiners and the neutral characters, and all
// but Tulu and Sinhala the Vedic marks the scripts share.
int IsKannadaChar(const char16_t* position);
int IsDevanagariChar(const char16_t* position);
int IsTeluguChar(const char16_t* position);
int IsTamilChar(const char16_t* position);
int IsMalayalamChar(const char16_t* position);
int IsGujaratiChar(const char16_t* position);
int IsGurmukhiChar(const char16_t* position);
int IsBengaliChar(const char16_t* position);
int IsOriyaChar(const char16_t* position);
int IsTuluChar(const char16_t* position);
int IsSinhalaChar(const char16_t* position);
int IsGranthaChar(const char16_t* position);

// The same for the script of an identifier; 0 for an identifier of no script.
int IsCharOfScript(int script, const char16_t* position);

// 1 when the unit may stand in text of any script: ASCII other than digits
// and letters, the curly quotation marks and the rupee signs.
int IsNeutralChar(const char16_t* position);

// 1 when the unit is below U+0100 or no script test accepts it.
int IsNonIndicChar(const char16_t* position);

// Script identifier of the code point at a position; kScriptOther for the
// joiners and the neutral characters, which every script accepts.
int GetCharScript(const char16_t* position);

// 1 when the unit lies in the script's private-use page of sort keys. A page
// spans 257 units, so neighbouring pages share their boundary unit.
int IsKannadaPuaPageChar(const char16_t* position);
int IsDevanagariPuaPageChar(const char16_t* position);
int IsTamilPuaPageChar(const char16_t* position);
int IsTeluguPuaPageChar(const char16_t* position);
int IsMalayalamPuaPageChar(const char16_t* position);
int IsGujaratiPuaPageChar(const char16_t* position);
int IsGurmukhiPuaPageChar(const char16_t* position);
int IsBengaliPuaPageChar(const char16_t* position);
int IsOriyaPuaPageChar(const char16_t* position);
int IsTuluPuaPageChar(const char16_t* position);
int IsSinhalaPuaPageChar(const char16_t* position);
int IsGranthaPuaPageChar(const char16_t* position);

// Script identifier of the private-use page holding the unit (no surrogate
// decoding); a shared boundary unit goes to the page tested first.
int GetPuaCharScript(const char16_t* position);

// Code points of NUL-terminated text; a lone surrogate counts as one.
std::uint32_t CountCodePoints(const char16_t* text);

}  // namespace tvl
