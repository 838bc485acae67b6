#pragma once
#include "engine/Normalize.h"

namespace tvl {

// Fills the Grantha normalisation table.
void Gra_TvlCode_Normalize(TvlCode_Normalize& table);

}  // namespace tvl
