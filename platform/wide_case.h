#pragma once
// Lower-casing of UTF-16 text that never depends on the process locale.
namespace tvl::platform {

// The simple lower-case mapping of Unicode for a unit that is not ASCII;
// a unit whose small letter would not fit one unit stays as it is.
char16_t LowerCaseNonAscii(char16_t unit);

// Units below this have their small letters in one table, made once: the
// Latin, Greek and Cyrillic blocks and Latin Extended Additional, where
// transliterated text has its letters.
inline constexpr char16_t kSmallLetterTableLimit = 0x2000;
// The table: the small letter of each unit below the limit.
const char16_t* SmallLetterTable();

// One unit in, one unit out; ASCII without a call.
inline char16_t LowerCaseUnit(char16_t unit) {
  if (unit < 0x80) return unit >= 'A' && unit <= 'Z' ? static_cast<char16_t>(unit + 0x20) : unit;
  return LowerCaseNonAscii(unit);
}

}  // namespace tvl::platform
