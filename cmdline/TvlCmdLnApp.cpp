/*
 * Run copies the arguments after the program name, runs InitInstance, then returns ExitInstance's
 * code.
 */
#include "cmdline/TvlCmdLnApp.h"

namespace tvl {

bool TvlCmdLnApp::InitInstance() {
  m_exitCode = 0;
  m_args = m_argv;
  return true;
}

int TvlCmdLnApp::Run(int argc, char** argv) {
  m_argv.clear();
  for (int i = 1; i < argc; ++i) m_argv.emplace_back(argv[i]);
  InitInstance();
  return ExitInstance();
}

}  // namespace tvl
