#include "cmdline/Plugin.h"
#include "tvlbrl/tvlbrl.h"

namespace {
// The plugins come to life before the application object and go after it.
tvl::ScriptPlugins g_scriptPlugins;
tvl::tvlbrl theApp;
}  // namespace

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
