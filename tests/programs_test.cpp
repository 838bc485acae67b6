// The three programs run as a person runs them, on small files, with their
// own home, settings, data and temporary folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "common/Utf.h"
#include "host/tvl_host.h"
#include "platform/process_stats.h"
#include "tvl_util/tvl_util.h"
#include "tests/file_text.h"
#include "tests/plugin_host.h"
#include "tests/program_folder.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::Quoted;
using test::WriteFile;
using test::Programs;

using test::Grantha;
using test::Tulu;

// What the plugin itself makes of phonetic text, as UTF-8.
std::string ScriptOf(test::PluginHost& plugin, const std::string& phonetic) {
  return Utf16ToUtf8(plugin.Wide(phonetic, "PHONETIC", "UNICODE").text);
}
std::string GranthaOf(const std::string& phonetic) { return ScriptOf(Grantha(), phonetic); }
std::string TuluOf(const std::string& phonetic) { return ScriptOf(Tulu(), phonetic); }
// What the Grantha plugin writes of UTF-8 script text in a byte format.
std::string GranthaBytesOf(const std::string& utf8, const char* format) {
  return Grantha().Convert<char>(Utf8ToUtf16(utf8), "UNICODE", format).text;
}

// Script text as the Unicode tables write it; TvlCode in the comments.
const std::string kGranthaKa = "\xF0\x91\x8C\x95";                    // 130 100: U+11315
const std::string kGranthaGaa = "\xF0\x91\x8C\x97\xF0\x91\x8C\xBE";  // 132 101: U+11317 U+1133E
const std::string kGranthaKaa = "\xF0\x91\x8C\x95\xF0\x91\x8C\xBE";  // 130 101: U+11315 U+1133E
// 130 114 91 (kēṁ): U+11315 U+11347 U+11302
const std::string kGranthaKeem = "\xF0\x91\x8C\x95\xF0\x91\x8D\x87\xF0\x91\x8C\x82";
const std::string kTuluKaa = "\xF0\x91\x8E\x92\xF0\x91\x8E\xB8";     // 130 101: U+11392 U+113B8
// 130 114 91 (kēṁ): U+11392 U+113C2 U+113CC
const std::string kTuluKeem = "\xF0\x91\x8E\x92\xF0\x91\x8F\x82\xF0\x91\x8F\x8C";

std::string Sample() { return ReadFile(TVL_PHONETIC_SAMPLE); }

TEST_F(Programs, PhoneticTextToGranthaAndBack) {
  WriteFile(Work("in.txt"), Sample());
  ASSERT_EQ(Convert("in.txt", "grantha.txt", "Grantha", "UNICODE", "false"), 0) << m_errors;
  const std::string grantha = ReadFile(Work("grantha.txt"));
  EXPECT_EQ(grantha, GranthaOf(Sample()));
  EXPECT_EQ(GranthaOf("ka"), "\xF0\x91\x8C\x95");  // U+11315 GRANTHA LETTER KA

  ASSERT_EQ(Convert("grantha.txt", "back.txt", "grantha", "tavilo", "false"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("back.txt")), GranthaBytesOf(grantha, "PHONETIC"));
  // The phonetic text of the Grantha text reads back to the same Grantha text.
  EXPECT_EQ(GranthaOf(ReadFile(Work("back.txt"))), grantha);
  EXPECT_EQ(m_errors, "");
}

TEST_F(Programs, LatinTextIsKeptOrReadAsPhonetic) {
  const std::string text = "Title: ka " + GranthaOf("gA") + "\n";
  WriteFile(Work("in.txt"), text);
  ASSERT_EQ(Convert("in.txt", "kept.txt", "Grantha", "UNICODE", "true"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("kept.txt")), text);
  ASSERT_EQ(Convert("in.txt", "read.txt", "Grantha", "UNICODE", "0"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("read.txt")), GranthaOf("Title: ka ") + GranthaOf("gA") + "\n");
}

TEST_F(Programs, LongLinesAreCutBetweenWordsNotInsideThem) {
  std::string line;
  while (line.size() < 300 * 1024) line += "dharmaSIlaH k~ruShIvalaH vasati sma | ";
  WriteFile(Work("in.txt"), line);
  ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "UNICODE", "false"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.txt")), GranthaOf(line));
}

TEST_F(Programs, PiecesConvertedAtOnceAreWrittenInTheirOrder) {
  // Lines that all differ, over many pieces of the conversion.
  std::string text;
  for (int line = 0; text.size() < 3 * 1024 * 1024; ++line)
    text += std::to_string(line) + " saH grAmaM gacCati | " + std::to_string(line * 7) + "\n";
  WriteFile(Work("in.txt"), text);
  ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "UNICODE", "false"), 0) << m_errors;
  EXPECT_TRUE(ReadFile(Work("out.txt")) == GranthaOf(text));
}

TEST_F(Programs, ReadsUtf8WithBomAndUtf16WithBom) {
  const std::string text = "saH pratidinaM\r\nprAtaH " + GranthaOf("ka") + "\n";
  WriteFile(Work("plain.txt"), text);
  ASSERT_EQ(Convert("plain.txt", "expected.txt", "Grantha", "UNICODE", "false"), 0) << m_errors;
  const std::string expected = ReadFile(Work("expected.txt"));
  const std::u16string wide = Utf8ToUtf16(text);
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (const char16_t unit : wide) {
    le += static_cast<char>(unit & 0xFF);
    le += static_cast<char>(unit >> 8);
    be += static_cast<char>(unit >> 8);
    be += static_cast<char>(unit & 0xFF);
  }
  const std::pair<const char*, std::string> inputs[] = {
      {"bom8.txt", "\xEF\xBB\xBF" + text}, {"le.txt", le}, {"be.txt", be}};
  for (const auto& [name, bytes] : inputs) {
    WriteFile(Work(name), bytes);
    ASSERT_EQ(Convert(name, "out.txt", "Grantha", "UNICODE", "false"), 0) << name << m_errors;
    EXPECT_EQ(ReadFile(Work("out.txt")), expected) << name;
  }
}

TEST_F(Programs, RefusesTextInOtherEncodings) {
  const std::pair<const char*, std::string> inputs[] = {
      {"latin1.txt", "caf\xE9\n"},
      {"utf16-without-bom.txt", std::string("k\0a\0", 4)},
      {"cut-utf8.txt", "ka \xE0\xA4"},
      {"odd-utf16.txt", "\xFF\xFEk\0a"},
      {"lone-surrogate.txt", std::string("\xFF\xFE\x00\xDC", 4)}};
  for (const auto& [name, bytes] : inputs) {
    WriteFile(Work(name), bytes);
    EXPECT_EQ(Convert(name, "out.txt", "Grantha", "UNICODE", "false"), TVL_UTIL_BAD_ENCODING) << name;
    EXPECT_NE(m_errors.find("only UTF-8 and UTF-16"), std::string::npos) << m_errors;
    EXPECT_FALSE(fs::exists(Work("out.txt"))) << name;
  }
}

TEST_F(Programs, FailuresHaveTheirOwnCodesAndMessages) {
  WriteFile(Work("in.txt"), "ka\n");
  EXPECT_EQ(Convert("missing.txt", "out.txt", "Grantha", "UNICODE", "false"),
            TVL_UTIL_UNREADABLE_INPUT);
  EXPECT_EQ(m_errors, "tvldc: cannot read 'missing.txt': No such file or directory\n");
  EXPECT_EQ(Convert("in.txt", "out.txt", "../../etc/Grantha", "UNICODE", "false"),
            TVL_UTIL_UNKNOWN_SCRIPT);
  EXPECT_NE(m_errors.find("unknown script '../../etc/Grantha'"), std::string::npos);
  EXPECT_EQ(Convert("in.txt", "no-folder/out.txt", "Grantha", "UNICODE", "false"),
            TVL_UTIL_UNWRITABLE_OUTPUT);
  EXPECT_NE(m_errors.find("cannot write 'no-folder/out.txt'"), std::string::npos);
  // A script of the family whose plugin is not there.
  EXPECT_EQ(Convert("in.txt", "out.txt", "Kannada", "UNICODE", "false"),
            TVL_UTIL_MISSING_PLUGIN);
  EXPECT_NE(m_errors.find("this build holds the plugins of Grantha and Tulu only, none for "
                          "Kannada: tvl_kanapi.so cannot be loaded"),
            std::string::npos)
      << m_errors;
  for (const char* script : {"Devanagari", "Sinhala", "tamil"}) {
    EXPECT_EQ(Convert("in.txt", "out.txt", script, "UNICODE", "false"), TVL_UTIL_MISSING_PLUGIN);
    EXPECT_NE(m_errors.find("this build holds the plugins of Grantha and Tulu only"),
              std::string::npos)
        << m_errors;
  }
  EXPECT_FALSE(fs::exists(Work("out.txt")));
}

