#pragma once
// The punctuation and digit units and the characters they stand for,
// written once: the key tables, the ISO 15919 tables, the Unicode rows and
// the sort order are each expanded from these lists, at compile time where
// the table is a constant.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <type_traits>

#include "engine/tables/RowTypes.h"

namespace tvl {

// The units kSpace to kRightBrace as the ASCII characters they stand for,
// in the units' order. "^" and "~" have no unit: the notations use them as
// markers.
inline constexpr AsciiRow kAsciiPunctuation[] = {
    // code                text
    {{kSpace},             ' '},
    {{kExclamationMark},   '!'},
    {{kQuotationMark},     '"'},
    {{kNumberSign},        '#'},
    {{kDollarSign},        '$'},
    {{kPercentSign},       '%'},
    {{kAmpersand},         '&'},
    {{kApostrophe},        '\''},
    {{kLeftParenthesis},   '('},
    {{kRightParenthesis},  ')'},
    {{kAsterisk},          '*'},
    {{kPlusSign},          '+'},
    {{kComma},             ','},
    {{kHyphen},            '-'},
    {{kFullStop},          '.'},
    {{kSlash},             '/'},
    {{kColon},             ':'},
    {{kSemicolon},         ';'},
    {{kLessThanSign},      '<'},
    {{kEqualsSign},        '='},
    {{kGreaterThanSign},   '>'},
    {{kQuestionMark},      '?'},
    {{kAtSign},            '@'},
    {{kLeftBracket},       '['},
    {{kBackslash},         '\\'},
    {{kRightBracket},      ']'},
    {{kUnderscore},        '_'},
    {{kGraveAccent},       '`'},
    {{kLeftBrace},         '{'},
    {{kDanda},             '|'},
    {{kRightBrace},        '}'},
};

inline constexpr AsciiRow kAsciiDigits[] = {
    // code          text
    {{kDigitZero},   '0'},
    {{kDigitOne},    '1'},
    {{kDigitTwo},    '2'},
    {{kDigitThree},  '3'},
    {{kDigitFour},   '4'},
    {{kDigitFive},   '5'},
    {{kDigitSix},    '6'},
    {{kDigitSeven},  '7'},
    {{kDigitEight},  '8'},
    {{kDigitNine},   '9'},
};

// The typographic quotation marks that Unicode text writes for the quote
// units. Placed before the ASCII rows, they are the marks written; the
// ASCII quotes are still read.
inline constexpr AsciiRow kTypographicQuotes[] = {
    // code                        text
    {{kGraveAccent},               0x2018},  // left single quotation mark
    {{kGraveAccent, kGraveAccent}, 0x201C},  // left double quotation mark
    {{kApostrophe},                0x2019},  // right single quotation mark
    {{kApostrophe, kApostrophe},   0x201D},  // right double quotation mark
};

// How many rows a block of rows holds, for a C array or a std::array.
template <class Block>
inline constexpr std::size_t kRowCount = std::extent_v<Block>;
template <class Row, std::size_t N>
inline constexpr std::size_t kRowCount<std::array<Row, N>> = N;

// makeRow(row) for each row of a list in order, but the rows whose code
// begins with one of the units left out. Count is the number of rows that
// remain; in a constant, a wrong count does not compile.
template <std::size_t Count, std::size_t N, class MakeRow>
constexpr auto RowsFrom(const AsciiRow (&list)[N], MakeRow makeRow,
                        std::initializer_list<TvlUnit> leftOut = {}) {
  std::array<decltype(makeRow(list[0])), Count> rows{};
  std::size_t n = 0;
  for (const AsciiRow& row : list) {
    if (std::find(leftOut.begin(), leftOut.end(), row.code[0]) == leftOut.end())
      rows.at(n++) = makeRow(row);
  }
  if (n != Count) throw "RowsFrom: the count does not match the rows kept";
  return rows;
}

// The blocks one after the other, as one array of rows.
template <class Row, class... Blocks>
constexpr auto JoinRows(const Blocks&... blocks) {
  std::array<Row, (kRowCount<Blocks> + ...)> rows{};
  auto next = rows.begin();
  ((next = std::copy(std::begin(blocks), std::end(blocks), next)), ...);
  return rows;
}

}  // namespace tvl
