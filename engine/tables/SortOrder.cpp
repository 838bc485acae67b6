#include "engine/tables/SortOrder.h"

#include "engine/tables/AsciiUnits.h"

namespace tvl {
namespace {

// The sort order of TvlCode units: each keyed unit with its key as an
// offset in a script's page of sort keys. Punctuation sorts before digits, digits
// before the nasal signs, those before the joiners, the joiners before the
// vowels (the inherent a first, so a syllable sorts before the same
// consonant with another vowel and before a conjunct), the vowels before
// the consonants, and the consonants before the nukta and the signs.
// Units the normalisation folds away (kAe, kAae, kE, kO and the further
// nasals) have no key, nor have the aytham and the three consonant units
// no table uses, which are left out of a key string.
constexpr CollKeyRow kDigitsLettersAndSigns[] = {
    // unit                         offset
    {kDigitZero,                    0x2A},
    {kDigitOne,                     0x2B},
    {kDigitTwo,                     0x2C},
    {kDigitThree,                   0x2D},
    {kDigitFour,                    0x2E},
    {kDigitFive,                    0x2F},
    {kDigitSix,                     0x30},
    {kDigitSeven,                   0x31},
    {kDigitEight,                   0x32},
    {kDigitNine,                    0x33},
    {kCandrabindu,                  0x37},
    {kAnusvara,                     0x38},
    {kVisarga,                      0x39},
    {kZwj,                          0x3E},  // zero width joiner
    {kZwnj,                         0x3F},  // zero width non-joiner
    {kA,                            0x44},
    {kAa,                           0x45},
    {kI,                            0x47},
    {kIi,                           0x48},
    {kU,                            0x49},
    {kUu,                           0x4A},
    {kVocalicR,                     0x4B},
    {kVocalicRr,                    0x4C},
    {kVocalicL,                     0x4D},
    {kVocalicLl,                    0x4E},
    {kCandraE,                      0x4F},
    {kEe,                           0x51},
    {kAi,                           0x52},
    {kCandraO,                      0x53},
    {kOo,                           0x55},
    {kAu,                           0x56},
    {kKa,                           0x5A},
    {kKha,                          0x5B},
    {kGa,                           0x5C},
    {kGha,                          0x5D},
    {kNga,                          0x5E},
    {kCa,                           0x5F},
    {kCha,                          0x60},
    {kJa,                           0x61},
    {kJha,                          0x62},
    {kNya,                          0x63},
    {kTta,                          0x64},
    {kTtha,                         0x65},
    {kDda,                          0x66},
    {kDdha,                         0x67},
    {kNna,                          0x68},
    {kTa,                           0x69},
    {kTha,                          0x6A},
    {kDa,                           0x6B},
    {kDha,                          0x6C},
    {kNa,                           0x6D},
    {kNnna,                         0x6E},  // nnna; in the gap the layout leaves for it
    {kPa,                           0x70},
    {kPha,                          0x71},
    {kBa,                           0x72},
    {kBha,                          0x73},
    {kMa,                           0x74},
    {kYa,                           0x75},
    {kRa,                           0x76},
    {kRra,                          0x77},  // rra; in the gap the layout leaves for it
    {kLa,                           0x79},
    {kLla,                          0x7A},
    {kLlla,                         0x7B},  // llla; in the gap the layout leaves for it
    {kVa,                           0x7D},
    {kSha,                          0x7E},
    {kSsa,                          0x7F},
    {kSa,                           0x80},
    {kHa,                           0x81},
    {kNukta,                        0x8A},
    {kOm,                           0x8B},
    {kRupeeSign,                    0x8C},
    {kAvagraha,                     0x8D},
    {kVedicUdatta,                  0x8F},
    {kVedicDoubleSvarita,           0x90},
    {kVedicPrenkha,                 0x91},
    {kVedicAnudatta,                0x8E},
    {kVedicKarshana,                0x92},
    {kVedicDotBelow,                0x93},
    {kVedicSpacingCandrabindu,      0x94},  // Vedic sign 1
    {kVedicCandrabinduVirama,       0x95},  // Vedic sign 2
    {kVedicDoubleCandrabinduVirama, 0x96},  // Vedic sign 3
    {kVedicCandrabinduTwo,          0x97},  // Vedic sign 4
    {kVedicCandrabinduThree,        0x98},  // Vedic sign 5
    {kVedicCandrabinduAvagraha,     0x99},  // Vedic sign 6
};

// The punctuation keys lie from offset 0, in the units' order.
constexpr CollKeyRow SortKeyOf(const AsciiRow& row) {
  return {row.code[0], static_cast<char16_t>(row.code[0] - kSpace)};
}

constexpr auto kSortOrder = JoinRows<CollKeyRow>(RowsFrom<31>(kAsciiPunctuation, SortKeyOf),
                                                 kDigitsLettersAndSigns);

}  // namespace

std::span<const CollKeyRow> SortOrderRows() { return kSortOrder; }

}  // namespace tvl