// The service takes a plugin only when it is of the programs' own version,
// as the preloader counts it: stand-ins for the Kannada plugin beside a copy
// of tvldc and its service, where both look first.
TEST_F(Programs, TheServiceRefusesAPluginOfAnotherVersion) {
  const fs::path bin = m_root / "bin";
  fs::create_directories(bin);
  for (const char* file : {"tvldc", "tvl_util.so"})
    fs::copy_file(fs::path(TVL_PROGRAM_DIR) / file, bin / file);
  WriteFile(Work("in.txt"), "ka\n");
  const struct {
    const char* plugin;
    int code;
    std::vector<std::string> messages;
  } cases[] = {
      {TVL_FAKE_OTHER_PATH, TVL_UTIL_MISSING_PLUGIN,
       {"none for Kannada: tvl_kanapi.so cannot be loaded",
        "of version 'Tavilo_09.00.0999(64bit)', not this build's Tavilo_10.10.1000(64bit)"}},
      // Of this version it is taken, and found to write nothing.
      {TVL_FAKE_OURS_PATH, TVL_UTIL_CONVERSION_FAILED,
       {"the Kannada plugin does not write UNICODE"}},
  };
  for (const auto& c : cases) {
    fs::copy_file(c.plugin, bin / "tvl_kanapi.so", fs::copy_options::overwrite_existing);
    EXPECT_EQ(Shell(Quoted((bin / "tvldc").string()) + " in.txt out.txt Kannada UNICODE false"),
              c.code)
        << c.plugin;
    for (const std::string& message : c.messages)
      EXPECT_NE(m_errors.find(message), std::string::npos) << m_errors;
    EXPECT_FALSE(fs::exists(Work("out.txt")));
  }
}

TEST_F(Programs, AFailureLeavesTheOldOutputAlone) {
  // Also with many pieces converted and written before the fault is read.
  std::string long_text;
  while (long_text.size() < 2 * 1024 * 1024) long_text += Sample();
  for (const std::string& good : {std::string("ka\n"), long_text}) {
    WriteFile(Work("out.txt"), "old");
    WriteFile(Work("bad.txt"), good + "\xFF");
    EXPECT_EQ(Convert("bad.txt", "out.txt", "Grantha", "UNICODE", "false"), TVL_UTIL_BAD_ENCODING);
    EXPECT_EQ(ReadFile(Work("out.txt")), "old");
  }
}

TEST_F(Programs, TheInputMayBeTheOutput) {
  WriteFile(Work("text.txt"), Sample());
  ASSERT_EQ(Convert("text.txt", "text.txt", "Grantha", "UNICODE", "false"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("text.txt")), GranthaOf(Sample()));
}

TEST_F(Programs, FileNamesWithBlanksQuotesAndApostrophes) {
  const std::string in = "my \"quoted\" file's.txt", out = "out 'x'.txt";
  WriteFile(Work(in), "ka\n");
  ASSERT_EQ(Convert(in, out, "Grantha", "UNICODE", "false"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work(out)), GranthaOf("ka\n"));
}

TEST_F(Programs, WrongArgumentCountsShowTheUsageAndExit2) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    const char* usage;
  };
  const Case cases[] = {
      {"tvlbrl", {}, "usage: tvlbrl InFile OutFile"},
      {"tvlbrl", {"a", "b", ""}, "usage: tvlbrl InFile OutFile"},
      {"tvldc", {"a", "b", "Grantha", "UNICODE"}, "usage: tvldc InFile OutFile Script OutType RetainLatin"},
      {"tvlsort", {"a", "b", "ascending", "unicode", "x"}, "usage: tvlsort InFile OutFile Direction OutType"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.program, c.args), 2) << c.program;
    EXPECT_NE(m_errors.find(std::string(c.program) + " 10.10.1000\n\n" + c.usage), std::string::npos)
        << m_errors;
  }
}

TEST_F(Programs, BrailleLayoutOfTheWorkedExample) {
  // Latin text is kept as it is, so the layout sees exactly this text.
  WriteFile(Work("in.txt"), "ab cd ef gh ij kl mn\r\n\r\nop qr\nst");
  SetBrailleSettings("FILETYPE=2\nCHARS_PER_LINE=16\nLINES_PER_PAGE=2\nPRINT_PAGENUM=1\n");
  ASSERT_EQ(Run("tvlbrl", {"in.txt", "out.brl"}), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.brl")), "ab cd ef      #A\r\ngh ij kl mn\r\nop qr         #B\r\nst\r\n");
}

// "  #" and a letter per digit: A to I for 1 to 9, J for 0.
std::string PageLabel(int page) {
  std::string label = "  #";
  for (const char digit : std::to_string(page)) label += digit == '0' ? 'J' : static_cast<char>(digit - '1' + 'A');
  return label;
}

// AddressSanitizer's allocator keeps freed memory aside and adds its own,
// so a program's peak says nothing of the program there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakMemoryIsTheProgramsOwn = false;
#else
constexpr bool kPeakMemoryIsTheProgramsOwn = true;
#endif

TEST_F(Programs, BrailleLayoutMemoryStaysFlatWhateverTheSettings) {
  // Every line a page of its own, padded to 4,096 cells with its label:
  // 200 KB of short lines lay out as 410 MB.
  SetBrailleSettings("FILETYPE=2\nCHARS_PER_LINE=4096\nLINES_PER_PAGE=0\nPRINT_PAGENUM=1\n");
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "ab\n";
  WriteFile(Work("in.txt"), text);
  std::int64_t peak = 0;
  EXPECT_EQ(Wait(Start("tvlbrl", {"in.txt", "/dev/null"}), &peak), 0) << m_errors;
  if (kPeakMemoryIsTheProgramsOwn) {
    EXPECT_LT(peak, std::int64_t{64} << 20);
  }
  // Laid out as before, a line after another.
  WriteFile(Work("in.txt"), text.substr(0, 3 * 1200));
  ASSERT_EQ(Run("tvlbrl", {"in.txt", "out.brl"}), 0) << m_errors;
  std::string expected;
  for (int page = 1; page <= 1200; ++page)
    expected += "ab" + std::string(4096 - 2 - PageLabel(page).size(), ' ') + PageLabel(page) + "\r\n";
  EXPECT_TRUE(ReadFile(Work("out.brl")) == expected);
}

TEST_F(Programs, ALargeSettingsFileIsReadOnce) {
  // 100 MB of other settings before the Braille layout's own.
  std::string block;
  for (int i = 0; i < 1000; ++i) block += "KEY" + std::to_string(i) + "=some value\n";
  std::string ini = "[OTHER]\n";
  ini.reserve((100 << 20) + block.size());
  while (ini.size() < (100 << 20)) ini += block;
  ini += "[TAVILO\\EXPORT_OPTIONS\\BRAILLE]\nFILETYPE=2\nCHARS_PER_LINE=16\nLINES_PER_PAGE=2\nPRINT_PAGENUM=1\n";
  fs::create_directories(m_root / "config" / "Tavilo Software");
  WriteFile(m_root / "config" / "Tavilo Software" / "Settings.ini", ini);
  ini = std::string();
  WriteFile(Work("in.txt"), "ab cd ef gh ij kl mn\r\n\r\nop qr\nst");
  std::int64_t peak = 0;
  ASSERT_EQ(Wait(Start("tvlbrl", {"in.txt", "out.brl"}), &peak), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.brl")), "ab cd ef      #A\r\ngh ij kl mn\r\nop qr         #B\r\nst\r\n");
  // The file once, and its lines where they lie.
  if (kPeakMemoryIsTheProgramsOwn) {
    EXPECT_LT(peak, std::int64_t{200} << 20);
  }
}

TEST_F(Programs, BrailleOfGranthaText) {
  // ka is the cell K (its a silent), gā the cells G and > (ā).
  WriteFile(Work("in.txt"), kGranthaKa + " " + kGranthaGaa + "\n");
  ASSERT_EQ(Run("tvlbrl", {"in.txt", "out.brl"}), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.brl")), "  K G>\r\n  ");
}

TEST_F(Programs, AFailedBrailleConversionWritesNoOutput) {
  EXPECT_EQ(Run("tvlbrl", {"missing.txt", "out.brl"}), TVL_UTIL_UNREADABLE_INPUT);
  EXPECT_EQ(m_errors, "tvlbrl: cannot read 'missing.txt': No such file or directory\n");
  EXPECT_FALSE(fs::exists(Work("out.brl")));
}

TEST_F(Programs, SortsGranthaLinesInTheAlphabetsOrder) {
  const std::string a = GranthaOf("a"), ka = GranthaOf("ka"), kha = GranthaOf("kha"),
                    ga = GranthaOf("ga"), kaa = GranthaOf("kA");
  WriteFile(Work("in.txt"), ga + "\n" + kha + "\n" + a + "\n" + kaa + "\n" + ka + "\n");
  ASSERT_EQ(Run("tvlsort", {"in.txt", "up.txt", "ascending", "unicode"}), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("up.txt")), a + "\n" + ka + "\n" + kaa + "\n" + kha + "\n" + ga + "\n");
  ASSERT_EQ(Run("tvlsort", {"in.txt", "down.txt", "Descending", "unicode"}), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("down.txt")), ga + "\n" + kha + "\n" + kaa + "\n" + ka + "\n" + a + "\n");
}

TEST_F(Programs, SortsShuffledGranthaWordsInTheAlphabetsOrderBothWays) {
  // The alphabet's order: vowels before consonants, ka before kha before ga,
  // a syllable before the same consonant with another vowel, and every
  // syllable of a consonant before its conjuncts.
  const std::vector<std::string> ordered = {
      "a",  "A",  "i",  "u",   "ka", "kaga", "kA", "ki", "ku", "kka", "kha", "ga",
      "gha", "ca", "ja", "Ta", "ta", "na",  "pa", "ma", "ya", "ra",  "va",  "ha"};
  std::string shuffled, up, down;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    shuffled += GranthaOf(ordered[i * 7 % ordered.size()]) + "\n";  // 7 is prime to 24
    up += GranthaOf(ordered[i]) + "\n";
    down = GranthaOf(ordered[i]) + "\n" + down;
  }
  WriteFile(Work("in.txt"), shuffled);
  ASSERT_EQ(Run("tvlsort", {"in.txt", "up.txt", "ascending", "unicode"}), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("up.txt")), up);
  ASSERT_EQ(Run("tvlsort", {"in.txt", "down.txt", "descending", "unicode"}), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("down.txt")), down);
}

