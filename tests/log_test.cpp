// The error-dump log: entry format, limits, flags and file handling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "common/ErrorDump.h"
#include "common/MessageBox.h"
#include "tests/file_text.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

// The last entry of a log, from its leading CR LF on.
std::string LastEntry(const std::string& path) {
  const std::string text = ReadFile(path);
  const std::size_t at = text.rfind("\r\n[");
  return at == std::string::npos ? text : text.substr(at);
}

class LogFile : public testing::Test {
 protected:
  void SetUp() override {
    // A random part too: test runs of other checkouts share the temp folder.
    m_dir = testing::TempDir() + "tvl-log-" +
            testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
            std::to_string(std::random_device{}());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_path = m_dir + "/Tavilo.log";
  }
  void TearDown() override { fs::remove_all(m_dir); }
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

// A message box is one line on standard error, "title: text" or the text
// alone, answered OK; what it showed is logged as "title:text" unless the
// flags skip the log.
TEST_F(LogFile, MessageBoxLogShowsOneLineAndLogsIt) {
  ErrorDump log(m_path);
  testing::internal::CaptureStderr();
  EXPECT_EQ(log.MessageBoxLog("File error: gone", "tvldc", kMbIconError, LOG_SAME_LINE), 1);
  EXPECT_EQ(log.MessageBoxLog("Untitled", "", kMbOk, LOG_SAME_LINE), 1);
  EXPECT_EQ(log.MessageBoxLog("Not kept", "Warning", kMbIconInformation, LOG_SKIP), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tvldc: File error: gone\nUntitled\nWarning: Not kept\n");
  const std::string text = ReadFile(m_path);
  EXPECT_NE(text.find("] tvldc:File error: gone\r\n"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("] :Untitled")) << text;
  EXPECT_EQ(text.find("Not kept"), std::string::npos) << text;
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

// A link planted where the log goes is never followed: the entry is lost
// like at any failed open, and the file it points at is neither written
// nor created.
TEST_F(LogFile, APlantedLinkIsNotFollowed) {
  const std::string victim = m_dir + "/victim";
  { std::ofstream(victim) << "untouched"; }
  const std::string nowhere = m_dir + "/nowhere";
  for (const std::string& target : {victim, nowhere}) {
    SCOPED_TRACE(target);
    fs::remove(m_path);
    fs::create_symlink(target, m_path);
    ErrorDump log(m_path);
    EXPECT_EQ(log.Write("[TRACE MSG] planted", LOG_SAME_LINE), 0);
    EXPECT_TRUE(log.LastErrorText().starts_with("File error: ")) << log.LastErrorText();
  }
  EXPECT_EQ(ReadFile(victim), "untouched");
  EXPECT_FALSE(fs::exists(nowhere));
}

// Several threads on one log object: every entry arrives whole.
TEST_F(LogFile, EntriesFromEightThreadsAreAllKeptWhole) {
  ErrorDump log(m_path);
  constexpr int kThreads = 8, kEntries = 200;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&log, t] {
      for (int e = 0; e < kEntries; ++e)
        log.Write("[TRACE MSG] t" + std::to_string(t) + "e" + std::to_string(e), LOG_SAME_LINE);
    });
  }
  for (std::thread& writer : writers) writer.join();
  const std::string text = ReadFile(m_path);
  const std::regex entry(R"(\r\n\[[^\r\n]*\] \[TRACE MSG\] (t\d+e\d+))");
  std::set<std::string> seen;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator();
       ++it)
    seen.insert((*it)[1]);
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEntries));
}

