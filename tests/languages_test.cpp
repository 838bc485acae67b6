// Languages, scripts and fonts. Font tests run in a child process against a
// font set of their own: copies of one installed TrueType file, renamed by
// fontconfig as it scans them, so the families the tests need exist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sched.h>
#include <unistd.h>
#include <vector>

#include "common/ErrorDump.h"
#include "common/Languages.h"
#include "platform/process_stats.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

// The expectations show names match whatever their case, but only exactly. "hindi" gives 12, while
// "Hindi " with a trailing blank gives 10, the same as the empty string, the unlisted
// "Devanagari", "Latin" and "Kannada".
TEST(Languages, IdentifiersByNameWithoutCase) {
  const std::pair<const char*, int> cases[] = {
      {"hindi", 12},  {"GRANTHA", 24}, {"Sanskrit", 11}, {"assamese", 20}, {"Sinhala", 23},
      {"Tulu", 22},   {"Latin", 10},   {"Kannada", 10},  {"", 10},         {"Devanagari", 10},
      {"Hindi ", 10},
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(GetLanguageId(name), id) << '"' << name << '"';
}

// Unlisted names such as "Devanagari" and "" still write 0 to both ends. "Marathi" shares the
// block that starts at 0x0900. The last call shows that null output pointers must be tolerated.
TEST(Languages, BlocksByNameAndZeroForUnknownNames) {
  struct Case {
    const char* name;
    int first;
    int last;
  };
  const Case cases[] = {
      {"Assamese", 0x0980, 0x09FF},   {"latin", 0, 0xFF},          {"MARATHI", 0x0900, 0x097F},
      {"Grantha", 0x11300, 0x1137F},  {"Tulu", 0x11380, 0x113FF},  {"Oriya", 0x0B00, 0x0B7F},
      {"Devanagari", 0, 0},           {"", 0, 0},
  };
  for (const Case& c : cases) {
    // Both ends start at -1, so a case expecting 0 fails if the function leaves an output
    // unwritten.
    int first = -1;
    int last = -1;
    GetLanguageRange(c.name, &first, &last);
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(last, c.last) << c.name;
  }
  GetLanguageRange("Tamil", nullptr, nullptr);  // must not crash
}

// Block edges are checked from both sides: 0x0C7F is Telugu, while 0x0C80 and 0x0CFF are Kannada.
// Devanagari characters give "Sanskrit" and 0x0995 gives "Bengali". Anything outside the listed
// blocks falls to "Latin", including 0xE000, 0x08FF, 0x11400 and 0xFFFFFFFF.
TEST(Languages, LanguageOfEachCharacter) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {0x0915, "Sanskrit"}, {0x0951, "Sanskrit"}, {0x0995, "Bengali"},  {0x11390, "Tulu"},
      {0x11305, "Grantha"}, {0x0D85, "Sinhala"},  {0x0041, "Latin"},    {0x00E9, "Latin"},
      {0xE000, "Latin"},    {0x0C80, "Kannada"},  {0x0CFF, "Kannada"},  {0x0C7F, "Telugu"},
      {0x0A7F, "Punjabi"},  {0x0A80, "Gujarati"}, {0x0B7F, "Oriya"},    {0x0B80, "Tamil"},
      {0x0D7F, "Malayalam"}, {0x0DFF, "Sinhala"}, {0x1137F, "Grantha"}, {0x113FF, "Tulu"},
      {0x11400, "Latin"},   {0x08FF, "Latin"},    {0xFFFFFFFF, "Latin"},
  };
  for (const auto& [codePoint, name] : cases) {
    // Starting from "unset" proves each call overwrites the string.
    std::string language = "unset";
    GetLanguageOfChar(codePoint, language);
    EXPECT_EQ(language, name) << std::hex << codePoint;
  }
}

// The screen results fit 96 pixels per inch, rounded down: 12 pt is 12*96/72 = 16, and 10 pt is
// 13.33, which becomes 13. The sign of the size is ignored and the result is always negative. Both
// int extremes give -2147483647 instead of overflowing. A 600-per-inch device gives 12*600/72 =
// 100.
TEST(FontHeight, PointsToNegativePixelsAtTheScreenResolution) {
  const DeviceContext screen;
  EXPECT_EQ(PointSizeToHeight(12, &screen), -16);
  EXPECT_EQ(PointSizeToHeight(10, &screen), -13);
  EXPECT_EQ(PointSizeToHeight(-12, &screen), -16);
  EXPECT_EQ(PointSizeToHeight(0, &screen), 0);
  EXPECT_EQ(PointSizeToHeight(2147483647, &screen), -2147483647);
  EXPECT_EQ(PointSizeToHeight(-2147483647 - 1, &screen), -2147483647);
  const DeviceContext printer{600};
  EXPECT_EQ(PointSizeToHeight(12, &printer), -100);
}

