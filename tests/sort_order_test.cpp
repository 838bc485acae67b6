// Words in the order their sort keys must give (tests/data/sort_order.words):
// their keys ("COLLCODE") rise from word to word on both plugins, and tvlsort
// puts the words, written in each script, back in that order from a
// shuffled file, ascending and descending.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/Utf.h"
#include "platform/process_stats.h"
#include "tests/file_text.h"
#include "tests/plugin_host.h"
#include "tests/scratch.h"
#include "tests/table_rows.h"

namespace tvl {
namespace {

using test::PluginHost;

PluginHost& PluginNamed(const std::string& script) { return test::PluginOf(*test::BuiltScriptOfDataName(script)); }

struct Word {
  std::string where;
  std::u16string iso;  // ISO 15919
};

// The words of the list that the script keeps apart, in the list's order.
std::vector<Word> WordsFor(const std::string& script) {
  std::vector<Word> words;
  for (test::TableRow line : test::ReadTableRows("sort_order.words")) {
    const std::string onlyFor = test::TakePluginTag(line);
    EXPECT_EQ(line.fields.size(), 1u) << line.where << ": one word a line";
    if (onlyFor.empty() || onlyFor == script) words.push_back({line.where, Utf8ToUtf16(line.fields[0])});
  }
  return words;
}

std::u16string Converted(PluginHost& plugin, const std::u16string& text, const char* outFormat) {
  return plugin.Convert<char16_t>(text, "ISO15919", outFormat).text;
}

// The script a test runs on, by its data name: "grantha".
class SortOrder : public testing::TestWithParam<std::string> {};

TEST_P(SortOrder, KeysRiseFromWordToWord) {
  PluginHost& plugin = PluginNamed(GetParam());
  const std::vector<Word> words = WordsFor(GetParam());
  ASSERT_GT(words.size(), 1u);
  std::u16string previous = Converted(plugin, words[0].iso, "COLLCODE");
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::u16string keys = Converted(plugin, words[i].iso, "COLLCODE");
    EXPECT_LT(previous, keys) << words[i - 1].where << " " << Utf16ToUtf8(words[i - 1].iso)
                              << " must sort before " << words[i].where << " " << Utf16ToUtf8(words[i].iso);
    previous = keys;
  }
}

// Runs tvlsort on in.txt into out.txt as a person runs it, the scratch
// folder also its home, settings, data and temporary folder; its exit code.
int RunSort(const test::ScratchFolder& folder, const std::string& direction) {
  const std::string root = folder.path().string();
  const std::string command = "cd '" + root + "' && env HOME='" + root + "' XDG_CONFIG_HOME='" + root +
                              "' XDG_DATA_HOME='" + root + "' TMPDIR='" + root + "' '" + TVL_PROGRAM_DIR +
                              "/tvlsort' in.txt out.txt " + direction + " unicode 2>errors.txt";
  return platform::RunShellCommand(command);
}

// The words of a file of lines in the script, each as its ISO 15919 for the
// messages.
std::vector<std::string> WordsOfLines(const std::string& text, const std::map<std::string, std::string>& isoOf) {
  std::vector<std::string> words;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    words.push_back(isoOf.count(line) ? isoOf.at(line) : "(not in the list) " + line);
  return words;
}

// The first place where the words of an output differ from the list's.
void ExpectOrder(const std::vector<std::string>& got, const std::vector<std::string>& expected,
                 const std::string& direction) {
  EXPECT_EQ(got.size(), expected.size()) << direction << ": lines lost or added";
  const auto differ = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
  if (differ.first != got.end() && differ.second != expected.end())
    ADD_FAILURE() << direction << ", line " << (differ.first - got.begin() + 1) << ": " << *differ.first << " where "
                  << *differ.second << " belongs";
}

TEST_P(SortOrder, TvlsortGivesTheOrderFromAShuffledFileBothWays) {
  PluginHost& plugin = PluginNamed(GetParam());
  std::vector<std::string> lines, isoWords;
  std::map<std::string, std::string> isoOf;
  for (const Word& word : WordsFor(GetParam())) {
    lines.push_back(Utf16ToUtf8(Converted(plugin, word.iso, "UNICODE")));
    isoWords.push_back(Utf16ToUtf8(word.iso));
    EXPECT_TRUE(isoOf.emplace(lines.back(), isoWords.back()).second) << word.where << ": written as another word";
  }
  std::vector<std::string> shuffled = lines;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(18));

  const test::ScratchFolder folder("tvl-sort-order");
  std::string input;
  for (const std::string& line : shuffled) input += line + "\n";
  std::ofstream(folder / "in.txt", std::ios::binary) << input;

  ASSERT_EQ(RunSort(folder, "ascending"), 0) << test::ReadFile((folder / "errors.txt").string());
  ExpectOrder(WordsOfLines(test::ReadFile((folder / "out.txt").string()), isoOf), isoWords, "ascending");
  ASSERT_EQ(RunSort(folder, "descending"), 0) << test::ReadFile((folder / "errors.txt").string());
  std::reverse(isoWords.begin(), isoWords.end());
  ExpectOrder(WordsOfLines(test::ReadFile((folder / "out.txt").string()), isoOf), isoWords, "descending");
}

std::vector<std::string> BuiltDataNames() {
  std::vector<std::string> names;
  for (const BuiltScript& script : kBuiltScripts) names.push_back(test::DataName(script));
  return names;
}

INSTANTIATE_TEST_SUITE_P(BuiltScripts, SortOrder, testing::ValuesIn(BuiltDataNames()),
                         [](const testing::TestParamInfo<std::string>& script) { return script.param; });

}  // namespace
}  // namespace tvl
