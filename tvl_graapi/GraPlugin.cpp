// The Grantha plugin's one application object.
#include "engine/PluginApp.h"
#include "tvl_graapi/Gra_TvlCode_Normalize.h"
#include "tvl_graapi/Gra_TvlCode_UNICODE.h"
#include "tvl_graapi/Gratrans_TvlCode.h"

namespace tvl {
namespace {

constexpr ScriptDefinition kGrantha = {
    .name = "Grantha",
    .makePhonetic = [] () -> std::unique_ptr<TvlPhonetic> { return std::make_unique<Gratrans_TvlCode>(); },
    .makeUnicode = [] () -> std::unique_ptr<TvlCode_UNICODE> { return std::make_unique<Gra_TvlCode_UNICODE>(); },
    .fillNormalize = Gra_TvlCode_Normalize,
};

TvlPluginApp g_app(kGrantha);

}  // namespace

TvlPluginApp& ThePluginApp() { return g_app; }

}  // namespace tvl
