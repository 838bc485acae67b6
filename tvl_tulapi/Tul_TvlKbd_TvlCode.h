#pragma once
#include "engine/TvlKbd_TvlCode.h"

namespace tvl {

// The Tulu plugin's keyboard: the same layout as every script's.
class Tul_TvlKbd_TvlCode : public TvlKbd_TvlCode {
 public:
  Tul_TvlKbd_TvlCode() { FillKbdTables(); }
};

}  // namespace tvl
