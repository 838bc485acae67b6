#pragma once
#include "engine/TvlPhonetic.h"

namespace tvl {

// The Tulu plugin's phonetic converter: the notation's own tables.
class Tultrans_TvlCode : public TvlPhonetic {};

}  // namespace tvl
