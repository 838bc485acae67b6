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

}  // namespace

const std::span<const UnicodeRow> kJoinerAndPunctuationRows = kJoinersAndPunctuation;
const std::span<const UnicodeRow> kDandaRows = kDandas;

}  // namespace tvl
