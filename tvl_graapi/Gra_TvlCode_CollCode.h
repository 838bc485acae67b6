/*
 * Grantha's collation converter, set apart only by its constructor.
 */
#pragma once
#include "engine/TvlCode_CollCode.h"

namespace tvl {

class Gra_TvlCode_CollCode : public TvlCode_CollCode {
 public:
  Gra_TvlCode_CollCode();
};

}  // namespace tvl
