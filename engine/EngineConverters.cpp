// The converters of formats that no script changes.
#include "engine/PluginApp.h"

namespace tvl {

std::unique_ptr<TextConverter> MakeEngineConverter(ConverterId id, const TvlCode_Normalize& normalize) {
  switch (id) {
    case ConverterId::TvlCode: return std::make_unique<TvlCode_TvlCode>(normalize);
    default: return nullptr;
  }
}

}  // namespace tvl
