#pragma once
// The internal, script-neutral character code every conversion passes
// through: NUL-terminated strings of 8-bit units.
#include <cstdint>

namespace tvl {

using TvlUnit = unsigned char;

inline constexpr int TVL_DIGIT_ZERO = 70;
inline constexpr int TVL_CANDRABINDU = 90;
inline constexpr int TVL_ANUSVARA = 91;
inline constexpr int TVL_VISARGA = 92;
inline constexpr int TVL_INHERENT_A = 100;
inline constexpr int TVL_VOWEL_FIRST = 100;
inline constexpr int TVL_VOWEL_LIMIT = 120;
inline constexpr int TVL_CONSONANT_FIRST = 130;
inline constexpr int TVL_CONSONANT_LIMIT = 170;
inline constexpr int TVL_RA = 158;
inline constexpr int TVL_HA = 169;
inline constexpr int TVL_ZWJ = 180;
inline constexpr int TVL_ZWNJ = 181;
inline constexpr int TVL_NUKTA = 190;
inline constexpr int TVL_SIGN_FIRST = 204;
inline constexpr int TVL_SIGN_LAST = 215;

// Units below this are control characters, copied through unchanged.
inline constexpr int TVL_FIRST_PRINTABLE = 32;
// A run of control characters is cut into tokens of at most this many.
inline constexpr int TVL_MAX_CONTROL_RUN = 31;

// Table kinds by which converters pick one of their tables.
inline constexpr int TVL_TABLE_VOWEL = 10;
inline constexpr int TVL_TABLE_VOWEL_SIGN = 11;
inline constexpr int TVL_TABLE_CONSONANT = 12;
inline constexpr int TVL_TABLE_OTHER = 15;

// Each predicate looks at the low 8 bits of the unit only.
constexpr bool IsTvlVowel(int unit) {
  unit &= 0xFF;
  return unit >= TVL_VOWEL_FIRST && unit < TVL_VOWEL_LIMIT;
}
constexpr bool IsTvlConsonant(int unit) {
  unit &= 0xFF;
  return unit >= TVL_CONSONANT_FIRST && unit < TVL_CONSONANT_LIMIT;
}
constexpr bool IsTvlLetter(int unit) { return IsTvlConsonant(unit) || IsTvlVowel(unit); }
constexpr bool IsTvlSign(int unit) {
  unit &= 0xFF;
  return unit >= TVL_SIGN_FIRST && unit <= TVL_SIGN_LAST;
}
// Consonants whose nukta forms Devanagari encodes as single characters.
constexpr bool IsTvlConsonantGroupA(int unit) {
  switch (unit & 0xFF) {
    case 130: case 131: case 132: case 137: case 142: case 143: case 153: case 157: return true;
    default: return false;
  }
}
constexpr bool IsTvlConsonantGroupB(int unit) {
  switch (unit & 0xFF) {
    case 134: case 136: case 140: case 141: case 142: case 143: case 147: case 169: return true;
    default: return false;
  }
}

}  // namespace tvl
