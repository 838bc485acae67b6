#include "tvldc/tvldc.h"

#include "cmdline/PreloadedPlugins.h"
#include "cmdline/ProgramMain.h"
#include "tvl_util/tvl_util.h"

namespace tvl {

bool tvldc::InitInstance() {
  TvlCmdLnApp::InitInstance();
  EndIfSystemTooOld();
  if (!HasArgumentCount(m_args, 5, "tvldc", "InFile OutFile Script OutType RetainLatin")) {
    m_exitCode = kUsageExitCode;
    return false;
  }
  const int outType = OutTypeCodeOf(m_args[3]);
  const int retainLatin = RetainLatinFlagOf(m_args[4]);
  m_exitCode = RunServiceCall([&] {
    return ConvertDocument(m_args[0].c_str(), m_args[1].c_str(), m_args[2].c_str(), outType,
                           retainLatin);
  });
  return true;
}

}  // namespace tvl

namespace {
// The plugins come to life before the application object and go after it.
tvl::PreloadedPlugins g_preloadedPlugins;
tvl::tvldc theApp;
}  // namespace

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
