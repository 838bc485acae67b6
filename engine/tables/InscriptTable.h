#pragma once
// The keys of the Inscript layout ("INSCRIPT"), the same for every script.
#include "engine/lookup/ConvTable.h"

namespace tvl {

// Adds every key, both directions, by length: the signs, punctuation and
// digits, the independent vowels (with the vowel-sign keys, which give the
// independent vowel where no consonant precedes them), the vowel signs and
// the consonants.
void FillInscriptRows(Byte2ByteTable& others, Byte2ByteTable& vowels, Byte2ByteTable& vowelSigns,
                      Byte2ByteTable& consonants);

}  // namespace tvl
