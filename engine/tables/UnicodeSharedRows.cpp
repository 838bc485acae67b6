#include "engine/tables/UnicodeSharedRows.h"

#include "engine/tables/AsciiUnits.h"

namespace tvl {
namespace {

constexpr UnicodeRow kJoiners[] = {
    // TvlCode  text
    {{kZwnj},   {0x200C}},  // zero width non-joiner
    {{kZwj},    {0x200D}},  // zero width joiner
};

constexpr UnicodeRow UnicodeRowOf(const AsciiRow& row) {
  return {{row.code[0], row.code[1]}, {row.text}};
}

// The typographic quotes come first, so repeated codes are written as them:
// kGraveAccent as the left single quotation mark, kApostrophe as the right
// one; the ASCII quotes are read only. The danda has rows of its own.
constexpr auto kJoinersAndPunctuation = JoinRows<UnicodeRow>(
    kJoiners, RowsFrom<4>(kTypographicQuotes, UnicodeRowOf),
    RowsFrom<30>(kAsciiPunctuation, UnicodeRowOf, {kDanda}));

constexpr UnicodeRow kDandas[] = {
    {{kDanda},         {0x0964}},
    {{kDanda, kDanda}, {0x0965}},  // double danda
};

// The signs every script shares. The first two, Devanagari's OM and
// avagraha, give way to a script's own.
constexpr UnicodeRow kCommonSigns[] = {
    // TvlCode                        text
    {{kOm},                           {0x0950}},  // Devanagari om
    {{kAvagraha},                     {0x093D}},  // Devanagari avagraha
    {{kRupeeSign},                    {0x20B9}},  // rupee sign
    {{kAytham},                       {0x0B83}},  // Tamil aytham
    {{kVedicUdatta},                  {0x0951}},
    {{kVedicDoubleSvarita},           {0x1CDA}},
    {{kVedicPrenkha},                 {0x1CD2}},
    {{kVedicAnudatta},                {0x0952}},
    {{kVedicKarshana},                {0x1CD0}},
    {{kVedicDotBelow},                {0x1CDD}},
    {{kVedicSpacingCandrabindu},      {0xA8F2}},
    {{kVedicCandrabinduVirama},       {0xA8F3}},
    {{kVedicDoubleCandrabinduVirama}, {0xA8F4}},
    {{kVedicCandrabinduTwo},          {0xA8F5}},
    {{kVedicCandrabinduThree},        {0xA8F6}},
    {{kVedicCandrabinduAvagraha},     {0xA8F7}},
};

}  // namespace

const std::span<const UnicodeRow> kJoinerAndPunctuationRows = kJoinersAndPunctuation;
const std::span<const UnicodeRow> kDandaRows = kDandas;
const std::span<const UnicodeRow> kCommonSignRows = kCommonSigns;
const std::span<const UnicodeRow> kDevanagariSignRows = std::span(kCommonSigns).first(2);

}  // namespace tvl
