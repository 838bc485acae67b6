#pragma once
// The programs run as a person runs them, in a scratch folder of their own:
// home, settings, data and temporary folders all inside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/process_stats.h"
#include "tests/file_text.h"
#include "tests/scratch.h"

namespace tvl::test {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class Programs : public testing::Test {
 protected:
  void SetUp() override {
    m_root = m_scratch.path();
    for (const char* folder : {"home", "config", "data", "tmp", "work"})
      fs::create_directories(m_root / folder);
  }
  void TearDown() override {
    // Nothing may be left in the temporary folder, nor beside the outputs.
    EXPECT_TRUE(fs::is_empty(m_root / "tmp"));
    for (const auto& entry : fs::recursive_directory_iterator(m_root / "work"))
      EXPECT_NE(entry.path().filename().string().rfind(".tvl", 0), 0u) << entry.path();
  }

  fs::path Work(const std::string& name) const { return m_root / "work" / name; }
  static std::string ProgramPath(const std::string& program) {
    return std::string(TVL_PROGRAM_DIR) + "/" + program;
  }

  // The programs' whole environment: every folder they use is in the scratch folder.
  // The sanitizers' settings of a test run pass through.
  std::vector<std::string> Environment() const {
    std::vector<std::string> settings = {
        "HOME=" + (m_root / "home").string(), "XDG_CONFIG_HOME=" + (m_root / "config").string(),
        "XDG_DATA_HOME=" + (m_root / "data").string(), "TMPDIR=" + (m_root / "tmp").string(),
        "PATH=" + std::string(TVL_PROGRAM_DIR) + ":/usr/bin:/bin"};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
      if (const char* value = std::getenv(name)) settings.push_back(std::string(name) + "=" + value);
    if (!m_environment.empty()) settings.push_back(m_environment);
    return settings;
  }

  // Runs a shell script in the work folder, the programs on its PATH; its
  // exit code, its standard error in m_errors.
  int Shell(const std::string& script) {
    std::string command = "cd " + Quoted((m_root / "work").string()) + " && env -i";
    for (const std::string& setting : Environment()) command += " " + Quoted(setting);
    command += " sh -c " + Quoted(m_shellBefore + script) + " 2>" + Quoted((m_root / "errors.txt").string());
    const int code = platform::RunShellCommand(command);
    m_errors = ReadFile(m_root / "errors.txt");
    return code;
  }

  // Runs a program in the work folder; its exit code, its standard error in m_errors.
  int Run(const std::string& program, const std::vector<std::string>& args) {
    std::string script = Quoted(ProgramPath(program));
    for (const std::string& arg : args) script += " " + Quoted(arg);
    return Shell(script);
  }
  int Convert(const std::string& in, const std::string& out, const std::string& script,
              const std::string& outType, const std::string& retainLatin) {
    return Run("tvldc", {in, out, script, outType, retainLatin});
  }

  // Starts a program in the work folder without waiting for it, every
  // signal at its default action; its standard error goes to errors.txt.
  int Start(const std::string& program, const std::vector<std::string>& args,
            long long fileSizeLimit = -1) {
    platform::ChildProgram child;
    child.args = {ProgramPath(program)};
    child.args.insert(child.args.end(), args.begin(), args.end());
    child.environment = Environment();
    child.folder = (m_root / "work").string();
    child.errorFile = (m_root / "errors.txt").string();
    child.fileSizeLimit = fileSizeLimit;
    child.userId = child.groupId = m_user;
    return platform::StartChildProgram(child);
  }
  // Waits for a program started by Start: its exit code, or 128 + its
  // signal; its peak resident memory in bytes when asked.
  int Wait(int processId, std::int64_t* peakResidentBytes = nullptr) {
    const int code = platform::WaitForChild(processId, peakResidentBytes);
    m_errors = ReadFile(m_root / "errors.txt");
    return code;
  }

  void SetBrailleSettings(const std::string& lines) const {
    fs::create_directories(m_root / "config" / "Tavilo Software");
    WriteFile(m_root / "config" / "Tavilo Software" / "Settings.ini",
              "[TAVILO\\EXPORT_OPTIONS\\BRAILLE]\n" + lines);
  }

  // A folder of its own: the same test may run from another build at once.
  ScratchFolder m_scratch{"tvl-programs"};
  fs::path m_root;
  std::string m_errors;
  std::string m_shellBefore;  // shell commands before the program's, e.g. a ulimit
  std::string m_environment;  // one further variable, e.g. "TVL_SORT_MEMORY=16K"
  int m_user = -1;            // the user (and group) Start runs programs as, when set
};

}  // namespace tvl::test
