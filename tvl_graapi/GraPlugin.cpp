// The Grantha plugin's one application object.
#include "tvl_graapi/GraScript.h"

namespace tvl {
namespace {

TvlPluginApp g_app(GranthaScript());

}  // namespace

TvlPluginApp& ThePluginApp() { return g_app; }

}  // namespace tvl
