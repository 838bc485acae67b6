// The three programs run as a person runs them, on small files, with their
// own home, settings, data and temporary folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/Utf.h"
#include "host/tvl_host.h"
#include "platform/process_stats.h"
#include "tvl_util/tvl_util.h"
#include "tests/file_text.h"
#include "tests/program_folder.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::WriteFile;
using test::Programs;

host::Plugin& Grantha() {
  static host::Plugin plugin(TVL_GRAAPI_PATH);
  return plugin;
}

host::Plugin& Tulu() {
  static host::Plugin plugin(TVL_TULAPI_PATH);
  return plugin;
}

// What the plugin itself makes of phonetic text, as UTF-8.
std::string ScriptOf(host::Plugin& plugin, const std::string& phonetic) {
  return Utf16ToUtf8(plugin.ConvertToUtf16(phonetic.c_str(), "PHONETIC", "UNICODE"));
}
std::string GranthaOf(const std::string& phonetic) { return ScriptOf(Grantha(), phonetic); }
std::string TuluOf(const std::string& phonetic) { return ScriptOf(Tulu(), phonetic); }

std::string Sample() { return ReadFile(TVL_PHONETIC_SAMPLE); }

TEST_F(Programs, PhoneticTextToGranthaAndBack) {
  WriteFile(Work("in.txt"), Sample());
  ASSERT_EQ(Convert("in.txt", "grantha.txt", "Grantha", "UNICODE", "false"), 0) << m_errors;
  const std::string grantha = ReadFile(Work("grantha.txt"));
  EXPECT_EQ(grantha, GranthaOf(Sample()));
  EXPECT_EQ(GranthaOf("ka"), "\xF0\x91\x8C\x95");  // U+11315 GRANTHA LETTER KA

  ASSERT_EQ(Convert("grantha.txt", "back.txt", "grantha", "tavilo", "false"), 0) << m_errors;
  const std::u16string wide = Utf8ToUtf16(grantha);
  EXPECT_EQ(ReadFile(Work("back.txt")), Grantha().ConvertToBytes(wide.c_str(), "UNICODE", "PHONETIC"));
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
  EXPECT_NE(m_errors.find("tvl_kanapi.so cannot be loaded"), std::string::npos);
  EXPECT_FALSE(fs::exists(Work("out.txt")));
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

TEST_F(Programs, BrailleOfGranthaText) {
  WriteFile(Work("in.txt"), GranthaOf("ka gA\n"));
  ASSERT_EQ(Run("tvlbrl", {"in.txt", "out.brl"}), 0) << m_errors;
  const std::string expected = Grantha().ConvertToBytes(Utf8ToUtf16(GranthaOf("ka gA\n")).c_str(),
                                                        "UNICODE", "BRAILLE");
  EXPECT_EQ(ReadFile(Work("out.brl")), "  " + expected.substr(0, expected.size() - 1) + "\r\n  ");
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
  std::string few;
  for (const std::string& kind : kinds) few += kind + "\n";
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
    const std::string& kind = kinds[k % kinds.size()];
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

TEST_F(Programs, SortWritesTheScriptTextIn8BitIso15919) {
  const std::string ga = GranthaOf("gA"), ka = GranthaOf("kaH");
  WriteFile(Work("in.txt"), ga + " title\r\n" + ka + "\n");
  ASSERT_EQ(Run("tvlsort", {"in.txt", "out.txt", "ascending", "ansi"}), 0) << m_errors;
  const auto ansiOf = [](const std::string& utf8) {
    return Grantha().ConvertToBytes(Utf8ToUtf16(utf8).c_str(), "UNICODE", "ISO15919_ANSI");
  };
  EXPECT_EQ(ReadFile(Work("out.txt")), ansiOf(ka) + "\n" + ansiOf(ga) + " title\r\n");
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

TEST_F(Programs, IastOfSanskrit) {
  WriteFile(Work("in.txt"), "saMsk~rutam | k~ruShNaH\n");
  ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "IAST", "false"), 0) << m_errors;
  // IAST writes the anusvara with a dot below where ISO 15919 has one above.
  EXPECT_EQ(ReadFile(Work("out.txt")), "saṃskṛtam | kṛṣṇaḥ\n");
}

}  // namespace
}  // namespace tvl