TEST(FontHeight, MissingDeviceLogsAnAssertionAndGivesZero) {
  // A null device returns 0 and writes an assertion entry, naming its module and line, to the
  // global log. The whole log is then searched for that entry.
  EXPECT_EQ(PointSizeToHeight(12, nullptr), 0);
  std::ifstream log(GetLogFilePath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("{ASSERT} common2 Ln: 965"), std::string::npos);
}

// Runs work in a child process whose application-data folder is a new
// empty folder; returns what work returned.
std::string WithDataFolder(const fs::path& folder, const std::function<std::string()>& work) {
  // The variable is set only in the child, so the test process keeps its own data folder. If the
  // child yields no result, the string "child failed" is returned instead.
  const auto result = platform::RunInChildProcess([&] {
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    return work();
  });
  return result.value_or("child failed");
}

fs::path MakeTempFolder() {
  // mkdtemp fills in the Xs in place, so it needs the writable buffer of a std::string. On failure
  // an empty path comes back, and callers assert against it.
  std::string pattern = (fs::temp_directory_path() / "tvl-languages-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// These are the thirteen names DeleteDictionaryFiles is expected to remove. Tulu has no entry
// here.
const char* const kDictionaryFiles[] = {
    "kannada.dic", "hindi.dic",    "marathi.dic", "sanskrit.dic", "tamil.dic",
    "telugu.dic",  "malayalam.dic", "gujarati.dic", "punjabi.dic", "bengali.dic",
    "assamese.dic", "oriya.dic",   "latin.dic",
};

// Names are sorted and each is followed by one space, so an empty folder gives "" and the order
// never depends on the directory.
std::string FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& name : names) joined += name + " ";
  return joined;
}

// The scratch folder acts as the data home. m_common is where the dictionaries live, and each test
// decides whether that folder exists.
class DictionaryFiles : public testing::Test {
 protected:
  void SetUp() override {
    m_data = MakeTempFolder();
    ASSERT_FALSE(m_data.empty());
    m_common = m_data / "Tavilo Software" / "Common";
  }
  void TearDown() override { fs::remove_all(m_data); }
  // The temporary stream closes at the end of the statement, so the one-byte file is complete
  // before the next step.
  static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

  fs::path m_data;
  fs::path m_common;
};

// Only regular files with the listed names inside the common folder go. The directory named
// hindi.dic, the unlisted tulu.dic and kannada.txt, and the file outside the folder all survive.
TEST_F(DictionaryFiles, DeletesTheThirteenAndNothingElse) {
  fs::create_directories(m_common);
  for (const char* name : kDictionaryFiles)
    if (std::string(name) != "hindi.dic") Touch(m_common / name);
  Touch(m_common / "tulu.dic");      // Tulu has no dictionary
  Touch(m_common / "kannada.txt");
  fs::create_directory(m_common / "hindi.dic");  // cannot be deleted as a file; the rest go on
  Touch(m_data / "kannada.dic");     // outside the common folder
  EXPECT_EQ(WithDataFolder(m_data, [] { DeleteDictionaryFiles(); return std::string("done"); }), "done");
  EXPECT_EQ(FilesIn(m_common), "hindi.dic kannada.txt tulu.dic ");
  EXPECT_TRUE(fs::exists(m_data / "kannada.dic"));
}

TEST_F(DictionaryFiles, NoneThereChangesNothing) {
  EXPECT_EQ(WithDataFolder(m_data, [] { DeleteDictionaryFiles(); return std::string("done"); }), "done");
  // With no common folder beforehand, the call creates it and leaves it empty.
  ASSERT_TRUE(fs::is_directory(m_common));  // the common folder is made on the way
  EXPECT_EQ(FilesIn(m_common), "");
}

TEST_F(DictionaryFiles, WithoutAFolderNothingIsDeleted) {
  // An empty folder must turn the names into paths neither at the root nor
  // in the working folder. The child takes the scratch folder as its root,
  // so the check places nothing outside it, as root or not.
  Touch(m_data / "kannada.dic");  // at the child's root
  fs::create_directories(m_data / "work");
  Touch(m_data / "work" / "latin.dic");
  const std::string result = WithDataFolder(m_data, [&] {
    // A plain chroot needs privilege. Failing that, a new user namespace grants it inside the
    // child, and if both fail the test is skipped.
    if (chroot(m_data.c_str()) != 0 && (unshare(CLONE_NEWUSER) != 0 || chroot(m_data.c_str()) != 0))
      return std::string("no root of its own");
    // Working in /work means a name resolved against the working folder would hit work/latin.dic.
    if (chdir("/work") != 0) return std::string("no chdir");
    DeleteDictionaryFilesIn("");
    return std::string("done");
  });
  if (result == "no root of its own") GTEST_SKIP() << "cannot give a child process a root of its own";
  EXPECT_EQ(result, "done");
  EXPECT_TRUE(fs::exists(m_data / "kannada.dic"));
  EXPECT_TRUE(fs::exists(m_data / "work" / "latin.dic"));
}

