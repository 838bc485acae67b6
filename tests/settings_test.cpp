// Settings in the INI profile, program paths, folders and the small system
// queries. Every test has its own settings, data and temporary folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/ErrorDump.h"
#include "common/Settings.h"
#include "tests/file_text.h"
#include "tests/scratch.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

// Gives each test its own scratch folder, with XDG_CONFIG_HOME and TMPDIR pointed inside it.
// Members are destroyed in reverse order, so the environment is put back before the scratch folder
// is removed.
class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    m_root = m_scratch.path();
    // The tmp folder must exist before TMPDIR names it, because fs::is_empty in
    // TempBaseNameLeavesNoFileBehind throws on a missing path. The config folder is left for
    // WriteProfile or the code under test to make.
    fs::create_directories(m_root / "tmp");
    m_environment.Set("XDG_CONFIG_HOME", (m_root / "config").string());
    m_environment.Set("TMPDIR", (m_root / "tmp").string());
  }

  // This is the path the settings code is expected to read, derived from the XDG_CONFIG_HOME set
  // in SetUp.
  fs::path Profile() const { return m_root / "config" / "Tavilo Software" / "Settings.ini"; }
  void WriteProfile(const std::string& text) {
    // The profile's folder does not exist until a test writes, so it is made here first.
    fs::create_directories(Profile().parent_path());
    std::ofstream(Profile(), std::ios::binary) << text;
  }

  // This is built with the object, before SetUp runs, so SetUp can take m_root from it.
  test::ScratchFolder m_scratch{"tvl-settings"};
  fs::path m_root;
  test::ScopedEnvironment m_environment;
};

TEST_F(SettingsTest, IntegersReadAsTextLikeAtoi) {
  WriteProfile("[TAVILO\\EXPORT_OPTIONS\\BRAILLE]\nEMPTY=\nWORD=abc\nMIXED=12abc\nNEG= -5\n"
               "HUGE=99999999999999\nLOW=-4294967336\nWRAPS=4294967336\n");
  const char* section = "TAVILO\\EXPORT_OPTIONS\\BRAILLE";
  EXPECT_EQ(GetProfileIntEx(section, "MISSING", 40), 40);
  EXPECT_EQ(GetProfileIntEx(section, "EMPTY", 40), 0);
  EXPECT_EQ(GetProfileIntEx(section, "WORD", 40), 0);
  EXPECT_EQ(GetProfileIntEx(section, "MIXED", 40), 12);
  EXPECT_EQ(GetProfileIntEx(section, "NEG", 40), -5);
  // Beyond an int: the nearest int, not the low 32 bits (276447231, -40, 40).
  EXPECT_EQ(GetProfileIntEx(section, "HUGE", 40), 2147483647);
  // "-4294967336" is below INT_MIN, so it clamps to INT_MIN.
  EXPECT_EQ(GetProfileIntEx(section, "LOW", 40), -2147483647 - 1);
  EXPECT_EQ(GetProfileIntEx(section, "WRAPS", 40), 2147483647);
  EXPECT_EQ(GetProfileIntEx("OTHER", "MIXED", 7), 7);
}

