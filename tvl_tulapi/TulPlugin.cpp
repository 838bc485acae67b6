// The Tulu plugin's one application object.
#include "tvl_tulapi/TulScript.h"

namespace tvl {
namespace {

TvlPluginApp g_app(TuluScript());

}  // namespace

TvlPluginApp& ThePluginApp() { return g_app; }

}  // namespace tvl
