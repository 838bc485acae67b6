#pragma once
#include "engine/TvlCode_CollCode.h"

namespace tvl {

// Tulu sort keys: the order every script sorts in, on Tulu's own page.
class Tul_TvlCode_CollCode : public TvlCode_CollCode {
 public:
  Tul_TvlCode_CollCode();
};

}  // namespace tvl
