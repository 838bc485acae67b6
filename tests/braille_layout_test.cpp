// The Braille program's layout in lines and pages, fed as the conversion
// streams: whole, one byte at a time and cut in two at every place, the
// result must be the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tvlbrl/tvlbrl.h"
#include "tests/scratch.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

// The text laid out in stretches of the given lengths (the rest at the end).
std::string LaidOut(BrailleLayout layout, const std::string& text,
                    const std::vector<std::size_t>& cuts) {
  std::string out;
  std::size_t at = 0;
  for (const std::size_t cut : cuts) {
    layout.Add(std::string_view(text).substr(at, cut - at), out);
    at = cut;
  }
  layout.Add(std::string_view(text).substr(at), out);
  layout.Finish(out);
  return out;
}

// The text laid out as the Braille program writes it away: its layout
// handed over whenever it reaches outLimit bytes, the rest of the text then
// laid out on; each step takes at least a byte.
std::string LaidOutInSteps(BrailleLayout layout, std::string_view text, std::size_t outLimit) {
  std::string all, out;
  while (!text.empty()) {
    out.clear();
    const std::size_t taken = layout.Add(text, out, outLimit);
    EXPECT_GT(taken, 0u);
    if (taken == 0) break;
    EXPECT_LE(taken, text.size());
    text.remove_prefix(std::min(taken, text.size()));
    all += out;
  }
  out.clear();
  layout.Finish(out);
  return all + out;
}

// The layout of the whole text, checked against every way of cutting it
// that the test can afford.
std::string LaidOutEveryWay(const BrailleLayout& layout, const std::string& text) {
  const std::string whole = LaidOut(layout, text, {});
  for (const std::size_t outLimit : {1, 7, 4096})
    EXPECT_EQ(LaidOutInSteps(layout, text, outLimit), whole) << "out in steps of " << outLimit;
  if (text.size() > 2000) return whole;
  std::vector<std::size_t> everyByte;
  for (std::size_t i = 1; i < text.size(); ++i) {
    everyByte.push_back(i);
    EXPECT_EQ(LaidOut(layout, text, {i}), whole) << "cut at " << i;
  }
  EXPECT_EQ(LaidOut(layout, text, everyByte), whole) << "a byte at a time";
  return whole;
}

std::string Paged(const std::string& text, int w, int h, int p) {
  return LaidOutEveryWay(BrailleLayout::Paged({w, h, p}), text);
}

std::string Indented(const std::string& text) {
  return LaidOutEveryWay(BrailleLayout::Indented(), text);
}

TEST(BrailleLayout, PaddedLinesAreHandedOverAsTheyGo) {
  // Every line a page padded to the widest line: each step's output stays
  // within a line of its limit, however far the padding makes it grow.
  BrailleLayout layout = BrailleLayout::Paged({kMaxCharsPerLine, 0, 1});
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "a\n";
  std::string_view rest = text;
  std::string out;
  std::size_t total = 0;
  while (!rest.empty()) {
    out.clear();
    rest.remove_prefix(layout.Add(rest, out, 1 << 16));
    EXPECT_LE(out.size(), (1u << 16) + kMaxCharsPerLine + 2);
    total += out.size();
  }
  EXPECT_EQ(total, 1000u * (kMaxCharsPerLine + 2));
}

TEST(BrailleLayout, TheWorkedExample) {
  const std::string text = "ab cd ef gh ij kl mn\r\n\r\nop qr\nst";
  EXPECT_EQ(Paged(text, 16, 2, 1),
            "ab cd ef      #A\r\n"
            "gh ij kl mn\r\n"
            "op qr         #B\r\n"
            "st\r\n");
  BrailleLayout layout = BrailleLayout::Paged({16, 2, 1});
  std::string out;
  layout.Add(text, out);
  layout.Finish(out);
  EXPECT_EQ(layout.PageNo(), 3);
  EXPECT_EQ(layout.LineNo(), 1);
}

