#pragma once
// The order every script sorts TvlCode units in.
#include <span>

#include "engine/tables/RowTypes.h"

namespace tvl {

// Each keyed unit with its key's offset in the script's page of sort keys.
std::span<const CollKeyRow> SortOrderRows();

}  // namespace tvl
