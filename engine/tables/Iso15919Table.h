#pragma once
// The ISO 15919 transliteration as table rows, the same for every script:
// in UTF-16 ("ISO15919") and in the 8-bit font encoding ("ISO15919_ANSI").
#include "engine/lookup/ConvTable.h"

namespace tvl {

// Adds the pairs, both ways, in the order whose ties decide the lookups:
// where a unit has two spellings the first is written, both are read.
void FillIso15919Rows(Byte2WordTable& table);
void FillIso15919AnsiRows(Byte2ByteTable& table);

}  // namespace tvl
