#include "tvlsort/tvlsort.h"

#include "cmdline/PreloadedPlugins.h"
#include "cmdline/ProgramMain.h"
#include "tvl_util/tvl_util.h"

namespace tvl {

bool tvlsort::InitInstance() {
  TvlCmdLnApp::InitInstance();
  EndIfSystemTooOld();
  if (!HasArgumentCount(m_args, 4, "tvlsort", "InFile OutFile Direction OutType")) {
    m_exitCode = kUsageExitCode;
    return false;
  }
  const int ascending = AscendingFlagOf(m_args[2]);
  const int unicodeOut = UnicodeFlagOf(m_args[3]);
  m_exitCode = RunServiceCall([&] {
    return SortDocument(m_args[0].c_str(), m_args[1].c_str(), ascending, unicodeOut);
  });
  return true;
}

}  // namespace tvl

namespace {
tvl::PreloadedPlugins g_preloadedPlugins;
tvl::tvlsort theApp;
}  // namespace

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