TEST_F(Programs, ManyLinesSortAsTheirFewKindsDoAndEqualKeysKeepTheirOrder) {
  // Enough lines for many batches of keys and a sort on several threads.
  std::vector<std::string> kinds;
  for (const char* phonetic : {"ka", "kA", "ki", "kha", "ga", "ta", "pa", "kaga", "ka ga", "ga ka"})
    kinds.push_back(GranthaOf(phonetic));
  // Keys that differ only after their first eight units, or in length.
  kinds.insert(kinds.end(), {"abc", "Zeta", "x " + GranthaOf("ma"), "abcdefghXz", "abcdefghYa",
                             "abcdefgh", "abcdefghX", GranthaOf("kakakakaka"), GranthaOf("kakakakakA")});
  // Then all of them after one long beginning: every line's key agrees on
  // its first bytes, and the lines are split on all cores further in.
  for (const std::string& beginning : {std::string(), GranthaOf("kakakakakakakakaka") + " "}) {
    SCOPED_TRACE(beginning);
    std::string few;
    for (const std::string& kind : kinds) few += beginning + kind + "\n";
    WriteFile(Work("few.txt"), few);
    ASSERT_EQ(Run("tvlsort", {"few.txt", "few-sorted.txt", "ascending", "unicode"}), 0) << m_errors;
    std::map<std::string, std::size_t> rank;
    std::istringstream fewSorted(ReadFile(Work("few-sorted.txt")));
    for (std::string line; std::getline(fewSorted, line);) rank[line] = rank.size();
    ASSERT_EQ(rank.size(), kinds.size());

    // A CR at a line's end is no part of its key, so "ka\r" and "ka" are equal.
    struct Line {
      std::string kind, text;
    };
    std::vector<Line> lines;
    std::string text;
    for (std::size_t i = 0, k = 1; i < 100000; ++i, k = k * 48271 % 2147483647) {
      const std::string kind = beginning + kinds[k % kinds.size()];
      lines.push_back({kind, kind + (k % 3 == 0 ? "\r" : "")});
      text += lines.back().text + "\n";
    }
    WriteFile(Work("in.txt"), text);
    for (const bool ascending : {true, false}) {
      std::vector<Line> expected = lines;
      std::stable_sort(expected.begin(), expected.end(), [&](const Line& a, const Line& b) {
        return ascending ? rank[a.kind] < rank[b.kind] : rank[a.kind] > rank[b.kind];
      });
      std::string joined;
      for (const Line& line : expected) joined += line.text + "\n";
      ASSERT_EQ(Run("tvlsort", {"in.txt", "out.txt", ascending ? "ascending" : "descending", "unicode"}), 0)
          << m_errors;
      EXPECT_TRUE(ReadFile(Work("out.txt")) == joined) << (ascending ? "ascending" : "descending");
    }
  }
}

TEST_F(Programs, SortWritesTheScriptTextIn8BitIso15919) {
  const std::string ga = GranthaOf("gA"), ka = GranthaOf("kaH");
  WriteFile(Work("in.txt"), ga + " title\r\n" + ka + "\n");
  ASSERT_EQ(Run("tvlsort", {"in.txt", "out.txt", "ascending", "ansi"}), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.txt")),
            GranthaBytesOf(ka, "ISO15919_ANSI") + "\n" + GranthaBytesOf(ga, "ISO15919_ANSI") + " title\r\n");
}

TEST_F(Programs, SortKeepsEmptyLinesAndEqualKeysInTheirOrderBothWays) {
  // Empty lines (a lone CR is one) have the lowest key; a CR is no part of
  // a key; Latin before the Grantha letters' keys; a last line without LF
  // is written with one.
  const std::string ka = GranthaOf("ka");
  WriteFile(Work("in.txt"), "b\n\na\r\n\r\n" + ka + "\na\n\nc");
  ASSERT_EQ(Run("tvlsort", {"in.txt", "up.txt", "ascending", "unicode"}), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("up.txt")), "\n\r\n\na\r\na\nb\nc\n" + ka + "\n");
  ASSERT_EQ(Run("tvlsort", {"in.txt", "down.txt", "descending", "unicode"}), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("down.txt")), ka + "\nc\nb\na\r\na\n\n\r\n\n");
  WriteFile(Work("empty.txt"), "");
  ASSERT_EQ(Run("tvlsort", {"empty.txt", "none.txt", "ascending", "unicode"}), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("none.txt")), "");
}

// Lines of every kind the keys know: Grantha words, digits and dandas
// whose script comes from the text around them, Latin, other scripts,
// empty lines and CRs.
std::string MixedLines(std::size_t count) {
  std::vector<std::string> words;
  for (const char* phonetic : {"ka", "kA", "ki", "kha", "ga", "ta", "pa", "kaga", "ma", "1", "|", "||"})
    words.push_back(GranthaOf(phonetic));
  words.insert(words.end(), {"abc", "Zeta", "", "\xEF\xBC\xA1", "\xF0\x9F\x98\x80", "\xE0\xAF\xA7"});
  std::string text;
  for (std::size_t i = 0, k = 1; i < count; ++i) {
    for (std::size_t n = 0; n <= k % 4; ++n, k = k * 48271 % 2147483647)
      text += (n ? " " : "") + words[k % words.size()];
    text += k % 7 == 0 ? "\r\n" : "\n";
  }
  return text;
}

TEST_F(Programs, SortedRunsMergedGiveTheInMemoryOrderEvenUnderATinyBudget) {
  // 16 KiB of memory: parts of a key batch each, thousands of runs, merged
  // two at a time, level after level, in files no name points to.
  WriteFile(Work("in.txt"), MixedLines(60000));
  for (const auto& [direction, outType] : {std::pair{"ascending", "unicode"}, {"descending", "ansi"}}) {
    m_environment.clear();
    ASSERT_EQ(Run("tvlsort", {"in.txt", "memory.txt", direction, outType}), 0) << m_errors;
    m_environment = "TVL_SORT_MEMORY=16K";
    ASSERT_EQ(Run("tvlsort", {"in.txt", "runs.txt", direction, outType}), 0) << m_errors;
    EXPECT_TRUE(ReadFile(Work("memory.txt")) == ReadFile(Work("runs.txt"))) << direction;
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(m_root / "work")) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"in.txt", "memory.txt", "runs.txt"}));
}

TEST_F(Programs, SortOutOfMemoryIsItsOwnExitCodeAndLeavesTheOutputAlone) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit a limit of address space";
#endif
  const std::string lines = MixedLines(20000);
  std::string text;
  while (text.size() < (20 << 20)) text += lines;
  WriteFile(Work("in.txt"), text);
  WriteFile(Work("out.txt"), "old\n");
  // A budget larger than the address space allowed: memory runs out.
  m_shellBefore = "ulimit -v 60000 && ";
  m_environment = "TVL_SORT_MEMORY=4G";
  EXPECT_EQ(Run("tvlsort", {"in.txt", "out.txt", "ascending", "unicode"}), TVL_UTIL_OUT_OF_MEMORY);
  EXPECT_NE(m_errors.find("not enough memory to sort 'in.txt'"), std::string::npos) << m_errors;
  EXPECT_EQ(m_errors.find("bad_alloc"), std::string::npos) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.txt")), "old\n");
  // The budget of its own fits the limit: the text goes through runs.
  m_environment.clear();
  ASSERT_EQ(Run("tvlsort", {"in.txt", "limited.txt", "ascending", "unicode"}), 0) << m_errors;
  m_shellBefore.clear();
  ASSERT_EQ(Run("tvlsort", {"in.txt", "free.txt", "ascending", "unicode"}), 0) << m_errors;
  EXPECT_TRUE(ReadFile(Work("limited.txt")) == ReadFile(Work("free.txt")));
}

