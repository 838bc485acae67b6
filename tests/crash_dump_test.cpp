// The crash dump writer where the system has no dump library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/CrashDump.h"
#include "platform/process_stats.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

// The program's last extension is dropped ("my.app.bin" keeps "my.app"), then the stamp follows as
// YYYYMMDD_HHMMSS; year 999 is padded with a blank, not a zero.
TEST(CrashDumpFileName, ProgramAndUtcStampInTheFolder) {
  struct Case {
    std::string program;
    UtcTime time;
    std::string expected;
  };
  const Case cases[] = {
      {"tvlbrl.exe",  {2026, 3, 2, 9, 5, 3},      "/data/tvlbrl_20260302_090503.dmp"},
      {"tvlbrl",      {2026, 3, 2, 9, 5, 3},      "/data/tvlbrl_20260302_090503.dmp"},
      {"my.app.bin",  {2024, 12, 31, 23, 59, 59}, "/data/my.app_20241231_235959.dmp"},
      {"old",         {999, 1, 1, 0, 0, 0},       "/data/old_ 9990101_000000.dmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(CrashDumpFileName("/data", c.program, c.time), c.expected);
}

TEST(CrashDumpFileName, PathsThatDoNotFitGiveNothing) {
  const UtcTime time{2026, 3, 2, 9, 5, 3};
  const std::string tail = "/p_20260302_090503.dmp";  // 22 characters
  // 237 'f's plus the 22-character tail make 259 characters, which fits; one more 'f' makes 260
  // and gives an empty name.
  const std::string fits(259 - tail.size(), 'f');
  EXPECT_EQ(CrashDumpFileName(fits, "p", time), fits + tail);
  EXPECT_EQ(CrashDumpFileName(fits + "f", "p", time), "");
  EXPECT_EQ(CrashDumpFileName("/data", std::string(5000, 'p'), time), "");
}

TEST(CrashDumpFilter, WithoutADumpLibraryNothingHappensAndTheSearchGoesOn) {
  std::string pattern = (fs::temp_directory_path() / "tvl-crash-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path data = pattern;
  // Runs in a child, so setenv and the crash calls leave this process alone; XDG_DATA_HOME points
  // at the fresh temporary folder, which must stay empty, and both filter calls must return 0.
  const auto result = platform::RunInChildProcess([&] {
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    int pointers = 0;
    WriteCrashDump();
    return std::to_string(CrashDumpFilter(nullptr)) + std::to_string(CrashDumpFilter(&pointers));
  });
  EXPECT_EQ(result.value_or("child failed"), "00");
  EXPECT_TRUE(fs::is_empty(data));  // no folder, no dump
  fs::remove_all(data);
}

}  // namespace
}  // namespace tvl
