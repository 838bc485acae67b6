#pragma once
// The internal, script-neutral character code every conversion passes
// through: NUL-terminated strings of 8-bit units.
#include <cstdint>

namespace tvl {

using TvlUnit = unsigned char;

// The units by name. The punctuation units stand for the ASCII characters
// of their names; the apostrophe is also the right single quotation mark
// and the grave accent the left one (both doubled for the double marks).
inline constexpr TvlUnit kSpace            = 32;
inline constexpr TvlUnit kExclamationMark  = 33;
inline constexpr TvlUnit kQuotationMark    = 34;
inline constexpr TvlUnit kNumberSign       = 35;
inline constexpr TvlUnit kDollarSign       = 36;
inline constexpr TvlUnit kPercentSign      = 37;
inline constexpr TvlUnit kAmpersand        = 38;
inline constexpr TvlUnit kApostrophe       = 39;
inline constexpr TvlUnit kLeftParenthesis  = 40;
inline constexpr TvlUnit kRightParenthesis = 41;
inline constexpr TvlUnit kAsterisk         = 42;
inline constexpr TvlUnit kPlusSign         = 43;
inline constexpr TvlUnit kComma            = 44;
inline constexpr TvlUnit kHyphen           = 45;
inline constexpr TvlUnit kFullStop         = 46;
inline constexpr TvlUnit kSlash            = 47;
inline constexpr TvlUnit kColon            = 48;
inline constexpr TvlUnit kSemicolon        = 49;
inline constexpr TvlUnit kLessThanSign     = 50;
inline constexpr TvlUnit kEqualsSign       = 51;
inline constexpr TvlUnit kGreaterThanSign  = 52;
inline constexpr TvlUnit kQuestionMark     = 53;
inline constexpr TvlUnit kAtSign           = 54;
inline constexpr TvlUnit kLeftBracket      = 55;
inline constexpr TvlUnit kBackslash        = 56;
inline constexpr TvlUnit kRightBracket     = 57;
inline constexpr TvlUnit kUnderscore       = 58;
inline constexpr TvlUnit kGraveAccent      = 59;
inline constexpr TvlUnit kLeftBrace        = 60;
inline constexpr TvlUnit kDanda            = 61;  // doubled: the double danda
inline constexpr TvlUnit kRightBrace       = 62;

inline constexpr TvlUnit kDigitZero  = 70;
inline constexpr TvlUnit kDigitOne   = 71;
inline constexpr TvlUnit kDigitTwo   = 72;
inline constexpr TvlUnit kDigitThree = 73;
inline constexpr TvlUnit kDigitFour  = 74;
inline constexpr TvlUnit kDigitFive  = 75;
inline constexpr TvlUnit kDigitSix   = 76;
inline constexpr TvlUnit kDigitSeven = 77;
inline constexpr TvlUnit kDigitEight = 78;
inline constexpr TvlUnit kDigitNine  = 79;

inline constexpr TvlUnit kCandrabindu = 90;
inline constexpr TvlUnit kAnusvara    = 91;
inline constexpr TvlUnit kVisarga     = 92;

// A vowel's unit stands for its independent letter and, after a consonant,
// for its sign; kA after a consonant is its inherent vowel. kAe and kAae are further vowels that Grantha and Tulu fold
// into a and aa; kCandraE (ê) and kCandraO (ô) are Devanagari's open vowels,
// kE and kO the short ones of the South.
inline constexpr TvlUnit kA          = 100;
inline constexpr TvlUnit kAa         = 101;
inline constexpr TvlUnit kAe         = 102;
inline constexpr TvlUnit kAae        = 103;
inline constexpr TvlUnit kI          = 104;
inline constexpr TvlUnit kIi         = 105;
inline constexpr TvlUnit kU          = 106;
inline constexpr TvlUnit kUu         = 107;
inline constexpr TvlUnit kVocalicR   = 108;
inline constexpr TvlUnit kVocalicRr  = 109;
inline constexpr TvlUnit kVocalicL   = 110;
inline constexpr TvlUnit kVocalicLl  = 111;
inline constexpr TvlUnit kCandraE    = 112;
inline constexpr TvlUnit kE          = 113;
inline constexpr TvlUnit kEe         = 114;
inline constexpr TvlUnit kAi         = 115;
inline constexpr TvlUnit kCandraO    = 116;
inline constexpr TvlUnit kO          = 117;
inline constexpr TvlUnit kOo         = 118;
inline constexpr TvlUnit kAu         = 119;

// The consonants in the order of the alphabet; 151, 160 and 164 are
// consonants no table uses.
inline constexpr TvlUnit kKa   = 130;
inline constexpr TvlUnit kKha  = 131;
inline constexpr TvlUnit kGa   = 132;
inline constexpr TvlUnit kGha  = 133;
inline constexpr TvlUnit kNga  = 134;
inline constexpr TvlUnit kCa   = 135;
inline constexpr TvlUnit kCha  = 136;
inline constexpr TvlUnit kJa   = 137;
inline constexpr TvlUnit kJha  = 138;
inline constexpr TvlUnit kNya  = 139;
inline constexpr TvlUnit kTta  = 140;
inline constexpr TvlUnit kTtha = 141;
inline constexpr TvlUnit kDda  = 142;
inline constexpr TvlUnit kDdha = 143;
inline constexpr TvlUnit kNna  = 144;
inline constexpr TvlUnit kTa   = 145;
inline constexpr TvlUnit kTha  = 146;
inline constexpr TvlUnit kDa   = 147;
inline constexpr TvlUnit kDha  = 148;
inline constexpr TvlUnit kNa   = 149;
inline constexpr TvlUnit kNnna = 150;
inline constexpr TvlUnit kPa   = 152;
inline constexpr TvlUnit kPha  = 153;
inline constexpr TvlUnit kBa   = 154;
inline constexpr TvlUnit kBha  = 155;
inline constexpr TvlUnit kMa   = 156;
inline constexpr TvlUnit kYa   = 157;
inline constexpr TvlUnit kRa   = 158;
inline constexpr TvlUnit kRra  = 159;
inline constexpr TvlUnit kLa   = 161;
inline constexpr TvlUnit kLla  = 162;
inline constexpr TvlUnit kLlla = 163;
inline constexpr TvlUnit kVa   = 165;
inline constexpr TvlUnit kSha  = 166;
inline constexpr TvlUnit kSsa  = 167;
inline constexpr TvlUnit kSa   = 168;
inline constexpr TvlUnit kHa   = 169;

// Readers also put kZwnj after a consonant to mark it explicitly dead.
inline constexpr TvlUnit kZwj  = 180;
inline constexpr TvlUnit kZwnj = 181;

// Follows the consonant it modifies.
inline constexpr TvlUnit kNukta = 190;

// Two further nasal signs, folded by the normalisation: the first (ṃ) into
// the anusvara, the second away.
inline constexpr TvlUnit kFurtherNasal       = 191;
inline constexpr TvlUnit kSecondFurtherNasal = 192;

inline constexpr TvlUnit kOm        = 200;
inline constexpr TvlUnit kRupeeSign = 201;
inline constexpr TvlUnit kAvagraha  = 202;
inline constexpr TvlUnit kAytham    = 203;

// The Vedic signs, by their Unicode names.
inline constexpr TvlUnit kVedicUdatta                  = 204;  // U+0951
inline constexpr TvlUnit kVedicDoubleSvarita           = 205;  // U+1CDA
inline constexpr TvlUnit kVedicPrenkha                 = 206;  // U+1CD2
inline constexpr TvlUnit kVedicAnudatta                = 207;  // U+0952
inline constexpr TvlUnit kVedicKarshana                = 208;  // U+1CD0
inline constexpr TvlUnit kVedicDotBelow                = 209;  // U+1CDD
inline constexpr TvlUnit kVedicSpacingCandrabindu      = 210;  // U+A8F2
inline constexpr TvlUnit kVedicCandrabinduVirama       = 211;  // U+A8F3
inline constexpr TvlUnit kVedicDoubleCandrabinduVirama = 212;  // U+A8F4
inline constexpr TvlUnit kVedicCandrabinduTwo          = 213;  // U+A8F5
inline constexpr TvlUnit kVedicCandrabinduThree        = 214;  // U+A8F6
inline constexpr TvlUnit kVedicCandrabinduAvagraha     = 215;  // U+A8F7

// The classes' bounds.
inline constexpr int TVL_VOWEL_FIRST = kA;
inline constexpr int TVL_VOWEL_LIMIT = kAu + 1;
inline constexpr int TVL_CONSONANT_FIRST = kKa;
inline constexpr int TVL_CONSONANT_LIMIT = kHa + 1;
inline constexpr int TVL_SIGN_FIRST = kVedicUdatta;
inline constexpr int TVL_SIGN_LAST = kVedicCandrabinduAvagraha;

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

}  // namespace tvl