TEST_F(Programs, ALineLongerThanThePluginConvertsIsNamedAsSuch) {
  // The plugin sizes its output in 32 bits: about 107 million units of
  // input at most. Blanks join the Grantha run they stand in.
  const std::string ka = GranthaOf("ka");
  WriteFile(Work("in.txt"), "a\n" + ka + std::string(108 << 20, ' ') + ka + "\n");
  WriteFile(Work("out.txt"), "old\n");
  EXPECT_EQ(Run("tvlsort", {"in.txt", "out.txt", "ascending", "unicode"}), TVL_UTIL_CONVERSION_FAILED);
  EXPECT_NE(m_errors.find("line 2 is too long to sort"), std::string::npos) << m_errors;
  EXPECT_NE(m_errors.find("more than the Grantha plugin converts at once"), std::string::npos) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.txt")), "old\n");
}

TEST_F(Programs, AStretchTooLongToConvertIsNamedWithItsSize) {
  // No blank and no line end in 108 MiB: more than a plugin takes at once.
  std::string text;
  text.reserve(108 << 20);
  while (text.size() < (108 << 20)) text += "ka";
  WriteFile(Work("in.txt"), text);
  WriteFile(Work("out.txt"), "old\n");
  EXPECT_EQ(Convert("in.txt", "out.txt", "Grantha", "UNICODE", "false"), TVL_UTIL_CONVERSION_FAILED);
  EXPECT_NE(m_errors.find("a stretch of " + std::to_string(text.size()) +
                          " bytes without a blank or a line break is too long to convert: the "
                          "Grantha plugin converts at most about 107 million at once"),
            std::string::npos)
      << m_errors;
  EXPECT_EQ(ReadFile(Work("out.txt")), "old\n");
}

