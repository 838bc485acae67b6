#include "tvlbrl/tvlbrl.h"

#include "cmdline/ProgramMain.h"
#include "tvl_util/tvl_util.h"

namespace tvl {

bool tvlbrl::InitInstance() {
  TvlCmdLnApp::InitInstance();
  EndIfSystemTooOld();
  if (!HasArgumentCount(m_args, 2, "tvlbrl", "InFile OutFile")) {
    m_exitCode = kUsageExitCode;
    return false;
  }
  const std::string& inFile = m_args[0];
  const std::string& outFile = m_args[1];
  const int result = RunServiceCall([&] {
    return ConvertDocument(inFile.c_str(), outFile.c_str(), "none", TVL_OUT_BRAILLE, 1);
  });
  LayOutBrailleFile(outFile);  // also after a failed conversion; it never changes the result
  m_exitCode = result;
  return true;
}

}  // namespace tvl
