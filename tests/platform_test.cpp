// The system services of the Linux layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "platform/ansi_case.h"
#include "platform/folders.h"
#include "platform/input_file.h"
#include "platform/memory_advice.h"
#include "platform/presence_marker.h"
#include "platform/system_info.h"
#include "tests/scratch.h"

namespace tvl::platform {
namespace {

// Case mapping uses the Windows-1252 table whatever the locale: 0xFF maps up to 0x9F and 0x9A to
// 0x8A, outside the Latin-1 letters, while 0xF7 and 0xD7 have no case.
TEST(AnsiCase, FollowsWindows1252NotTheLocale) {
  EXPECT_EQ(ToUpper1252('a'), 'A');
  EXPECT_EQ(ToUpper1252(0xE4), 0xC4);  // ä
  EXPECT_EQ(ToUpper1252(0xFF), 0x9F);  // ÿ
  EXPECT_EQ(ToUpper1252(0x9A), 0x8A);  // š
  EXPECT_EQ(ToUpper1252(0xF7), 0xF7);  // ÷ has no case
  EXPECT_EQ(ToLower1252(0xD7), 0xD7);  // × neither
  EXPECT_EQ(ToLower1252(0xDE), 0xFE);  // Þ
  EXPECT_EQ(ToUpper1252(std::string_view("Grantha")), "GRANTHA");
  EXPECT_EQ(CompareNoCase1252("unicode", "UNICODE"), 0);
  // A string orders before a longer one that it is a prefix of.
  EXPECT_LT(CompareNoCase1252("ISO15919", "ISO15919_ANSI"), 0);
  EXPECT_TRUE(EqualNoCase1252("\xC4rger", "\xE4RGER"));
  EXPECT_FALSE(EqualNoCase1252("a", "b"));
}

TEST(AnsiCase, FoldsLatinLettersOfUtf16) {
  // Folds Latin letters beyond ASCII too; strings of different lengths never match.
  EXPECT_TRUE(EqualNoCaseUtf16(u"\u0100\u1E6C", u"\u0101\u1E6D"));  // Āṭ / āṭ
  EXPECT_TRUE(EqualNoCaseUtf16(u"ABC", u"abc"));
  EXPECT_FALSE(EqualNoCaseUtf16(u"\u0950", u"\u0951"));
  EXPECT_FALSE(EqualNoCaseUtf16(u"ab", u"abc"));
}

// A file read to its end knows whether it is the file it was when opened.
TEST(InputFile, ReportsAFileThatChangedWhileItWasRead) {
  // Each pass writes 100000 bytes, reads 1000, changes the file, then reads the rest: 49000 after
  // shrinking to 50000, 99001 after growing by one, and 99000 otherwise.
  test::ScratchFolder scratch{"tvl-input"};
  const std::string path = (scratch / "in.txt").string();
  const std::string text(100000, 'a');
  enum class Change { None, Shrink, Grow, SameSizeRewritten };
  for (const Change change : {Change::None, Change::Shrink, Change::Grow, Change::SameSizeRewritten}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    InputFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.SizeAtOpen(), text.size());
    std::vector<char> buffer(2 * text.size());
    ASSERT_EQ(file.Read(buffer.data(), 1000), 1000);
    if (change == Change::Shrink) std::filesystem::resize_file(path, 50000);
    if (change == Change::Grow) std::ofstream(path, std::ios::binary | std::ios::app) << "b";
    if (change == Change::SameSizeRewritten) {
      ::usleep(20000);  // a time of change of its own
      // Overwrites one byte in place, so the size stays 100000 and only the time of change
      // differs.
      std::fstream(path, std::ios::binary | std::ios::in | std::ios::out).write("b", 1);
    }
    const std::ptrdiff_t rest = file.Read(buffer.data(), buffer.size());
    EXPECT_EQ(rest, change == Change::Shrink  ? 49000
                    : change == Change::Grow ? 99001
                                              : 99000);
    EXPECT_EQ(file.ChangedWhileRead(), change != Change::None) << static_cast<int>(change);
  }
  // Nothing to compare with: a file that shows no size, and a device.
  for (const char* unsized : {"/proc/self/status", "/dev/null"}) {
    InputFile file;
    ASSERT_TRUE(file.Open(unsized)) << unsized;
    std::vector<char> buffer(1 << 16);
    EXPECT_GE(file.Read(buffer.data(), buffer.size()), 0);
    EXPECT_FALSE(file.ChangedWhileRead()) << unsized;
  }
  InputFile missing;
  EXPECT_FALSE(missing.Open((scratch / "missing.txt").string()));
  // ErrorText gives the system's message for the failed open.
  EXPECT_EQ(missing.ErrorText(), "No such file or directory");
}

class UserDataFolder : public testing::Test {
 protected:
  test::ScratchFolder m_scratch{"tvl-app-data"};
  test::ScopedEnvironment m_environment;
};

TEST_F(UserDataFolder, PrefersAnAbsoluteXdgDataHome) {
  const std::string data = (m_scratch / "somewhere").string();
  m_environment.Set("XDG_DATA_HOME", data);
  EXPECT_EQ(GetUserDataFolder(), data);
}

// A relative XDG_DATA_HOME is ignored in favour of HOME/.local/share, which is created with mode
// 0700.
TEST_F(UserDataFolder, IgnoresARelativeXdgDataHome) {
  const std::string home = (m_scratch / "home").string();
  CreateFolder(home);
  m_environment.Set("XDG_DATA_HOME", "relative/dir");
  m_environment.Set("HOME", home);
  EXPECT_EQ(GetUserDataFolder(), home + "/.local/share");
  struct stat info{};
  ASSERT_EQ(stat((home + "/.local/share").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(UserDataFolder, FallsBackToThePasswordDatabase) {
  m_environment.Unset("XDG_DATA_HOME");
  m_environment.Unset("HOME");
  const passwd* entry = getpwuid(getuid());
  // The test is skipped when the password entry has no absolute home folder.
  if (!entry || !entry->pw_dir || entry->pw_dir[0] != '/') GTEST_SKIP() << "no home folder";
  EXPECT_EQ(GetUserDataFolder(), std::string(entry->pw_dir) + "/.local/share");
}

// Preparing memory changes how pages are backed, never what they hold,
// whatever the range: unaligned, smaller than a block, empty, or past the
// address space.
TEST(LargeWrite, KeepsTheContentsOfAnyRange) {
  // Nine MiB plus 123 bytes, filled with i * 7 so that any page that lost its contents shows.
  std::vector<unsigned char> buffer((std::size_t{9} << 20) + 123);
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<unsigned char>(i * 7);
  const std::vector<unsigned char> before = buffer;
  // Unaligned starts, a small range, an empty range, a null pointer and sizes up to SIZE_MAX must
  // all leave the contents alone.
  PrepareLargeWrite(buffer.data() + 1, buffer.size() - 1, buffer.size());
  PrepareLargeWrite(buffer.data() + 5, 4096, 4096);
  PrepareLargeWrite(buffer.data() + 7, buffer.size() - 7, 5000);
  PrepareLargeWrite(buffer.data(), 0, 0);
  PrepareLargeWrite(nullptr, buffer.size(), buffer.size());
  PrepareLargeWrite(buffer.data(), SIZE_MAX, SIZE_MAX);
  PrepareLargeWrite(buffer.data(), SIZE_MAX - 4096, 1 << 20);
  EXPECT_EQ(buffer, before);
  // Writing one byte in every 4096 afterwards checks that the pages still take writes.
  for (std::size_t i = 0; i < buffer.size(); i += 4096) buffer[i] ^= 0xFF;
  for (std::size_t i = 0; i < buffer.size(); i += 4096) EXPECT_EQ(buffer[i], before[i] ^ 0xFF) << i;
}

TEST(SystemInfo, HostNameIsTheWholeHostName) {
  char host[256] = {};
  // Passing one byte less than the buffer keeps its last byte zero, so host stays terminated even
  // if the name is cut short.
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(HostName(), host);
}

TEST(SystemInfo, BinaryNameIsTheFileNameWithoutFolderAndExtension) {
  // The address of a static in the test binary, so the name is that binary's.
  static int marker;
  EXPECT_EQ(BinaryNameOf(&marker), "tvl_unit_tests");
}

TEST(PresenceMarker, OneHolderAtATimeAndNothingLeftBehind) {
  // The process id in the name keeps concurrent test runs apart.
  const std::string name = "TvlTestMarker" + std::to_string(::getpid());
  {
    PresenceMarker first(name);
    PresenceMarker second(name);
    EXPECT_TRUE(first.Owns());
    EXPECT_FALSE(second.Owns());
  }
  // Once both markers are gone, a new one owns the name again.
  PresenceMarker again(name);
  EXPECT_TRUE(again.Owns());
}

}  // namespace
}  // namespace tvl::platform