// The offset in the input of a program started by Start once it has the
// input open; nothing when it ends first.
std::optional<long long> OffsetInInput(int processId, const fs::path& input) {
  const fs::path process = fs::path("/proc") / std::to_string(processId);
  const fs::path wanted = fs::canonical(input);
  for (int look = 0; look < 100000; ++look) {
    std::error_code error;
    for (const auto& fd : fs::directory_iterator(process / "fd", error)) {
      std::error_code gone;
      if (fs::read_symlink(fd.path(), gone) != wanted) continue;
      std::ifstream info(process / "fdinfo" / fd.path().filename());
      for (std::string field; info >> field;)
        if (field == "pos:" && info >> field) return std::stoll(field);
    }
    if (error || !fs::exists(process / "fd")) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return std::nullopt;
}

TEST_F(Programs, AnInputCutShortWhileItIsSortedIsReportedAndTheOutputKept) {
  std::string text;
  const std::string lines = MixedLines(50000);
  while (text.size() < (24 << 20)) text += lines;
  WriteFile(Work("in.txt"), text);
  WriteFile(Work("out.txt"), "old\n");
  // Sorted in runs of a few KiB at a time, the file is read for seconds;
  // it is cut inside a character a little past where the reading is.
  m_environment = "TVL_SORT_MEMORY=64K";
  int child = Start("tvlsort", {"in.txt", "out.txt", "ascending", "unicode"});
  std::optional<long long> offset;
  while ((offset = OffsetInInput(child, Work("in.txt"))) && *offset == 0) {
  }
  ASSERT_TRUE(offset) << "the sort ended before it read";
  ASSERT_LT(*offset, static_cast<long long>(text.size() / 2));
  std::size_t cut = static_cast<std::size_t>(*offset) + (256 << 10);
  while (static_cast<unsigned char>(text[cut - 1]) < 0xC0) ++cut;
  fs::resize_file(Work("in.txt"), cut);
  EXPECT_EQ(Wait(child), TVL_UTIL_UNREADABLE_INPUT) << m_errors;
  EXPECT_EQ(m_errors, "tvlsort: 'in.txt' changed while it was read; the output is left as it was\n");
  EXPECT_EQ(ReadFile(Work("out.txt")), "old\n");

  // In memory the file is read whole before it is sorted: cut short after
  // that, it ends with the text as it was read (or, cut while it is read,
  // with the report), never with a signal.
  WriteFile(Work("in.txt"), text);
  m_environment.clear();
  ASSERT_EQ(Run("tvlsort", {"in.txt", "whole.txt", "ascending", "unicode"}), 0) << m_errors;
  child = Start("tvlsort", {"in.txt", "out.txt", "ascending", "unicode"});
  const bool opened = OffsetInInput(child, Work("in.txt")).has_value();
  fs::resize_file(Work("in.txt"), text.size() / 2);
  const int code = Wait(child);
  ASSERT_TRUE(code == 0 || code == TVL_UTIL_UNREADABLE_INPUT) << code << m_errors << opened;
  EXPECT_TRUE(ReadFile(Work("out.txt")) == (code == 0 ? ReadFile(Work("whole.txt")) : "old\n"));
}

TEST_F(Programs, SortedRunsGoToTheTemporaryFolderAndAFailureNamesIt) {
  WriteFile(Work("in.txt"), MixedLines(60000));
  WriteFile(Work("out.txt"), "old\n");
  const std::string missing = (m_root / "no-such-folder").string();
  m_shellBefore = "TMPDIR=" + Quoted(missing) + " && export TMPDIR && ";
  m_environment = "TVL_SORT_MEMORY=16K";
  EXPECT_EQ(Run("tvlsort", {"in.txt", "out.txt", "ascending", "unicode"}), TVL_UTIL_UNWRITABLE_OUTPUT);
  EXPECT_NE(m_errors.find("cannot write the sort's temporary runs in '" + missing + "' (TMPDIR)"),
            std::string::npos)
      << m_errors;
  EXPECT_EQ(ReadFile(Work("out.txt")), "old\n");
}

TEST_F(Programs, ASortMemoryThatIsNoSizeIsNamedInAWarning) {
  WriteFile(Work("in.txt"), MixedLines(3000));
  ASSERT_EQ(Run("tvlsort", {"in.txt", "plain.txt", "ascending", "unicode"}), 0) << m_errors;
  for (const std::string value : {"16MB", "1.5G", "abc", "", "-5", "0"}) {
    m_environment = "TVL_SORT_MEMORY=" + value;
    ASSERT_EQ(Run("tvlsort", {"in.txt", "out.txt", "ascending", "unicode"}), 0) << m_errors;
    EXPECT_EQ(m_errors.rfind("tvlsort: warning: TVL_SORT_MEMORY=" + value + " is not a size", 0), 0u)
        << m_errors;
    EXPECT_NE(m_errors.find("; the sort uses its own budget of "), std::string::npos) << m_errors;
    EXPECT_EQ(m_errors.substr(m_errors.size() - 5), " MiB\n") << m_errors;
    EXPECT_TRUE(ReadFile(Work("out.txt")) == ReadFile(Work("plain.txt"))) << value;
  }
  for (const std::string value : {"16K", "64m", "1G", "100000"}) {
    m_environment = "TVL_SORT_MEMORY=" + value;
    ASSERT_EQ(Run("tvlsort", {"in.txt", "out.txt", "ascending", "unicode"}), 0) << m_errors;
    EXPECT_EQ(m_errors, "") << value;
  }
}

TEST_F(Programs, AReaderThatQuitsEndsTheProgramWithSigpipe) {
  // Far more than a pipe holds, so the writing meets the closed pipe.
  std::string text;
  while (text.size() < (8 << 20)) text += Sample();
  WriteFile(Work("in.txt"), text);
  for (const std::string& program :
       {std::string("tvlsort in.txt /dev/stdout ascending unicode"),
        std::string("tvldc in.txt /dev/stdout Grantha UNICODE false")}) {
    Shell("{ " + program + "; echo $? >code.txt; } | head -c 1 >/dev/null");
    EXPECT_EQ(ReadFile(Work("code.txt")), "141\n") << program << m_errors;
  }
}

TEST_F(Programs, AKilledSortLeavesNoRunsBehind) {
  WriteFile(Work("in.txt"), MixedLines(200000));
  // Killed while it writes runs; only the output's own temporary file may
  // stay after a SIGKILL.
  const std::string command = "cd " + Quoted((m_root / "work").string()) + " && (env TVL_SORT_MEMORY=64K HOME=" +
                              Quoted((m_root / "home").string()) + " " +
                              Quoted(std::string(TVL_PROGRAM_DIR) + "/tvlsort") +
                              " in.txt out.txt ascending unicode & pid=$!; sleep 0.3; kill -KILL $pid; wait $pid) 2>/dev/null";
  platform::RunShellCommand(command);
  for (const auto& entry : fs::directory_iterator(m_root / "work")) {
    const std::string name = entry.path().filename();
    if (name.rfind(".tvl", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp") {
      fs::remove(entry.path());
      continue;
    }
    EXPECT_TRUE(name == "in.txt" || name == "out.txt") << name;
  }
}

TEST_F(Programs, TuluTextFromPhoneticAndFromGrantha) {
  WriteFile(Work("phonetic.txt"), "kaTa gA\n");
  ASSERT_EQ(Convert("phonetic.txt", "tulu.txt", "Tulu", "UNICODE", "false"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("tulu.txt")), TuluOf("kaTa gA\n"));
  EXPECT_EQ(TuluOf("ka").substr(0, 3), "\xF0\x91\x8E");  // the Tulu block, U+11380 on
  WriteFile(Work("grantha.txt"), GranthaOf("kaTa gA\n"));
  ASSERT_EQ(Convert("grantha.txt", "tulu2.txt", "tulu", "UNICODE", "false"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("tulu2.txt")), TuluOf("kaTa gA\n"));
}

TEST_F(Programs, SortKeepsEqualLinesInTheirOrderAndSortsOtherTextByCodePoints) {
  WriteFile(Work("in.txt"), "b\r\nB\n\xEF\xBC\xA1\na\n\xF0\x9F\x98\x80\nb\n");
  ASSERT_EQ(Run("tvlsort", {"in.txt", "out.txt", "ascending", "unicode"}), 0) << m_errors;
  // U+1F600 after U+FF21, although its UTF-16 units come first.
  EXPECT_EQ(ReadFile(Work("out.txt")), "B\na\nb\r\nb\n\xEF\xBC\xA1\n\xF0\x9F\x98\x80\n");
}

// The programs' argument texts through the real programs: what each text
// selects shows in the output file.
TEST_F(Programs, ArgumentTextsSelectWhatTheirTableSays) {
  struct Case {
    const char* program;
    std::string input;
    std::vector<std::string> args;  // after InFile and OutFile
    std::string output;
  };
  const std::string keem = kGranthaKeem + "\n";
  const std::string keemAndKa = kGranthaKeem + "\n" + kGranthaKa + "\n";
  const std::string mixed = "Title: " + kGranthaKeem + " " + kTuluKaa + "\n";
  const std::string ansi = "k\xA3\xAF\n";          // 8-bit ISO 15919: ē 163, ṁ 175
  const std::string iso = "k\xC4\x93\xE1\xB9\x81\n";  // kēṁ
  const std::string iast = "ke\xE1\xB9\x83\n";      // keṃ
  const Case cases[] = {
      // tvldc OutType; anything else is 8-bit ISO 15919.
      {"tvldc", keem, {"Grantha", "UNICODE", "true"}, keem},
      {"tvldc", keem, {"Grantha", "unicode", "true"}, keem},
      {"tvldc", keem, {"Grantha", "ANSI", "true"}, ansi},
      {"tvldc", keem, {"Grantha", "Ansi", "true"}, ansi},
      {"tvldc", keem, {"Grantha", "TAVILO", "true"}, "kEM\n"},
      {"tvldc", keem, {"Grantha", "tavilo", "true"}, "kEM\n"},
      {"tvldc", keem, {"Grantha", "ISO15919", "true"}, iso},
      {"tvldc", keem, {"Grantha", "Iso15919", "true"}, iso},
      {"tvldc", keem, {"Grantha", "IAST", "true"}, iast},
      {"tvldc", keem, {"Grantha", "iast", "true"}, iast},
      {"tvldc", keem, {"Grantha", "ascii", "true"}, ansi},
      {"tvldc", keem, {"Grantha", "BRAILLE", "true"}, ansi},
      {"tvldc", keem, {"Grantha", "", "true"}, ansi},
      // tvldc RetainLatin: "false" in any case and "0" read Latin text as
      // phonetic; every other text keeps it.
      {"tvldc", "ka\n", {"Grantha", "UNICODE", "false"}, kGranthaKa + "\n"},
      {"tvldc", "ka\n", {"Grantha", "UNICODE", "FALSE"}, kGranthaKa + "\n"},
      {"tvldc", "ka\n", {"Grantha", "UNICODE", "0"}, kGranthaKa + "\n"},
      {"tvldc", "ka\n", {"Grantha", "UNICODE", "00"}, "ka\n"},
      {"tvldc", "ka\n", {"Grantha", "UNICODE", "0x"}, "ka\n"},
      {"tvldc", "ka\n", {"Grantha", "UNICODE", "no"}, "ka\n"},
      {"tvldc", "ka\n", {"Grantha", "UNICODE", ""}, "ka\n"},
      {"tvldc", "ka\n", {"Grantha", "UNICODE", "true"}, "ka\n"},
      // tvlsort Direction: "descending" in any case; anything else ascends.
      {"tvlsort", keemAndKa, {"descending", "unicode"}, keemAndKa},
      {"tvlsort", keemAndKa, {"Descending", "unicode"}, keemAndKa},
      {"tvlsort", keemAndKa, {"DESCENDING", "unicode"}, keemAndKa},
      {"tvlsort", keemAndKa, {"ascending", "unicode"}, kGranthaKa + "\n" + keem},
      {"tvlsort", keemAndKa, {"desc", "unicode"}, kGranthaKa + "\n" + keem},
      {"tvlsort", keemAndKa, {"", "unicode"}, kGranthaKa + "\n" + keem},
      // tvlsort OutType: "ansi" in any case writes 8-bit ISO 15919.
      {"tvlsort", keemAndKa, {"descending", "ansi"}, ansi + "ka\n"},
      {"tvlsort", keemAndKa, {"descending", "ANSI"}, ansi + "ka\n"},
      {"tvlsort", keemAndKa, {"descending", "iso15919"}, keemAndKa},
      {"tvlsort", keemAndKa, {"descending", ""}, keemAndKa},
      // Grantha, Tulu and Latin in one document: each script's text goes to
      // the script asked for, the Latin text stays.
      {"tvldc", mixed, {"Grantha", "UNICODE", "true"}, "Title: " + kGranthaKeem + " " + kGranthaKaa + "\n"},
      {"tvldc", mixed, {"Tulu", "UNICODE", "true"}, "Title: " + kTuluKeem + " " + kTuluKaa + "\n"},
      {"tvldc", mixed, {"Grantha", "ISO15919", "true"}, "Title: k\xC4\x93\xE1\xB9\x81 k\xC4\x81\n"},
      {"tvldc", mixed, {"tulu", "TAVILO", "1"}, "Title: kEM kA\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"in.txt", "out.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(std::string(c.program) + " " + testing::PrintToString(c.args));
    WriteFile(Work("in.txt"), c.input);
    ASSERT_EQ(Run(c.program, args), 0) << m_errors;
    EXPECT_EQ(ReadFile(Work("out.txt")), c.output);
  }
}

TEST_F(Programs, IastOfSanskrit) {
  WriteFile(Work("in.txt"), "saMsk~rutam | k~ruShNaH\n");
  ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "IAST", "false"), 0) << m_errors;
  // IAST writes the anusvara with a dot below where ISO 15919 has one above.
  EXPECT_EQ(ReadFile(Work("out.txt")), "saṃskṛtam | kṛṣṇaḥ\n");
}

// Text that a plugin converts in one call, through the Unicode reader.
std::string UnicodeThrough(test::PluginHost& plugin, const std::string& utf8) {
  return Utf16ToUtf8(plugin.Convert<char16_t>(Utf8ToUtf16(utf8), "UNICODE", "UNICODE").text);
}

// Long stretches without a blank, tab or line end are never cut: a cut
// inside one splits a spelling (k|ha) or a syllable.
TEST_F(Programs, StretchesWithoutABlankConvertAsTheyDoWhole) {
  struct Case {
    const char* name;
    std::string (*make)(const std::string& phonetic);
    const char* script;
    test::PluginHost& (*plugin)();
  };
  const Case cases[] = {
      {"phonetic", [](const std::string& p) { return p; }, "Grantha", Grantha},
      {"Grantha", GranthaOf, "Grantha", Grantha},
      {"Tulu", TuluOf, "Tulu", Tulu},
  };
  for (const std::size_t size : {std::size_t{300} * 1024, std::size_t{3} * 1024 * 1024}) {
    std::string phonetic;
    // The ten spellings differ in length, so that the stretch's syllables
    // fall on every byte offset of the service's pieces.
    for (int i = 0; phonetic.size() < size; ++i)
      phonetic += i % 2 ? "dharmakShEtrE" : "kurukShEtrEkhaH";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size));
      const std::string text = c.make(phonetic) + "\n" + c.make("kha") + "\n";
      WriteFile(Work("in.txt"), text);
      ASSERT_EQ(Convert("in.txt", "out.txt", c.script, "UNICODE", "false"), 0) << m_errors;
      const std::string expected = std::string(c.name) == "phonetic"
                                       ? ScriptOf(c.plugin(), text)
                                       : UnicodeThrough(c.plugin(), text);
      EXPECT_TRUE(ReadFile(Work("out.txt")) == expected);
    }
  }
}

// tvlbrl reads its input as tvldc does: its one line is the plugin's Braille
// of the whole stretch, indented as the layout's default indents it.
TEST_F(Programs, BrailleOfAStretchWithoutABlank) {
  std::string phonetic;
  for (int i = 0; phonetic.size() < 300 * 1024; ++i)
    phonetic += i % 2 ? "dharmakShEtrE" : "kurukShEtrEkhaH";
  // Each start moves the syllables against the service's pieces.
  for (const char* start : {"", "a", "i", "ka"}) {
    SCOPED_TRACE(start);
    const std::u16string grantha = Utf8ToUtf16(GranthaOf(start + phonetic));
    WriteFile(Work("in.txt"), Utf16ToUtf8(grantha));
    ASSERT_EQ(Run("tvlbrl", {"in.txt", "out.txt"}), 0) << m_errors;
    EXPECT_TRUE(ReadFile(Work("out.txt")) ==
                "  " + Grantha().Convert<char>(grantha, "UNICODE", "BRAILLE").text);
  }
}

