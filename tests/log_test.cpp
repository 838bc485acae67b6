// The error-dump log: entry format, limits, flags and file handling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sys/stat.h>

#include "common/ErrorDump.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The last entry of a log, from its leading CR LF on.
std::string LastEntry(const std::string& path) {
  const std::string text = ReadFile(path);
  const std::size_t at = text.rfind("\r\n[");
  return at == std::string::npos ? text : text.substr(at);
}

class LogFile : public testing::Test {
 protected:
  void SetUp() override {
    m_dir = testing::TempDir() + "tvl-log-" +
            testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_path = m_dir + "/Tavilo.log";
  }
  std::string m_dir, m_path;
};

const std::regex kHeader(R"(\r\n\[\d\d/\d\d/\d\d \d\d:\d\d:\d\d\] \[tvl_unit_tests\] \[[^\]]{0,15}\] )");

TEST_F(LogFile, EntryIsOneCrLfLineWithHeaderAndText) {
  ErrorDump log(m_path);
  EXPECT_EQ(log.Write("[TRACE MSG] first", LOG_SAME_LINE), 1);
  EXPECT_EQ(log.Write("[ERROR MSG] second", LOG_SAME_LINE), 1);
  const std::string text = ReadFile(m_path);
  EXPECT_TRUE(std::regex_match(text, std::regex(R"((\r\n\[[^\r\n]*\] \[TRACE MSG\] first))"
                                                R"((\r\n\[[^\r\n]*\] \[ERROR MSG\] second))")))
      << text;
  EXPECT_TRUE(std::regex_search(text, kHeader)) << text;
  EXPECT_NE(text.back(), '\n');  // the file does not end with a line break
}

TEST_F(LogFile, FlagsShapeTheEntry) {
  ErrorDump log(m_path);
  log.Write("own line", 0);
  EXPECT_TRUE(LastEntry(m_path).ends_with("] \r\nown line")) << LastEntry(m_path);
  log.Write("bare", LOG_NO_HEADER);
  EXPECT_TRUE(ReadFile(m_path).ends_with("own linebare"));
  EXPECT_EQ(log.MakeHeader(LOG_SKIP), "");
}

TEST_F(LogFile, SkipOpensAndCreatesNothing) {
  ErrorDump log(m_path);
  EXPECT_EQ(log.Write("nothing", LOG_SKIP), 1);
  EXPECT_FALSE(fs::exists(m_path));
}

TEST_F(LogFile, TruncateStartsAFreshFile) {
  { ErrorDump(m_path).Write("old", LOG_SAME_LINE); }
  ErrorDump log(m_path);
  log.Write("new", LOG_SAME_LINE | LOG_TRUNCATE);
  EXPECT_EQ(ReadFile(m_path).find("old"), std::string::npos);
  EXPECT_NE(ReadFile(m_path).find("new"), std::string::npos);
}

TEST_F(LogFile, LaterEntriesAreAppended) {
  { ErrorDump(m_path).Write("one", LOG_SAME_LINE); }
  { ErrorDump(m_path).Write("two", LOG_SAME_LINE); }
  const std::string text = ReadFile(m_path);
  EXPECT_LT(text.find("one"), text.find("two"));
}

TEST_F(LogFile, TwoLogObjectsInOneProcessBothKeepTheirEntries) {
  ErrorDump program(m_path);
  ErrorDump plugin(m_path);
  EXPECT_EQ(program.Write("from the program", LOG_SAME_LINE), 1);
  EXPECT_EQ(plugin.Write("from the plugin", LOG_SAME_LINE), 1);
  EXPECT_EQ(program.Write("program again", LOG_SAME_LINE), 1);
  const std::string text = ReadFile(m_path);
  EXPECT_LT(text.find("from the program"), text.find("from the plugin"));
  EXPECT_LT(text.find("from the plugin"), text.find("program again"));
}

TEST_F(LogFile, FileIsPrivateToTheUser) {
  ErrorDump(m_path).Write("x", LOG_SAME_LINE);
  struct stat info{};
  ASSERT_EQ(stat(m_path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LogFile, FailedOpenIsStoredAndRetriedLater) {
  const std::string missing = m_dir + "/not-yet/Tavilo.log";
  ErrorDump log(missing);
  EXPECT_EQ(log.Write("lost", LOG_SAME_LINE), 0);
  EXPECT_TRUE(log.LastErrorText().starts_with("File error: ")) << log.LastErrorText();
  fs::create_directories(m_dir + "/not-yet");
  EXPECT_EQ(log.Write("kept", LOG_SAME_LINE), 1);
  const std::string text = ReadFile(missing);
  EXPECT_EQ(text.find("lost"), std::string::npos);
  EXPECT_NE(text.find("kept"), std::string::npos);
}

TEST_F(LogFile, WritesToAFullDiskAreReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ErrorDump log("/dev/full");
  EXPECT_EQ(log.Write("x", LOG_SAME_LINE), 0);
  EXPECT_EQ(log.LastErrorText(), "ERROR : Disk full. Cannot write to the error dump file.");
}

// The module's global log, at its real place under the data folder.
class GlobalLogFile : public testing::Test {
 protected:
  std::string Path() { return GetLogFilePath(); }
};

TEST_F(GlobalLogFile, LivesUnderTheProductFolders) {
  const std::string path = Path();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(path.ends_with("/Tavilo Software/Tavilo 10/Tavilo.log")) << path;
  LogTrace("make the folders");
  struct stat info{};
  ASSERT_EQ(stat(fs::path(path).parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(GlobalLogFile, ErrorAndTraceEntriesCarryTheirPrefixes) {
  LogError("", 0);
  EXPECT_TRUE(LastEntry(Path()).ends_with("] [ERROR MSG] ")) << LastEntry(Path());
  EXPECT_EQ(LogTrace("traced"), 1);
  EXPECT_TRUE(LastEntry(Path()).ends_with("] [TRACE MSG] traced"));
}

TEST_F(GlobalLogFile, LongMessagesKeepTheirFirst999Characters) {
  LogError(std::string(998, 'a') + "bc" + std::string(100, 'z'), 0);
  const std::string entry = LastEntry(Path());
  EXPECT_TRUE(entry.ends_with("[ERROR MSG] " + std::string(998, 'a') + "b"));
}

TEST_F(GlobalLogFile, AssertionsNameModuleAndLine) {
  EXPECT_EQ(AssertFailed("conversion", 56, 0), 1);
  EXPECT_TRUE(LastEntry(Path()).ends_with("[ERROR MSG] {ASSERT} conversion Ln: 56 "));
  EXPECT_EQ(VerifyFailed("conversion", 7, 0), 1);
  EXPECT_TRUE(LastEntry(Path()).ends_with("[ERROR MSG] {VERIFY} conversion Ln: 7 "));
  // Text beyond 111 characters is cut, line number and all.
  AssertFailed(std::string(120, 'm'), 42, 0);
  const std::string entry = LastEntry(Path());
  EXPECT_TRUE(entry.ends_with("{ASSERT} " + std::string(102, 'm'))) << entry;
}

}  // namespace
}  // namespace tvl
