#pragma once
// The keys of the system's own phonetic keyboard layout ("TVLKBD"), the
// same for every script.
#include "engine/lookup/ConvTable.h"

namespace tvl {

// Adds every key, both directions, by length: the vowels, the consonants,
// then the signs, punctuation and digits.
void FillKbdRows(Byte2ByteTable& vowels, Byte2ByteTable& consonants, Byte2ByteTable& others);

}  // namespace tvl