// One family of the test font set.
struct TestFont {
  std::string family;
  // Defaults describe a TrueType outline font. Entries in kMixedFonts override them to add CFF and
  // bitmap families.
  std::string format = "TrueType";
  bool outline = true;
};

// Any installed TrueType file to copy; empty when there is none.
fs::path SomeTrueTypeFile() {
  std::error_code error;
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    // The error_code overloads keep a missing font root from throwing, and any error stops the
    // walk.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
      if (it->is_regular_file() && it->path().extension() == ".ttf") return it->path();
    }
  }
  return {};
}

// Only & and < are escaped, because the text lands in element content, where quotes need no
// escaping.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else out += c;
  }
  return out;
}

class FontSet : public testing::Test {
 protected:
  void SetUp() override {
    m_source = SomeTrueTypeFile();
    if (m_source.empty()) GTEST_SKIP() << "no TrueType font file to build a test font set from";
    m_folder = MakeTempFolder();
    ASSERT_FALSE(m_folder.empty());
  }
  void TearDown() override {
    // SetUp may skip before the folder is made, so an empty path is left alone.
    if (!m_folder.empty()) fs::remove_all(m_folder);
  }

  // Writes a fontconfig setup that knows exactly these fonts.
  void Install(const std::vector<TestFont>& fonts) {
    const fs::path fontFolder = m_folder / "fonts";
    fs::create_directories(fontFolder);
    // The cache folder sits inside the scratch folder, so scanning writes no system cache.
    std::ofstream conf(m_folder / "fonts.conf");
    conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
         << "  <dir>" << fontFolder.string() << "</dir>\n"
         << "  <cachedir>" << (m_folder / "cache").string() << "</cachedir>\n";
    // Each family gets its own copy of the same file. A scan-time match on that copy's path
    // replaces its family, format and outline flag, so one source file yields any number of
    // families.
    for (std::size_t i = 0; i < fonts.size(); ++i) {
      const fs::path file = fontFolder / ("font" + std::to_string(i) + ".ttf");
      fs::copy_file(m_source, file);
      conf << "  <match target=\"scan\">\n"
           << "    <test name=\"file\"><string>" << file.string() << "</string></test>\n"
           << "    <edit name=\"family\" mode=\"assign_replace\"><string>"
           << XmlEscaped(fonts[i].family) << "</string></edit>\n"
           << "    <edit name=\"fontformat\" mode=\"assign_replace\"><string>" << fonts[i].format
           << "</string></edit>\n"
           << "    <edit name=\"outline\" mode=\"assign_replace\"><bool>"
           << (fonts[i].outline ? "true" : "false") << "</bool></edit>\n"
           << "  </match>\n";
    }
    conf << "</fontconfig>\n";
  }

  // Runs work in a child process that sees only the installed test fonts.
  std::string Run(const std::function<std::string()>& work) {
    const std::string conf = (m_folder / "fonts.conf").string();
    // FONTCONFIG_FILE is set in the child before work runs, so fontconfig there reads only this
    // setup.
    return platform::RunInChildProcess([&] {
             setenv("FONTCONFIG_FILE", conf.c_str(), 1);
             return work();
           })
        .value_or("child failed");
  }

  fs::path m_source;
  fs::path m_folder;
};

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  // Each name is followed by "|", so an empty list gives "".
  for (const std::string& name : names) joined += name + "|";
  return joined;
}

// The set covers names the listing drops (a leading blank, "@", CFF, bitmap) alongside names it
// keeps. The last name is exactly 31 bytes long.
const std::vector<TestFont> kMixedFonts = {
    {"Noto Sans Gurmukhi"}, {"Nirmala UI"},   {"Times New Roman"}, {"Arial"},
    {"NUDI Akshara"},       {"NUDIa"},        {"@Vertical"},       {"marlett"},
    {"TVL Grantha"},        {"tavilo sans"},  {"OpenSymbol"},      {" Leading Blank"},
    {"Tav"},                {"Cff Outline", "CFF"}, {"Bitmap Only", "PCF", false},
    {"TrueType Bitmap", "TrueType", false},
    {"A Family Name Of 31 Bytes Exact"},
};