// Other scripts' digits are kept as they are; the digits a plugin reads
// are read with its text.
TEST_F(Programs, DigitsOfOtherScriptsPassThrough) {
  const std::string ka = GranthaOf("ka"), tuluKa = TuluOf("ka");
  const std::string devanagari12 = "\xE0\xA5\xA7\xE0\xA5\xA8";  // U+0967 U+0968
  const std::string kannada12 = "\xE0\xB3\xA7\xE0\xB3\xA8";     // U+0CE7 U+0CE8
  const std::string tamil12 = "\xE0\xAF\xA7\xE0\xAF\xA8";       // U+0BE7 U+0BE8
  struct Case {
    std::string in, script, out;
  };
  const Case cases[] = {
      // Grantha text with Devanagari and Kannada digits: kept, with or without blanks.
      {ka + " " + devanagari12 + "\n", "none", ka + " " + devanagari12 + "\n"},
      {ka + devanagari12 + "\n" + ka, "Grantha", ka + devanagari12 + "\n" + ka},
      {ka + " " + kannada12 + "\n", "none", ka + " " + kannada12 + "\n"},
      {ka + " " + kannada12 + "\n", "Tulu", tuluKa + " " + kannada12 + "\n"},
      // Tulu text with Tamil digits: kept.
      {tuluKa + " " + tamil12 + "\n", "none", tuluKa + " " + tamil12 + "\n"},
      {tuluKa + tamil12 + "\n", "Grantha", ka + tamil12 + "\n"},
      {tuluKa + " " + tamil12 + "\n", "Tulu", tuluKa + " " + tamil12 + "\n"},
      // The digits each plugin reads: Grantha's Tamil ones, Tulu's Kannada ones.
      {ka + " " + tamil12 + "\n", "Tulu", tuluKa + " " + kannada12 + "\n"},
      {tuluKa + " " + kannada12 + "\n", "Grantha", ka + " " + tamil12 + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in + " to " + c.script);
    WriteFile(Work("in.txt"), c.in);
    ASSERT_EQ(Convert("in.txt", "out.txt", c.script, "UNICODE", "true"), 0) << m_errors;
    EXPECT_EQ(ReadFile(Work("out.txt")), c.out);
  }
}

// On a terminal the wait notice stands on standard error's line until the
// first message, which clears the line before it starts.
TEST_F(Programs, TheWaitNoticeIsClearedBeforeAMessage) {
  const std::string command = "cd " + Quoted((m_root / "work").string()) + " && env HOME=" +
                              Quoted((m_root / "home").string()) + " XDG_CONFIG_HOME=" +
                              Quoted((m_root / "config").string()) + " XDG_DATA_HOME=" +
                              Quoted((m_root / "data").string()) + " TMPDIR=" +
                              Quoted((m_root / "tmp").string()) + " " + TVL_PROGRAM_DIR +
                              "/tvldc missing.txt out.txt Grantha UNICODE false";
  // script(1) runs the program on a terminal of its own and writes what it shows.
  platform::RunShellCommand("script -qec " + Quoted(command) + " /dev/null > " +
                            Quoted((m_root / "terminal.txt").string()));
  const std::string shown = ReadFile(m_root / "terminal.txt");
  const std::size_t notice = shown.find("Please wait");
  const std::size_t message = shown.find("tvldc: cannot read 'missing.txt'");
  ASSERT_NE(notice, std::string::npos) << shown;
  ASSERT_NE(message, std::string::npos) << shown;
  EXPECT_EQ(shown.substr(notice + 11, message - notice - 11), "\r\033[K") << shown;
}

// No program writes anything to the log about rich-edit controls.
TEST_F(Programs, RunsLeaveNoLogEntries) {
  WriteFile(Work("in.txt"), "ka\n");
  ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "UNICODE", "false"), 0) << m_errors;
  ASSERT_EQ(Run("tvlsort", {"in.txt", "out.txt", "ascending", "unicode"}), 0) << m_errors;
  ASSERT_EQ(Run("tvlbrl", {"in.txt", "out.txt"}), 0) << m_errors;
  for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
    if (!entry.is_regular_file()) continue;
    const std::string text = ReadFile(entry.path());
    EXPECT_EQ(text.find("ich edit"), std::string::npos) << entry.path();
    EXPECT_EQ(text.find("RichEdit"), std::string::npos) << entry.path();
  }
}

// What a plugin makes of ISO 15919 text, as UTF-8 script text.
std::string ScriptOfIso(test::PluginHost& plugin, const std::string& iso) {
  return Utf16ToUtf8(plugin.Convert<char16_t>(Utf8ToUtf16(iso), "ISO15919", "UNICODE").text);
}

// The sample written as IAST or ISO 15919 by tvldc reads back to the script
// text of the sample itself.
TEST_F(Programs, TheSampleInIastAndIsoReadsBackToItsScriptText) {
  WriteFile(Work("sample.txt"), Sample());
  for (const char* script : {"Grantha", "Tulu"}) {
    ASSERT_EQ(Convert("sample.txt", "script.txt", script, "UNICODE", "false"), 0) << m_errors;
    for (const char* notation : {"IAST", "ISO15919"}) {
      SCOPED_TRACE(std::string(script) + " " + notation);
      ASSERT_EQ(Convert("sample.txt", "latin.txt", script, notation, "false"), 0) << m_errors;
      ASSERT_EQ(Convert("latin.txt", "back.txt", script, "UNICODE", "false"), 0) << m_errors;
      EXPECT_EQ(ReadFile(Work("back.txt")), ReadFile(Work("script.txt")));
      EXPECT_EQ(m_errors, "");
    }
  }
}

// IAST text converts as its phonetic twin does; IAST's own letters as
// their ISO 15919 forms.
TEST_F(Programs, IastDocumentsConvertAsTheirPhoneticTwins) {
  struct Case {
    std::string iast, twin;
    bool twinIsIso;
  };
  const Case cases[] = {
      {"dharmakṣetre kurukṣetre māmakāḥ pāṇḍavāś caiva kṛṣṇaḥ saṃyaḥ\n",
       "dharmakShetre kurukShetre mAmakAH pANDavAS caiva k~ruShNaH saMyaH\n", false},
      // Capitals, and the dot below written apart from its letter.
      {"Kṛṣṇa Saṃjaya kr\u0323ta\n", "k~ruShNa saMjaya k~ruta\n", false},
      {"ṝ ḷ ḹ ṃ e o deva\n", "r\u0325\u0304 l\u0325 l\u0325\u0304 \u1E41 \u0113 \u014D d\u0113va\n",
       true},
  };
  for (const char* script : {"Grantha", "Tulu"}) {
    test::PluginHost& plugin = std::string(script) == "Tulu" ? Tulu() : Grantha();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(script) + ": " + c.iast);
      WriteFile(Work("in.txt"), c.iast);
      ASSERT_EQ(Convert("in.txt", "out.txt", script, "UNICODE", "false"), 0) << m_errors;
      EXPECT_EQ(ReadFile(Work("out.txt")),
                c.twinIsIso ? ScriptOfIso(plugin, c.twin) : ScriptOf(plugin, c.twin));
    }
  }
}

