#pragma once
// The sorter: the lines of a document in the order of their sort keys,
// through the conversion service.
#include "cmdline/TvlCmdLnApp.h"

namespace tvl {

class tvlsort : public TvlCmdLnApp {
 public:
  bool InitInstance() override;
};

}  // namespace tvl
