#pragma once
#include <span>

#include "engine/TvlCode_CollCode.h"

namespace tvl {

// The Grantha sort keys, one row per unit; a script whose keys lie in
// another page reuses them with an offset.
std::span<const CollKeyRow> GranthaCollationKeys();

class Gra_TvlCode_CollCode : public TvlCode_CollCode {
 public:
  Gra_TvlCode_CollCode();
};

}  // namespace tvl
