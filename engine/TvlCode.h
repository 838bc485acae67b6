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

// The units by name. A vowel's unit stands for its independent letter and,
// after a consonant, for its sign.
inline constexpr TvlUnit kA           = 100;
inline constexpr TvlUnit kAa          = 101;
inline constexpr TvlUnit kI           = 104;
inline constexpr TvlUnit kIi          = 105;
inline constexpr TvlUnit kU           = 106;
inline constexpr TvlUnit kUu          = 107;
inline constexpr TvlUnit kVocalicR    = 108;
inline constexpr TvlUnit kVocalicRr   = 109;
inline constexpr TvlUnit kVocalicL    = 110;
inline constexpr TvlUnit kVocalicLl   = 111;
inline constexpr TvlUnit kEe          = 114;
inline constexpr TvlUnit kAi          = 115;
inline constexpr TvlUnit kOo          = 118;
inline constexpr TvlUnit kAu          = 119;
inline constexpr TvlUnit kKa          = 130;
inline constexpr TvlUnit kKha         = 131;
inline constexpr TvlUnit kGa          = 132;
inline constexpr TvlUnit kGha         = 133;
inline constexpr TvlUnit kNga         = 134;
inline constexpr TvlUnit kCa          = 135;
inline constexpr TvlUnit kCha         = 136;
inline constexpr TvlUnit kJa          = 137;
inline constexpr TvlUnit kJha         = 138;
inline constexpr TvlUnit kNya         = 139;
inline constexpr TvlUnit kTta         = 140;
inline constexpr TvlUnit kTtha        = 141;
inline constexpr TvlUnit kDda         = 142;
inline constexpr TvlUnit kDdha        = 143;
inline constexpr TvlUnit kNna         = 144;
inline constexpr TvlUnit kTa          = 145;
inline constexpr TvlUnit kTha         = 146;
inline constexpr TvlUnit kDa          = 147;
inline constexpr TvlUnit kDha         = 148;
inline constexpr TvlUnit kNa          = 149;
inline constexpr TvlUnit kNnna        = 150;
inline constexpr TvlUnit kPa          = 152;
inline constexpr TvlUnit kPha         = 153;
inline constexpr TvlUnit kBa          = 154;
inline constexpr TvlUnit kBha         = 155;
inline constexpr TvlUnit kMa          = 156;
inline constexpr TvlUnit kYa          = 157;
inline constexpr TvlUnit kRa          = 158;
inline constexpr TvlUnit kRra         = 159;
inline constexpr TvlUnit kLa          = 161;
inline constexpr TvlUnit kLla         = 162;
inline constexpr TvlUnit kLlla        = 163;
inline constexpr TvlUnit kVa          = 165;
inline constexpr TvlUnit kSha         = 166;
inline constexpr TvlUnit kSsa         = 167;
inline constexpr TvlUnit kSa          = 168;
inline constexpr TvlUnit kHa          = 169;
inline constexpr TvlUnit kCandrabindu = 90;
inline constexpr TvlUnit kAnusvara    = 91;
inline constexpr TvlUnit kVisarga     = 92;
inline constexpr TvlUnit kNukta       = 190;
inline constexpr TvlUnit kOm          = 200;
inline constexpr TvlUnit kAvagraha    = 202;
// The digits zero to nine are kDigitZero to kDigitZero + 9.
inline constexpr TvlUnit kDigitZero   = 70;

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
// The eight consonants whose nukta forms the Unicode Devanagari block
// encodes as single characters (U+0958 to U+095F).
constexpr bool IsTvlConsonantWithPrecomposedNukta(int unit) {
  switch (unit & 0xFF) {
    case kKa: case kKha: case kGa: case kJa: case kDda: case kDdha: case kPha: case kYa: return true;
    default: return false;
  }
}
// The consonants that Devanagari writes without a half form: no vertical
// stem to drop, so their conjuncts are stacked or take the virama.
constexpr bool IsTvlConsonantWithoutHalfForm(int unit) {
  switch (unit & 0xFF) {
    case kNga: case kCha: case kTta: case kTtha: case kDda: case kDdha: case kDa: case kHa: return true;
    default: return false;
  }
}
// The names callers know them by.
constexpr bool IsTvlConsonantGroupA(int unit) { return IsTvlConsonantWithPrecomposedNukta(unit); }
constexpr bool IsTvlConsonantGroupB(int unit) { return IsTvlConsonantWithoutHalfForm(unit); }

}  // namespace tvl