// The notation is chosen once for the whole document: lines without a
// letter of IAST or ISO 15919 are read as the lines with them.
TEST_F(Programs, EveryLineOfADocumentIsReadInOneNotation) {
  const std::string plain = "kShetraM\n";  // the phonetic ṣ and ṃ, or k s h in ISO 15919
  WriteFile(Work("iast.txt"), plain + "kṛṣṇa\n");
  ASSERT_EQ(Convert("iast.txt", "out.txt", "Grantha", "UNICODE", "false"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.txt")), ScriptOfIso(Grantha(), "kshētram\nkr\u0325\u1E63\u1E47a\n"));
  // ISO 15919's own letters: e stays the short e.
  WriteFile(Work("iso.txt"), plain + "kr\u0325ṣṇa\n");
  ASSERT_EQ(Convert("iso.txt", "out.txt", "Tulu", "UNICODE", "false"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.txt")), ScriptOfIso(Tulu(), "kshetram\nkr\u0325\u1E63\u1E47a\n"));
  // Without either, the phonetic notation.
  WriteFile(Work("phonetic.txt"), plain + "k~ruShNa\n");
  ASSERT_EQ(Convert("phonetic.txt", "out.txt", "Grantha", "UNICODE", "false"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.txt")), GranthaOf(plain + "k~ruShNa\n"));
}

std::string LeftOutWarning(const std::string& program, const std::string& count,
                           const std::string& codes) {
  return program + ": warning: " + count + " of the input " +
         (count.rfind("1 ", 0) == 0 ? "has no reading and was" : "have no reading and were") +
         " left out: " + codes + "\n";
}

// What a reader has no reading for is left out of the output, as the
// plugin leaves it out, and counted in one warning; the run succeeds.
TEST_F(Programs, WhatIsLeftOutIsReported) {
  const std::string grantha = GranthaOf("kaH "), tulu = TuluOf("ka ");
  const std::string unassignedGrantha = "\xF0\x91\x8D\xB8";  // U+11378, no letter of the block
  const std::string unassignedTulu = "\xF0\x91\x8E\xB6";     // U+113B6, no letter of the block
  const std::string scriptText = grantha + unassignedGrantha + "\n" + tulu + unassignedTulu +
                                 unassignedGrantha + "\n";
  // Grantha ka with the au length mark, with the combining anusvara, with
  // the pluta; Tulu r-ka with the repha, a danda, ka with the au length
  // mark, with the gemination mark, with the pluta.
  const std::string marksText =
      "\xF0\x91\x8C\x95\xF0\x91\x8D\x97 \xF0\x91\x8C\x95\xF0\x91\x8C\x80 "
      "\xF0\x91\x8C\x95\xF0\x91\x8D\x9D\n"
      "\xF0\x91\x8F\x91\xF0\x91\x8E\x92 \xF0\x91\x8F\x94 \xF0\x91\x8E\x92\xF0\x91\x8F\x89 "
      "\xF0\x91\x8E\x92\xF0\x91\x8F\x92 \xF0\x91\x8E\x92\xF0\x91\x8F\x93\n";
  struct Case {
    std::string program, in;
    std::vector<std::string> args;
    std::string warning;
  };
  const Case cases[] = {
      // Latin letters the phonetic notation has no reading for.
      {"tvldc", "ka \xC3\xA9 ga\n", {"Grantha", "UNICODE", "false"},
       LeftOutWarning("tvldc", "1 character", "U+00E9")},
      // ... nor ISO 15919 (the document is IAST).
      {"tvldc", "māmakāḥ xax wa\n", {"Tulu", "ISO15919", "false"},
       LeftOutWarning("tvldc", "3 characters", "U+0078 U+0077")},
      // Script characters the plugins have no row for.
      {"tvldc", scriptText, {"none", "UNICODE", "true"},
       LeftOutWarning("tvldc", "3 characters", "U+11378 U+113B6")},
      {"tvldc", scriptText, {"Tulu", "ISO15919", "true"},
       LeftOutWarning("tvldc", "3 characters", "U+11378 U+113B6")},
      {"tvlsort", scriptText, {"ascending", "unicode"},
       LeftOutWarning("tvlsort", "3 characters", "U+11378 U+113B6")},
      {"tvlbrl", scriptText, {}, LeftOutWarning("tvlbrl", "3 characters", "U+11378 U+113B6")},
      // Marks other tools write are read; the plutas and the gemination
      // mark stand for nothing the internal code has.
      {"tvldc", marksText, {"none", "UNICODE", "true"},
       LeftOutWarning("tvldc", "3 characters", "U+1135D U+113D2 U+113D3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + ": " + c.in);
    WriteFile(Work("in.txt"), c.in);
    std::vector<std::string> args{"in.txt", "out.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Run(c.program, args), 0);
    EXPECT_EQ(m_errors, c.warning);
  }
  // The output is what the plugin makes of the text as it is.
  WriteFile(Work("in.txt"), "ka \xC3\xA9 ga\n");
  ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "UNICODE", "false"), 0);
  EXPECT_EQ(ReadFile(Work("out.txt")), GranthaOf("ka \xC3\xA9 ga\n"));
  WriteFile(Work("in.txt"), scriptText);
  ASSERT_EQ(Convert("in.txt", "out.txt", "none", "UNICODE", "true"), 0);
  EXPECT_EQ(ReadFile(Work("out.txt")), UnicodeThrough(Grantha(), grantha + unassignedGrantha) +
                                           "\n" + UnicodeThrough(Tulu(), tulu + unassignedTulu) +
                                           UnicodeThrough(Grantha(), unassignedGrantha) + "\n");
}

// The warning names the first few characters left out in the order of the
// document, however many pieces it is converted in, and counts them all.
TEST_F(Programs, TheWarningNamesTheFirstCharactersLeftOut) {
  std::string text = "\xC3\xA9\n";  // U+00E9
  for (int line = 0; text.size() < 2 * 1024 * 1024; ++line)
    text += std::to_string(line) + " saH grAmaM gacCati | k~ruShIvalaH\n";
  // Ten more: the warning shows the first eight that differ.
  for (const char* letter : {"\xC3\xBC", "\xC3\xA9", "\xC3\xB6", "\xC3\xA4", "\xC3\xA8", "\xC3\xA0",
                             "\xC3\xA7", "\xC3\xAB", "\xC3\xAF", "\xC3\xBF"})
    text += std::string(letter) + " ";
  WriteFile(Work("in.txt"), text);
  ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "UNICODE", "false"), 0);
  EXPECT_EQ(m_errors, LeftOutWarning("tvldc", "11 characters",
                                     "U+00E9 U+00FC U+00F6 U+00E4 U+00E8 U+00E0 U+00E7 U+00EB"));
}

// A character a reader reads as nothing in many neighbourhoods is taken to
// be left out wherever it stands; how the text is cut (in pieces on
// several threads, in parts under a small budget) changes no count.
TEST_F(Programs, SortCountsWhatIsLeftOutAsOneLookThroughTheText) {
  std::vector<std::string> words;
  std::istringstream sample(GranthaOf(Sample()));
  for (std::string word; sample >> word;) words.push_back(word);
  ASSERT_GT(words.size(), 100u);
  std::string text;
  for (std::size_t i = 0, k = 1; i < 150000; ++i) {
    for (std::size_t n = 0; n <= k % 4; ++n, k = k * 48271 % 2147483647)
      text += (n ? " " : "") + words[k % words.size()];
    text += i % 97 == 0 ? "\xF0\x91\x8D\x89\n" : "\n";  // U+11349, unassigned
  }
  WriteFile(Work("in.txt"), text);
  ASSERT_EQ(Run("tvlsort", {"in.txt", "memory.txt", "ascending", "unicode"}), 0) << m_errors;
  const std::string inMemory = m_errors;
  EXPECT_NE(inMemory.find("characters of the input have no reading"), std::string::npos) << inMemory;
  m_environment = "TVL_SORT_MEMORY=1M";
  ASSERT_EQ(Run("tvlsort", {"in.txt", "runs.txt", "ascending", "unicode"}), 0) << m_errors;
  EXPECT_EQ(m_errors, inMemory);
}

// Text every reader reads gives no warning: the phonetic spellings of
// several characters ("k~ru"), and the script text the plugins write.
TEST_F(Programs, CompleteTextGivesNoWarning) {
  WriteFile(Work("sample.txt"), Sample() + "RRi RRI LLi LLI ~n .N .a OM\n");
  for (const char* script : {"Grantha", "Tulu"}) {
    SCOPED_TRACE(script);
    ASSERT_EQ(Convert("sample.txt", "script.txt", script, "UNICODE", "false"), 0);
    EXPECT_EQ(m_errors, "");
    ASSERT_EQ(Convert("sample.txt", "iast.txt", script, "IAST", "false"), 0);
    // IAST has no letter for ṟ (RR): its IAST text writes ISO 15919's, so
    // it is read as ISO 15919, which is said; nothing is left out.
    ASSERT_EQ(Convert("iast.txt", "back.txt", script, "UNICODE", "false"), 0);
    EXPECT_EQ(m_errors.rfind("tvldc: warning: the Latin text is read as ISO 15919 for its ṟ", 0), 0u)
        << m_errors;
    EXPECT_EQ(m_errors.find("left out"), std::string::npos) << m_errors;
    ASSERT_EQ(Run("tvlsort", {"script.txt", "sorted.txt", "ascending", "ansi"}), 0);
    EXPECT_EQ(m_errors, "");
    ASSERT_EQ(Run("tvlbrl", {"script.txt", "braille.txt"}), 0);
    EXPECT_EQ(m_errors, "");
  }
}

// A Latin run's characters that its notation does not read pass as they
// are, as other scripts' digits do, and the Latin text around them is read
// as it is alone; what the notation reads (ISO 15919's curly quotes) goes
// to its reader.
TEST_F(Programs, WhatTheNotationDoesNotReadPassesUnchanged) {
  const std::string kept[] = {
      "\u2014",                      // em dash
      "\u2018", "\u201C\u201D",      // curly quotes, which the phonetic notation does not read
      "\u0395\u03BB\u03BB\u03AC\u03C2",  // Greek
      "\u6F22\u5B57",                // CJK
      "\U0001F600",                  // emoji
      "\u20AC", "\u00A9", "\u00D7",   // euro, copyright, multiplication signs
      "\u00A0", "\u2003", "\u3000",   // no-break, em and ideographic spaces
      "\u02BC",                      // modifier letter apostrophe
  };
  // Latin text of each notation around them, with blanks and without.
  struct Notation {
    const char* name;
    std::string first, between[2];
    bool iso;  // read as ISO 15919, else phonetic
  };
  const Notation notations[] = {
      {"phonetic", "saH", {" ka ", "gA"}, false},
      {"ISO 15919", "k\u014D", {" ka ", "ga"}, true},
      {"IAST", "k\u0101", {" ka ", "ga\u1E25"}, true},  // IAST's ā and ḥ read as ISO 15919's
  };
  for (const char* script : {"Grantha", "Tulu"}) {
    test::PluginHost& plugin = std::string(script) == "Tulu" ? Tulu() : Grantha();
    for (const Notation& n : notations) {
      SCOPED_TRACE(std::string(script) + " " + n.name);
      const auto read = [&](const std::string& latin) {
        return n.iso ? ScriptOfIso(plugin, latin) : ScriptOf(plugin, latin);
      };
      std::string in = n.first, expected = read(n.first);
      for (std::size_t i = 0; i < std::size(kept); ++i) {
        const std::string& latin = n.between[i % 2];
        in += kept[i] + latin;
        expected += kept[i] + read(latin);
      }
      WriteFile(Work("in.txt"), in + "\n");
      ASSERT_EQ(Convert("in.txt", "out.txt", script, "UNICODE", "false"), 0) << m_errors;
      EXPECT_EQ(ReadFile(Work("out.txt")), expected + read("\n"));
      EXPECT_EQ(m_errors, "");
    }
  }
  // ISO 15919 reads the curly quotes (the closing one also as the
  // avagraha) and the en dash: they go to its reader with the text.
  const std::string quoted = "\u2018k\u014D\u2019 \u201Cs\u014D\u2019ham\u201D \u2013 ga\n";
  WriteFile(Work("in.txt"), quoted);
  ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "UNICODE", "false"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.txt")), ScriptOfIso(Grantha(), quoted));
  EXPECT_EQ(m_errors, "");
  // The text users reported, written as ISO 15919: all of it stays.
  const std::string mixed =
      "ka \u2014 \u201C\u0395\u03BB\u03BB\u03AC\u03C2\u201D \u6F22\u5B57 \U0001F600 \u20AC5 "
      "\u00A9 ka\u00A0ka\n";
  WriteFile(Work("in.txt"), mixed);
  ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "ISO15919", "false"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.txt")), mixed);
  EXPECT_EQ(m_errors, "");
}

// Text in Unicode's decomposed form (a letter and its combining marks)
// reads as the composed letters: the same output, and nothing is counted as
// left out; a mark that makes no letter the notation has still is.
TEST_F(Programs, DecomposedLatinTextReadsAsComposed) {
  struct Case {
    const char* notation;
    std::string composed, decomposed;  // NFC and NFD, as Unicode's decompositions give them
  };
  const Case cases[] = {
      {"ISO 15919",
       "r\u0101m\u014D k\u0113\u015Bava \u0109a \u0121a \u1E8Fa \u1E49a \u1E5Fa \u1E3Ba \u1E41 "
       "\u1E47a \u00F1a \u1E45a \u1E6Da \u1E0Da \u1E25 \u1E35a r\u0325 l\u0325\u0304 \u014Cm\n",
       "ra\u0304mo\u0304 ke\u0304s\u0301ava c\u0302a g\u0307a y\u0307a n\u0331a r\u0331a l\u0331a "
       "m\u0307 n\u0323a n\u0303a n\u0307a t\u0323a d\u0323a h\u0323 k\u0331a r\u0325 l\u0325\u0304 "
       "O\u0304m\n"},
      {"IAST",
       "k\u1E5B\u1E63\u1E47a \u1E5D \u1E37 \u1E39 sa\u1E43jaya dharmak\u1E63etre m\u0101mak\u0101\u1E25 "
       "p\u0101\u1E47\u1E0Dav\u0101\u015B \u1E5A\u1E63i\n",
       "kr\u0323s\u0323n\u0323a r\u0323\u0304 l\u0323 l\u0323\u0304 sam\u0323jaya dharmaks\u0323etre "
       "ma\u0304maka\u0304h\u0323 pa\u0304n\u0323d\u0323ava\u0304s\u0301 R\u0323s\u0323i\n"},
  };
  for (const char* script : {"Grantha", "Tulu"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(script) + " " + c.notation);
      WriteFile(Work("composed.txt"), c.composed);
      ASSERT_EQ(Convert("composed.txt", "composed-out.txt", script, "UNICODE", "false"), 0);
      EXPECT_EQ(m_errors, "");
      WriteFile(Work("decomposed.txt"), c.decomposed);
      ASSERT_EQ(Convert("decomposed.txt", "decomposed-out.txt", script, "UNICODE", "false"), 0);
      EXPECT_EQ(m_errors, "");
      EXPECT_EQ(ReadFile(Work("decomposed-out.txt")), ReadFile(Work("composed-out.txt")));
    }
  }
  // k with a macron is no letter of ISO 15919: its macron is left out.
  WriteFile(Work("in.txt"), "k\u014D k\u0304a\n");
  ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "UNICODE", "false"), 0);
  EXPECT_EQ(m_errors, LeftOutWarning("tvldc", "1 character", "U+0304"));
}

std::string IsoReadingWarning(const std::string& letter, const std::string& at,
                              const std::string& count) {
  const bool one = count == "1";
  return "tvldc: warning: the Latin text is read as ISO 15919 for its " + letter + " at byte " + at +
         ": " + count + (one ? " letter" : " letters") +
         " of \u1E5B \u1E5D \u1E37 \u1E39, which IAST reads otherwise, " + (one ? "was" : "were") +
         " read as ISO 15919 reads " + (one ? "it" : "them") + "\n";
}

// A document read as ISO 15919 for a letter only it writes says so when it
// holds letters that IAST reads otherwise (ṛ, the vocalic r in IAST, is
// the flap in ISO 15919): the letter, its place and how many were read
// ISO 15919's way. The output is what ISO 15919 reads, and the run succeeds.
TEST_F(Programs, AnIsoDocumentSaysWhenIastWouldReadItOtherwise) {
  const std::string withBom = "\xEF\xBB\xBF";
  std::string utf16 = "\xFF\xFE";  // T ō k y ō LF k ṛ ṣ ṇ a LF, little-endian
  for (const char16_t unit : Utf8ToUtf16("T\u014Dky\u014D\nk\u1E5B\u1E63\u1E47a\n")) {
    utf16 += static_cast<char>(unit & 0xFF);
    utf16 += static_cast<char>(unit >> 8);
  }
  struct Case {
    std::string in, text;  // the file, and its text
    std::string warning;
  };
  const std::string tokyo = "T\u014Dky\u014D\nk\u1E5B\u1E63\u1E47a\n";
  const std::string mixed = "\u1E37a\nde\u0304va kr\u0323\u0304 \u1E5A\u1E5Bi \u1E39 \u1E43\n";
  const Case cases[] = {
      {tokyo, tokyo, IsoReadingWarning("\u014D (U+014D)", "1", "1")},
      {withBom + tokyo, tokyo, IsoReadingWarning("\u014D (U+014D)", "4", "1")},
      {utf16, tokyo, IsoReadingWarning("\u014D (U+014D)", "4", "1")},
      // A decomposed ē; ṝ and ḷ decomposed; capitals; ṃ reads alike in both.
      // ISO 15919 has no ṝ nor ḹ: they are left out, and said so too.
      {mixed, mixed,
       IsoReadingWarning("e\u0304 (U+0065 U+0304)", "6", "5") +
           LeftOutWarning("tvldc", "2 characters", "U+0304 U+1E39")},
      // No letter IAST reads otherwise, or a document of IAST: nothing to say.
      {"T\u014Dky\u014D sa\u1E43 \u1E5Fa\n", "T\u014Dky\u014D sa\u1E43 \u1E5Fa\n", ""},
      {"k\u1E5B\u1E63\u1E47a\n", "k\u1E5B\u1E63\u1E47a\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    WriteFile(Work("in.txt"), c.in);
    ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "UNICODE", "false"), 0);
    EXPECT_EQ(m_errors, c.warning);
    if (c.warning.empty()) continue;
    EXPECT_EQ(ReadFile(Work("out.txt")), ScriptOfIso(Grantha(), c.text));
  }
  // Counted over a document of many pieces, in the order they come.
  std::string text = "T\u014Dky\u014D\n";
  int lines = 0;
  for (; text.size() < 1024 * 1024; ++lines) text += std::to_string(lines) + " k\u1E5B\u1E63\u1E47a m\u0101\n";
  WriteFile(Work("in.txt"), text);
  ASSERT_EQ(Convert("in.txt", "out.txt", "Tulu", "IAST", "false"), 0);
  EXPECT_EQ(m_errors, IsoReadingWarning("\u014D (U+014D)", "1", std::to_string(lines)));
  // tvlbrl keeps Latin text as it is: it reads no notation.
  ASSERT_EQ(Run("tvlbrl", {"in.txt", "out.txt"}), 0);
  EXPECT_EQ(m_errors, "");
}

}  // namespace
}  // namespace tvl
