#include "tvl_graapi/Gra_TvlCode_Normalize.h"

namespace tvl {

// Grantha makes exactly the folds every script makes.
void Gra_TvlCode_Normalize(TvlCode_Normalize& table) { AddSharedFolds(table); }

}  // namespace tvl