TEST(BrailleLayout, PageLabelsSpellTheDigits) {
  EXPECT_EQ(BrailleLayout::MakePageLabel(1), "  #A");
  EXPECT_EQ(BrailleLayout::MakePageLabel(10), "  #AJ");
  EXPECT_EQ(BrailleLayout::MakePageLabel(25), "  #BE");
  EXPECT_EQ(BrailleLayout::MakePageLabel(-3), "  #");
  EXPECT_EQ(BrailleLayout::MakePageLabel(3000000000), "  #CJJJJJJJJJ");  // past 32 bits
}

TEST(BrailleLayout, LinesStayBelowTheWidth) {
  // 13 words of 3 characters: 39 fit, a 40th would not.
  std::string text;
  for (int i = 0; i < 14; ++i) text += "ab ";
  EXPECT_EQ(Paged(text, 40, 25, 0), text.substr(0, 39) + "\r\nab \r\n");
}

TEST(BrailleLayout, ALongWordStandsAloneWithItsLabel) {
  const std::string word(45, 'w');
  EXPECT_EQ(Paged(word + " next", 40, 25, 1), word + " " + "  #A\r\nnext\r\n");
  // Also where the word comes after others, and where it ends the line.
  EXPECT_EQ(Paged("a " + word + " b", 40, 25, 1), "a " + std::string(34, ' ') + "  #A\r\n" +
                                                      word + " \r\nb\r\n");
  EXPECT_EQ(Paged("a\n" + word, 40, 1, 1),
            "a" + std::string(35, ' ') + "  #A\r\n" + word + "  #B\r\n");
}

TEST(BrailleLayout, EmptyLinesVanishAndABlankLineStays) {
  EXPECT_EQ(Paged("a\n\n\nb\n \n", 40, 25, 0), "a\r\nb\r\n \r\n");
  BrailleLayout layout = BrailleLayout::Paged({40, 25, 0});
  std::string out;
  layout.Add("a\n\n\nb\n \n", out);
  layout.Finish(out);
  EXPECT_EQ(layout.LineNo(), 4);
}

TEST(BrailleLayout, LineBreaksOfEveryKind) {
  EXPECT_EQ(Paged("a\rb\r\nc\n\rd", 40, 25, 0), "a\r\nb\r\nc\r\nd\r\n");
}

TEST(BrailleLayout, EveryLineStartsAPageWhenPagesHoldNone) {
  EXPECT_EQ(Paged("a\nb\nc", 6, 0, 1), "a   #A\r\nb   #B\r\nc   #C\r\n");
}

TEST(BrailleLayout, ZeroWidthPutsEveryWordOnItsOwnLine) {
  EXPECT_EQ(Paged("a b\tc", 0, 25, 0), "a \r\nb\t\r\nc\r\n");
  EXPECT_EQ(Paged("a  b", -5, 25, 0), "a \r\n \r\nb\r\n");
}

TEST(BrailleLayout, WidthsAbove512Work) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "abcd ";  // 1,500 characters
  const std::string out = Paged(text, 1000, 25, 0);
  EXPECT_EQ(out.find("\r\n"), 995u);  // 199 words of 5
  std::string joined = out;
  std::erase(joined, '\r');
  std::erase(joined, '\n');
  EXPECT_EQ(joined, text);
}

TEST(BrailleLayout, WidthsAndPageLengthsStopAtTheirLimits) {
  std::string words;
  for (int i = 0; i < 2000; ++i) words += "abcd ";
  const std::string wide = LaidOut(BrailleLayout::Paged({2000000000, 25, 0}), words, {});
  EXPECT_EQ(wide.find("\r\n"), 4095u);  // 819 words of 5 below 4,096
  EXPECT_EQ(LaidOut(BrailleLayout::Paged({kMaxCharsPerLine, 25, 0}), words, {}), wide);

  // Page 2 begins after 10,000 lines, however long the pages are set.
  std::string lines;
  for (int i = 0; i < 10001; ++i) lines += "a\n";
  const std::string paged = LaidOut(BrailleLayout::Paged({8, 2000000000, 1}), lines, {});
  EXPECT_EQ(paged.substr(0, 13), "a     #A\r\na\r\n");
  EXPECT_EQ(paged.size(), 10 + 9999 * 3 + 10u);
  EXPECT_EQ(paged.substr(paged.size() - 13), "a\r\na     #B\r\n");
}

