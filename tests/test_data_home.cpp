// Every test process gets an application-data folder of its own, under the
// build tree and not made in advance: tests that run at once (ctest -j)
// never share a log, and the log itself must make the missing folders. The
// folder goes when the process ends.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

class ProcessDataHome {
 public:
  ProcessDataHome()
      : m_folder(std::string(TVL_TEST_DATA_HOME) + "/process-" + std::to_string(::getpid())) {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
    ::setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
  }
  ~ProcessDataHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }

 private:
  std::string m_folder;
};

// Set before any other global of the test program can log.
__attribute__((init_priority(101))) ProcessDataHome g_dataHome;

}  // namespace
