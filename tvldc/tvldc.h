#pragma once
// The document converter: a document to another script or notation through
// the conversion service.
#include "cmdline/TvlCmdLnApp.h"

namespace tvl {

class tvldc : public TvlCmdLnApp {
 public:
  bool InitInstance() override;
};

}  // namespace tvl