TEST_F(LogFile, ADeviceAtTheLogPathIsLeftAlone) {
  // Only opened, never written: entries go to regular files only.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ErrorDump log("/dev/full");
  EXPECT_EQ(log.Write("x", LOG_SAME_LINE), 0);
  EXPECT_EQ(log.LastErrorText(), "File error: Not a regular file.");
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

// The module's global log in a fresh process each time (the path is found
// once per process), written by a helper program named "log.writer.v2".
class LogWriterProcess : public LogFile {
 protected:
  // Runs the helper with the given data folder, in m_dir as its working
  // folder, behind the command words of a wrapper when one is given;
  // returns its exit code.
  int Run(const std::string& dataHome, int threads, int entries, const std::string& wrapper = "") {
    const std::string command = "cd '" + m_dir + "' && XDG_DATA_HOME='" + dataHome + "' " +
                                wrapper + "'" + TVL_LOG_WRITER_PATH + "' " +
                                std::to_string(threads) + " " + std::to_string(entries);
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string LogIn(const std::string& dataHome) {
    return dataHome + "/Tavilo Software/Tavilo 10/Tavilo.log";
  }
  static unsigned Mode(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
  }
  // The names of the entries "thread T entry E", each counted once, after
  // checking that every entry is one whole line of its own.
  static std::multiset<std::string> Entries(const std::string& text) {
    const std::regex entry(
        R"(\r\n\[\d\d/\d\d/\d\d \d\d:\d\d:\d\d\] \[log\.writer\] \[[^\]]{0,15}\] \[TRACE MSG\] (thread \d+ entry \d+))");
    std::multiset<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
         it != std::sregex_iterator(); ++it)
      names.insert((*it)[1]);
    return names;
  }
};

// A data folder that does not exist yet is made by the first entry, with
// both product folders and the file, all private to the user.
TEST_F(LogWriterProcess, TheFirstEntryMakesAMissingDataFolder) {
  const std::string dataHome = m_dir + "/not/there/yet";
  ASSERT_EQ(Run(dataHome, 1, 3), 0);
  for (const std::string& folder :
       {dataHome, dataHome + "/Tavilo Software", dataHome + "/Tavilo Software/Tavilo 10"})
    EXPECT_EQ(Mode(folder), 0700u) << folder;
  EXPECT_EQ(Mode(LogIn(dataHome)), 0600u);
  const std::multiset<std::string> names = Entries(ReadFile(LogIn(dataHome)));
  EXPECT_EQ(names, (std::multiset<std::string>{"thread 0 entry 0", "thread 0 entry 1",
                                                "thread 0 entry 2"}));
}

// One process, one file, every entry kept: eight threads writing at once,
// again and again, each time in a fresh process that must find the path.
TEST_F(LogWriterProcess, EightThreadsKeepEveryEntryInTheOneFile) {
  constexpr int kThreads = 8, kEntries = 200, kRuns = 20;
  for (int run = 0; run < kRuns; ++run) {
    const std::string dataHome = m_dir + "/run" + std::to_string(run);
    ASSERT_EQ(Run(dataHome, kThreads, kEntries), 0) << "run " << run;
    const std::string text = ReadFile(LogIn(dataHome));
    const std::multiset<std::string> names = Entries(text);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kThreads * kEntries)) << "run " << run;
    ASSERT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), kThreads * kEntries);
  }
  // Nothing was written anywhere but the log: the working folder holds the
  // data folders only.
  for (const fs::directory_entry& entry : fs::directory_iterator(m_dir))
    EXPECT_TRUE(entry.path().filename().string().starts_with("run")) << entry.path();
}

// The header names the computer by its host name, cut to the 15 characters
// its field holds. The long host name is set in a namespace of the helper's
// own, where the system allows one.
TEST_F(LogWriterProcess, TheComputerIsTheHostNameCutTo15Characters) {
  if (std::system("unshare -Ur --uts hostname probe >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no host name of its own here";
  const std::string dataHome = m_dir + "/data";
  const std::string wrapper =
      R"(unshare -Ur --uts sh -c 'hostname computer-name-of-26-chars && exec "$0" "$@"' )";
  ASSERT_EQ(Run(dataHome, 1, 1, wrapper), 0);
  const std::string text = ReadFile(LogIn(dataHome));
  EXPECT_NE(text.find("] [log.writer] [computer-name-o] [TRACE MSG] thread 0 entry 0"),
            std::string::npos)
      << text;
}

// A link planted at the log's path is not followed by the global log
// either: the entries are lost and reported so, the target stays as it was.
TEST_F(LogWriterProcess, APlantedLinkLosesTheEntriesButNotTheTarget) {
  const std::string dataHome = m_dir + "/data";
  fs::create_directories(dataHome + "/Tavilo Software/Tavilo 10");
  const std::string victim = m_dir + "/victim";
  { std::ofstream(victim) << "untouched"; }
  fs::create_symlink(victim, LogIn(dataHome));
  EXPECT_EQ(Run(dataHome, 2, 5), 1);
  EXPECT_EQ(ReadFile(victim), "untouched");
  fs::remove(LogIn(dataHome));
  fs::create_symlink(m_dir + "/nowhere", LogIn(dataHome));
  EXPECT_EQ(Run(dataHome, 1, 1), 1);
  EXPECT_FALSE(fs::exists(m_dir + "/nowhere"));
}

}  // namespace
}  // namespace tvl
