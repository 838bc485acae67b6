#pragma once
// The cells of ASCII Braille (Bharati Braille letters), the same for every
// script. The writer only looks them up from TvlCode.
#include "engine/lookup/ConvTable.h"

namespace tvl {

// Adds every row, forward only, by length: the vowels, the consonants, the
// digits and signs, the Nemeth option's digits and signs, and the signs
// inside a number.
void FillBrailleRows(Byte2ByteTable& vowels, Byte2ByteTable& consonants, Byte2ByteTable& signs,
                     Byte2ByteTable& nemeth, Byte2ByteTable& number);

}  // namespace tvl
