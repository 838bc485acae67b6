// Script marks as other tools write them (a later orthography's au, the
// script's own dandas and repha, a second anusvara), through both plugins'
// C interface: each reads as the spelling Unicode says it stands for, and
// a mark with no reading reads as nothing. The cases are Unicode's, in
// tests/data/unicode_marks.txt, never the plugins' own rows.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/plugin_host.h"

namespace tvl::test {
namespace {

struct MarkCase {
  std::string plugin;  // grantha or tulu
  bool reads;          // false: the mark has no reading
  std::u16string text;
  std::u16string spelling;
  std::string line;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.line; }

// A line: plugin, kind ("reads" or "left"), the text's code points, "=",
// the spelling's code points, then a comment.
std::vector<MarkCase> ReadMarkCases() {
  std::vector<MarkCase> cases;
  std::ifstream file(TVL_TABLE_ROWS_DIR "/unicode_marks.txt");
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line.substr(0, line.find('#')));
    MarkCase c;
    std::string kind;
    fields >> c.plugin >> kind;
    c.reads = kind == "reads";
    c.line = line;
    std::u16string* side = &c.text;
    for (std::string word; fields >> word;) {
      if (word == "=") {
        side = &c.spelling;
        continue;
      }
      *side += W({static_cast<char32_t>(std::stoul(word.substr(2), nullptr, 16))});
    }
    cases.push_back(c);
  }
  return cases;
}

PluginHost& PluginOf(const MarkCase& c) { return c.plugin == "tulu" ? Tulu() : Grantha(); }

class ScriptMarks : public testing::TestWithParam<MarkCase> {};

// The text and the spelling it stands for give the same TvlCode, the same
// ISO 15919 and the plugin's one Unicode spelling; for a mark without a
// reading, the spelling is the text without it.
TEST_P(ScriptMarks, ReadAsTheSpellingTheyStandFor) {
  const MarkCase& c = GetParam();
  PluginHost& plugin = PluginOf(c);
  ASSERT_NE(c.text, c.spelling);
  const std::string code = plugin.Convert<char>(c.text, "UNICODE", "TVLCODE").text;
  EXPECT_EQ(UnitsOf(code), UnitsOf(plugin.Convert<char>(c.spelling, "UNICODE", "TVLCODE").text));
  EXPECT_FALSE(code.empty());
  EXPECT_EQ(plugin.Convert<char16_t>(c.text, "UNICODE", "ISO15919").text,
            plugin.Convert<char16_t>(c.spelling, "UNICODE", "ISO15919").text);
  EXPECT_EQ(plugin.Convert<char16_t>(c.text, "UNICODE", "UNICODE").text,
            plugin.Convert<char16_t>(c.spelling, "UNICODE", "UNICODE").text);
  EXPECT_EQ(plugin.Convert<char16_t>(c.text, "UNICODE", "COLLCODE").text,
            plugin.Convert<char16_t>(c.spelling, "UNICODE", "COLLCODE").text);
}

// The plugin writes its own spelling, never a mark it reads: text with a
// mark comes out changed, and its output is read back as it is.
TEST_P(ScriptMarks, AreWrittenInThePluginsOwnSpelling) {
  const MarkCase& c = GetParam();
  const std::u16string written = PluginOf(c).Convert<char16_t>(c.text, "UNICODE", "UNICODE").text;
  EXPECT_NE(written, c.text);
  EXPECT_EQ(PluginOf(c).Convert<char16_t>(written, "UNICODE", "UNICODE").text, written);
}

std::string CaseName(const testing::TestParamInfo<MarkCase>& info) {
  return info.param.plugin + "_" + (info.param.reads ? "reads" : "left") + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(UnicodeData, ScriptMarks, testing::ValuesIn(ReadMarkCases()), CaseName);

TEST(ScriptMarks, TheCaseFileHasBothPluginsAndBothKinds) {
  const std::vector<MarkCase> cases = ReadMarkCases();
  int kinds[2][2] = {};
  for (const MarkCase& c : cases) ++kinds[c.plugin == "tulu"][c.reads];
  for (const auto& plugin : kinds)
    for (int count : plugin) EXPECT_GT(count, 0);
}

// ISO 15919's letters for what the marks stand for: the au, the anusvara
// (ṁ), the nukta's ṉ, the repha's r.
TEST(ScriptMarks, ReadAsTheirIso15919Letters) {
  struct Case {
    PluginHost& (*plugin)();
    std::u16string text;
    std::u16string iso;
  };
  const Case cases[] = {
      {Grantha, W({0x11315, 0x11357}), u"kau"},
      {Grantha, W({0x11315, 0x11300}), u"ka\u1E41"},
      {Grantha, W({0x11328, 0x1133C}), u"\u1E49a"},  // na with nukta: ṉa
      {Tulu, W({0x11392, 0x113C9}), u"kau"},
      {Tulu, W({0x113D1, 0x11392}), u"rka"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.plugin().Convert<char16_t>(c.text, "UNICODE", "ISO15919").text, c.iso);
  }
}

// Text without the marks keeps its reading and its writing to the unit:
// the new spellings are read only.
TEST(ScriptMarks, TheWritersWriteWhatTheyWrote) {
  EXPECT_EQ(Grantha().Wide(Units({130, 119, 91}), "TVLCODE", "UNICODE").text, W({0x11315, 0x1134C, 0x11302}));
  EXPECT_EQ(Tulu().Wide(Units({130, 119, 32, 61, 32, 61, 61}), "TVLCODE", "UNICODE").text,
            W({0x11392, 0x113C8, 0x20, 0x0964, 0x20, 0x0965}));
  EXPECT_EQ(Tulu().Wide(Units({158, 130, 100}), "TVLCODE", "UNICODE").text, W({0x113AC, 0x113CE, 0x11392}));
}

}  // namespace
}  // namespace tvl::test
