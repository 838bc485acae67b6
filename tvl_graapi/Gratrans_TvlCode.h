#pragma once
#include "engine/TvlPhonetic.h"

namespace tvl {

// The Grantha plugin's phonetic converter: the notation's own tables.
class Gratrans_TvlCode : public TvlPhonetic {};

}  // namespace tvl
