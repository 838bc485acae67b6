#pragma once
// Rows of the key tables: a key sequence typed on a keyboard layout and the
// TvlCode units it gives. Shared by the keyboard readers and the phonetic
// notation, whose punctuation keys are the same.
#include <span>
#include <string_view>

#include "engine/ConvTable.h"

namespace tvl {

// One key sequence and up to three units, 0-padded.
struct KeyRow {
  const char* key;
  TvlUnit units[4];
};

// The blank and the ASCII punctuation, in ASCII order, give the units from
// 32 on. "^" and "~" are left out: the notations use them as markers.
inline constexpr std::string_view kAsciiPunctuation = " !\"#$%&'()*+,-./:;<=>?@[\\]_`{|}";
static_assert(kAsciiPunctuation.size() == 31 && kAsciiPunctuation[29] == '|');
inline constexpr int kAsciiPunctuationFirst = 32;

inline constexpr std::string_view kAsciiDigits = "0123456789";

// Adds every row, both directions, by length.
inline void AddKeyRows(Byte2ByteTable& table, std::span<const KeyRow> rows) {
  for (const KeyRow& row : rows) AddConv(table, row.key, row.units, CONV_BOTH, INSERT_BY_LENGTH);
}

// Each character of run is a key of one unit, counting up from first; the
// characters of skip are left out (their units cannot be typed).
inline void AddCharacterKeys(Byte2ByteTable& table, std::string_view run, int first,
                             std::string_view skip = {}) {
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (skip.find(run[i]) != std::string_view::npos) continue;
    const char key[2] = {run[i], 0};
    const TvlUnit units[2] = {static_cast<TvlUnit>(first + static_cast<int>(i)), 0};
    AddConv(table, key, units, CONV_BOTH, INSERT_BY_LENGTH);
  }
}

}  // namespace tvl
