#pragma once
#include "engine/Normalize.h"

namespace tvl {

// Fills the Tulu normalisation table.
void Tul_TvlCode_Normalize(TvlCode_Normalize& table);

}  // namespace tvl
