#pragma once
// Rows of the key tables: a key sequence typed on a keyboard layout and the
// TvlCode units it gives. Shared by the keyboard readers and the phonetic
// notation, whose punctuation keys are the same.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "engine/lookup/ConvTable.h"
#include "engine/lookup/TextRun.h"
#include "engine/tables/AsciiUnits.h"

namespace tvl {

// Adds every row, both directions, by length.
inline void AddKeyRows(Byte2ByteTable& table, std::span<const KeyRow> rows) {
  for (const KeyRow& row : rows) AddConv(table, row.key, row.units, CONV_BOTH, INSERT_BY_LENGTH);
}

// Each unit's ASCII character is its key; the characters of skip are left
// out (their units cannot be typed).
template <std::size_t N>
void AddCharacterKeys(Byte2ByteTable& table, const AsciiRow (&list)[N],
                      std::string_view skip = {}) {
  for (const AsciiRow& row : list) {
    const char key[2] = {static_cast<char>(row.text), 0};
    if (skip.find(key[0]) == std::string_view::npos)
      AddConv(table, key, row.code, CONV_BOTH, INSERT_BY_LENGTH);
  }
}

}  // namespace tvl
