#pragma once
// The skeleton the three command-line programs share: the arguments, the
// settings profile and the exit code.
#include <string>
#include <vector>

namespace tvl {

class TvlCmdLnApp {
 public:
  TvlCmdLnApp() = default;
  virtual ~TvlCmdLnApp() = default;
  TvlCmdLnApp(const TvlCmdLnApp&) = delete;
  TvlCmdLnApp& operator=(const TvlCmdLnApp&) = delete;

  // The program's main routine overrides this and calls it first: the exit
  // code starts at 0 and m_args takes the arguments as the system gave them,
  // already split, so blanks, quotes and apostrophes in them stay as they are.
  virtual bool InitInstance();
  virtual int ExitInstance() { return m_exitCode; }

  // What main() runs: the main routine, then the exit code it left, whether
  // it returned true or false.
  int Run(int argc, char** argv);

 protected:
  int m_exitCode = 0;
  std::vector<std::string> m_args;

 private:
  std::vector<std::string> m_argv;
};

}  // namespace tvl