TEST(BrailleLayout, WordsOf510OrMoreLoseNoText) {
  for (const std::size_t length : {509u, 510u, 511u, 1500u}) {
    const std::string word(length, 'x');
    const std::string text = "a " + word + " b c";
    EXPECT_EQ(Paged(text, 40, 25, 0), "a \r\n" + word + " \r\nb c\r\n") << length;
  }
}

TEST(BrailleLayout, AWordOfAnyLengthIsKeptWhole) {
  // Far longer than a line: it streams through without being held whole.
  const std::string word(3 << 20, 'x');
  EXPECT_EQ(LaidOut(BrailleLayout::Paged({40, 25, 1}), "a " + word + " b", {1000, 1 << 20}),
            "a " + std::string(34, ' ') + "  #A\r\n" + word + " \r\nb\r\n");
}

TEST(BrailleLayout, NulBytesAreKept) {
  const std::string text("ab\0cd ef", 8);
  EXPECT_EQ(Paged(text, 40, 25, 0), std::string("ab\0cd ef\r\n", 10));
}

TEST(BrailleLayout, IndentedCopyIndentsEveryLine) {
  EXPECT_EQ(Indented(""), "  ");
  EXPECT_EQ(Indented("a\n"), "  a\r\n  ");
  EXPECT_EQ(Indented("a\rb\r\nc"), "  a\r\n  b\r\n  c");
  EXPECT_EQ(Indented("a\n\rb"), "  a\r\n  \r\n  b");
  EXPECT_EQ(Indented(std::string("a\0b\r\r\n", 6)), std::string("  a\0b\r\n  \r\n  ", 13));
}

class BrailleSettings : public testing::Test {
 protected:
  void SetUp() override {
    m_dir = m_scratch.path();
    fs::create_directories(m_dir / "config" / "Tavilo Software");
    m_environment.Set("XDG_CONFIG_HOME", (m_dir / "config").string());
  }

  void SetBrailleSettings(const std::string& lines) const {
    std::ofstream(m_dir / "config" / "Tavilo Software" / "Settings.ini")
        << "[TAVILO\\EXPORT_OPTIONS\\BRAILLE]\n" << lines;
  }
  static std::string LaidOutBySettings(const std::string& text) {
    const std::optional<BrailleLayout> layout = tvlbrl::LayoutFromSettings();
    return layout ? LaidOut(*layout, text, {}) : text;
  }

  test::ScratchFolder m_scratch{"tvl-layout"};
  test::ScopedEnvironment m_environment;
  fs::path m_dir;
};

TEST_F(BrailleSettings, FileTypeChoosesTheLayout) {
  const std::string text = "ab cd ef gh ij kl mn\r\n\r\nop qr\nst";
  EXPECT_EQ(LaidOutBySettings("ab cd"), "  ab cd");  // no settings: FILETYPE 1
  SetBrailleSettings("FILETYPE=3\n");
  EXPECT_EQ(LaidOutBySettings(text), text);
  SetBrailleSettings("FILETYPE=2\nCHARS_PER_LINE=16\nLINES_PER_PAGE=2\nPRINT_PAGENUM=1\n");
  EXPECT_EQ(LaidOutBySettings(text), "ab cd ef      #A\r\ngh ij kl mn\r\nop qr         #B\r\nst\r\n");
  SetBrailleSettings("FILETYPE=2\n");  // the defaults: 40 wide, 25 lines, labels
  EXPECT_EQ(LaidOutBySettings("ab"), "ab" + std::string(34, ' ') + "  #A\r\n");
}

TEST_F(BrailleSettings, SettingsBeyondTheLimitsAreTheLimits) {
  SetBrailleSettings("FILETYPE=2\nCHARS_PER_LINE=99999999999999\nLINES_PER_PAGE=1\nPRINT_PAGENUM=1\n");
  EXPECT_EQ(LaidOutBySettings("a\nb"), "a" + std::string(4091, ' ') + "  #A\r\nb" +
                                           std::string(4091, ' ') + "  #B\r\n");
}

}  // namespace
}  // namespace tvl