// Because section names ignore case, "[S]" and "[s]" are one section; "[T]" and "[other]" are not.
// Traced: A takes its first entry, 12abc, giving 12; " b = " is empty, giving 0; c=word gives 0; D
// clamps to INT_MIN; MISSING gives its default, 5.
TEST_F(SettingsTest, SeveralIntegersFromOneReadingAsEachReadsAlone) {
  // A section repeated, keys in any case, the first of a key's entries
  // taken, one value in another section, empty and non-numeric values.
  WriteProfile("[other]\nB=9\n[S]\nA=12abc\n b = \n[T]\nA=3\n[s]\nA=7\nc=word\nD=-4294967336\n");
  const std::vector<ProfileIntSetting> settings = {
      {"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"MISSING", 5}};
  const std::vector<int> together = GetProfileIntsEx("S", settings);
  ASSERT_EQ(together.size(), settings.size());
  for (std::size_t i = 0; i < settings.size(); ++i)
    EXPECT_EQ(together[i], GetProfileIntEx("S", settings[i].key, settings[i].defaultValue))
        << settings[i].key;
  EXPECT_EQ(together, (std::vector<int>{12, 0, 0, -2147483647 - 1, 5}));
  // With no profile at all, every key falls back to its own default.
  fs::remove(Profile());
  EXPECT_EQ(GetProfileIntsEx("S", settings), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(SettingsTest, SectionAndKeyNamesIgnoreCase) {
  WriteProfile("; comment\n[tavilo\\export_options\\braille]\n  chars_per_line = 16 \n");
  EXPECT_EQ(GetProfileIntEx("TAVILO\\EXPORT_OPTIONS\\BRAILLE", "CHARS_PER_LINE", 40), 16);
}

TEST_F(SettingsTest, WritesCreateTheProfileAndReplaceValues) {
  ASSERT_NE(WriteProfileStringEx("GENERAL", "NAME", "one"), 0);
  ASSERT_NE(WriteProfileStringEx("OTHER", "NAME", "two"), 0);
  ASSERT_NE(WriteProfileStringEx("general", "name", "three"), 0);
  EXPECT_EQ(GetProfileStringEx("GENERAL", "NAME", "-"), "three");
  EXPECT_EQ(GetProfileStringEx("OTHER", "NAME", "-"), "two");
  // The section keeps the case it was first written with, while the key takes the case of the
  // latest write, "name".
  EXPECT_EQ(ReadFile(Profile()), "[GENERAL]\nname=three\n[OTHER]\nNAME=two\n");
  // Nothing but the profile is left in its folder: the write went through a
  // temporary file that was renamed into place.
  EXPECT_EQ(std::distance(fs::directory_iterator(Profile().parent_path()), {}), 1);
}

TEST_F(SettingsTest, RefusesLineBreaksThatWouldAddEntries) {
  // The value is refused with 0, and the lines it carries never become a section or key.
  EXPECT_EQ(WriteProfileStringEx("GENERAL", "NAME", "x\n[EVIL]\nKEY=1"), 0);
  EXPECT_EQ(GetProfileStringEx("EVIL", "KEY", "none"), "none");
}

TEST_F(SettingsTest, IncrementCounterCountsFromOne) {
  // The counter lives in the GENERAL section; a missing counter counts as 0, so the first call
  // gives 1.
  IncrementCounter("RUNS");
  EXPECT_EQ(GetProfileStringEx("GENERAL", "RUNS", ""), "1");
  IncrementCounter("RUNS");
  EXPECT_EQ(GetProfileStringEx("GENERAL", "RUNS", ""), "2");
}

// A named file follows the profile's rules, and values are cut to 511 characters: 600 'n's come
// back as 511. A missing key or a missing file gives the default.
TEST_F(SettingsTest, NamedIniFileIsReadWithTheSameRulesAndCut) {
  const fs::path ini = m_root / "other.ini";
  std::ofstream(ini) << "[Fonts]\nName=" << std::string(600, 'n') << "\n";
  EXPECT_EQ(GetProfileStringEx("FONTS", "NAME", "", ini.c_str()), std::string(511, 'n'));
  EXPECT_EQ(GetProfileStringEx("FONTS", "SIZE", "dflt", ini.c_str()), "dflt");
  EXPECT_EQ(GetProfileStringEx("FONTS", "NAME", "dflt", (m_root / "none.ini").c_str()), "dflt");
}

// The name must lie in TMPDIR, start with "tvl" and have no '.'. No file may be created, and a
// second call must give a different name.
TEST_F(SettingsTest, TempBaseNameLeavesNoFileBehind) {
  const std::string name = GetTempBaseName();
  EXPECT_EQ(FolderPartOf(name), (m_root / "tmp").string());
  EXPECT_EQ(FileNamePartOf(name).rfind("tvl", 0), 0u);
  EXPECT_EQ(FileNamePartOf(name).find('.'), std::string::npos);
  EXPECT_TRUE(fs::is_empty(m_root / "tmp"));
  EXPECT_NE(GetTempBaseName(), name);
}

TEST(ProgramPaths, SplitAtTheLastSlash) {
  EXPECT_EQ(FolderPartOf("prog"), "");
  EXPECT_EQ(FileNamePartOf("prog"), "prog");
  EXPECT_EQ(FolderPartOf("/usr/bin/tvldc"), "/usr/bin");
  EXPECT_EQ(FileNamePartOf("/usr/bin/tvldc"), "tvldc");
  // This depends on the name the test program is built under.
  EXPECT_EQ(GetProgramFileName(), "tvl_cmdline_tests");
  EXPECT_EQ(GetProgramFolder() + "/" + GetProgramFileName(), GetProgramPath());
}

// This test expects XDG_DATA_HOME in the test run's environment. GetCommonFolder must create the
// folder, but not printer.dat.
TEST(CommonFolder, LiesUnderTheApplicationDataFolder) {
  const std::string common = GetCommonFolder();
  EXPECT_EQ(common, std::string(std::getenv("XDG_DATA_HOME")) + "/Tavilo Software/Common");
  EXPECT_TRUE(fs::is_directory(common));
  EXPECT_EQ(GetPrinterDataPath(), common + "/printer.dat");
  EXPECT_FALSE(fs::exists(GetPrinterDataPath()));
}

TEST(UrlEncode, KeepsLettersAndDigitsAndEscapesTheRest) {
  // A space becomes '+' and '/' becomes %2F. A byte above 0x7F is escaped as that one byte.
  EXPECT_EQ(UrlEncode("a b/c"), "a+b%2Fc");
  EXPECT_EQ(UrlEncode("\xE9"), "%E9");
  // The UTF-16 text is encoded as UTF-8 before escaping: U+00E9 gives C3 A9, while 'x' is kept.
  EXPECT_EQ(UrlEncodeW(u"\u00E9x"), "%C3%A9x");
  EXPECT_EQ(NibbleToHex(9), '9');
  EXPECT_EQ(NibbleToHex(10), 'A');
  EXPECT_EQ(NibbleToHex(15), 'F');
}

// Admin rights and network access depend on the machine, so only the range 0 or 1 is checked.
TEST(SystemQueries, AnswerWhatLinuxCan) {
  EXPECT_EQ(FileExists(""), 0);
  EXPECT_EQ(FileExists("/"), 1);
  EXPECT_EQ(FileExists("/no/such/file"), 0);
  EXPECT_EQ(IsEscapePressed(), 0);
  const int admin = IsUserAdmin();
  EXPECT_TRUE(admin == 0 || admin == 1);
  EXPECT_EQ(IsUserAdmin(), admin);  // worked out once
  const int online = IsInternetConnected();
  EXPECT_TRUE(online == 0 || online == 1);
}

// The log file is read before and after two calls, and its text must not change.
TEST(RichEdit, AnswersThePlainEditClassWithoutALogEntry) {
  const std::string log = GetLogFilePath();
  const std::string before = ReadFile(log);
  EXPECT_STREQ(GetRichEditClass(), "Edit");
  EXPECT_STREQ(GetRichEditClass(), "Edit");
  EXPECT_EQ(ReadFile(log), before);
}

}  // namespace
}  // namespace tvl