// The answers show a family counts only when it matches exactly, ignoring case. Squeezed,
// shortened, prefix or substitute names give 0. The format and outline flag don't matter, so the
// CFF and bitmap families count. Adding text to the 31-byte name, or cutting one byte from it,
// gives 0.
TEST_F(FontSet, InstalledMeansThatFamilyNotASubstitute) {
  Install(kMixedFonts);
  const std::string answers = Run([] {
    std::string out;
    for (const char* name :
         {"Noto Sans Gurmukhi", "noto sans gurmukhi", "NotoSansGurmukhi", "Noto Sans", "DejaVu Sans",
          "Helvetica", "", "Cff Outline", "Bitmap Only", "TrueType Bitmap",
          "A Family Name Of 31 Bytes Exact and more", "A Family Name Of 31 Bytes Exac"}) {
      out += std::to_string(IsFontInstalled(name, 1));
    }
    return out;
  });
  EXPECT_EQ(answers, "110000011110");
}

// Results are appended after "Earlier" and sorted by byte value, so a blank comes before capitals
// and lowercase names come last. Only TrueType outlines appear. With the third argument 1, "
// Leading Blank", "@Vertical", "NUDI Akshara", "OpenSymbol", "TVL Grantha", "marlett" and "tavilo
// sans" are dropped, while "NUDIa" and "Tav" stay.
TEST_F(FontSet, ListKeepsTrueTypeOutlinesAndLeavesOutExcludedPrefixes) {
  Install(kMixedFonts);
  const std::string lists = Run([] {
    const DeviceContext screen;
    std::vector<std::string> excluded{"Earlier"};
    GetFontList(screen, 1, 1, excluded);
    std::vector<std::string> all;
    GetFontList(screen, 1, 0, all);
    return Joined(excluded) + "\n" + Joined(all);
  });
  EXPECT_EQ(lists,
            "Earlier|A Family Name Of 31 Bytes Exact|Arial|NUDIa|Nirmala UI|Noto Sans Gurmukhi|"
            "Tav|Times New Roman|\n"
            " Leading Blank|@Vertical|A Family Name Of 31 Bytes Exact|Arial|NUDI Akshara|NUDIa|"
            "Nirmala UI|Noto Sans Gurmukhi|OpenSymbol|TVL Grantha|Tav|Times New Roman|marlett|"
            "tavilo sans|");
}

TEST_F(FontSet, DefaultFontsTakeTheFirstInstalledChoice) {
  Install(kMixedFonts);
  // The misspelled "GURUMUKHI" finds the Gurmukhi family, but "Gurmukhi", "Hindi", "Tamil" and ""
  // all fall to Nirmala UI.
  const std::string choices = Run([] {
    return GetDefaultScriptFont("GURUMUKHI") + "|" + GetDefaultScriptFont("Gurmukhi") + "|" +
           GetDefaultScriptFont("Hindi") + "|" + GetDefaultScriptFont("Tamil") + "|" +
           GetDefaultScriptFont("") + "|" + GetDefaultLatinFont();
  });
  EXPECT_EQ(choices, "Noto Sans Gurmukhi|Nirmala UI|Nirmala UI|Nirmala UI|Nirmala UI|Times New Roman");
}

TEST_F(FontSet, EarlierFallbacksWinWhenInstalled) {
  // When both are installed, Nirmala Text beats Nirmala UI for Tulu, and Cambria beats Times New
  // Roman.
  Install({{"Nirmala Text"}, {"Nirmala UI"}, {"Cambria"}, {"Times New Roman"}});
  EXPECT_EQ(Run([] { return GetDefaultScriptFont("Tulu") + "|" + GetDefaultLatinFont(); }),
            "Nirmala Text|Cambria");
}

// With an empty font set, both defaults still name Arial even though IsFontInstalled denies it.
// The list keeps its earlier entry and gains nothing.
TEST_F(FontSet, WithNoFontsArialIsTakenUntested) {
  Install({});
  const std::string result = Run([] {
    std::vector<std::string> fonts{"kept"};
    GetFontList(DeviceContext{}, 1, 1, fonts);
    return GetDefaultScriptFont("Kannada") + "|" + GetDefaultLatinFont() + "|" + Joined(fonts) +
           std::to_string(IsFontInstalled("Arial", 1));
  });
  EXPECT_EQ(result, "Arial|Arial|kept|0");
}

// Runs against the machine's real fonts. Names over 31 bytes are skipped, and a made-up family
// must give 0, so "/0" means nothing was missing.
TEST(SystemFonts, EveryListedFamilyIsInstalled) {
  const auto result = platform::RunInChildProcess([] {
    std::vector<std::string> fonts;
    GetFontList(DeviceContext{}, 1, 0, fonts);
    std::string missing;
    for (const std::string& name : fonts)
      if (name.size() <= 31 && !IsFontInstalled(name, 1)) missing += name + "|";
    return missing + "/" + std::to_string(IsFontInstalled("Tavilo No Such Family 7", 1));
  });
  EXPECT_EQ(result.value_or("child failed"), "/0");
}

}  // namespace
}  // namespace tvl
