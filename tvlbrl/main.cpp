#include "cmdline/PreloadedPlugins.h"
#include "tvlbrl/tvlbrl.h"

namespace {
// The plugins come to life before the application object and go after it.
tvl::PreloadedPlugins g_preloadedPlugins;
tvl::tvlbrl theApp;
}  // namespace

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
