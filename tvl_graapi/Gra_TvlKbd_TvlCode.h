#pragma once
#include "engine/TvlKbd_TvlCode.h"

namespace tvl {

// The Grantha plugin's keyboard: the layout's own keys.
class Gra_TvlKbd_TvlCode : public TvlKbd_TvlCode {
 public:
  Gra_TvlKbd_TvlCode() { FillKbdTables(); }
};

}  // namespace tvl
