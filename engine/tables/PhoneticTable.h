#pragma once
// The spellings of the Latin phonetic notation. The notation is the same for
// every script, so its table lives with the engine.
#include "engine/lookup/ConvTable.h"

namespace tvl {

// Adds every spelling, both directions, longest first: the others, then the
// vowels, then the consonants. Within a unit's spellings the first added is
// the one the writer produces.
void FillPhoneticRows(Byte2ByteTable& vowels, Byte2ByteTable& consonants, Byte2ByteTable& others);

}  // namespace tvl
