// The Braille program's layout of its output file in lines and pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tvlbrl/tvlbrl.h"
#include "tests/scratch.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

class BrailleLayout : public testing::Test {
 protected:
  void SetUp() override {
    m_dir = m_scratch.path();
    fs::create_directories(m_dir / "config");
    m_environment.Set("XDG_CONFIG_HOME", (m_dir / "config").string());
  }

  std::string File() const { return (m_dir / "out.brl").string(); }
  void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
  std::string Read() const {
    std::ifstream file(File(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string Paged(const std::string& text, int w, int h, int p) {
    m_app.m_charsPerLine = w;
    m_app.m_linesPerPage = h;
    m_app.m_printPageNum = p;
    m_app.m_pageNo = m_app.m_lineNo = 1;
    Write(text);
    EXPECT_EQ(m_app.WritePagedCopy(File(), File()), 1);
    return Read();
  }
  std::string Indented(const std::string& text) {
    Write(text);
    EXPECT_EQ(m_app.WriteIndentedCopy(File(), File()), 1);
    return Read();
  }
  void SetBrailleSettings(const std::string& lines) const {
    fs::create_directories(m_dir / "config" / "Tavilo Software");
    std::ofstream(m_dir / "config" / "Tavilo Software" / "Settings.ini")
        << "[TAVILO\\EXPORT_OPTIONS\\BRAILLE]\n" << lines;
  }
  // Files in the folder besides the output: temporary files left behind.
  std::size_t OtherFiles() const {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(m_dir))
      n += entry.is_regular_file() && entry.path() != File();
    return n;
  }

  test::ScratchFolder m_scratch{"tvl-layout"};
  fs::path m_dir;
  test::ScopedEnvironment m_environment;
  tvlbrl m_app;
};

TEST_F(BrailleLayout, TheWorkedExample) {
  EXPECT_EQ(Paged("ab cd ef gh ij kl mn\r\n\r\nop qr\nst", 16, 2, 1),
            "ab cd ef      #A\r\n"
            "gh ij kl mn\r\n"
            "op qr         #B\r\n"
            "st\r\n");
  EXPECT_EQ(m_app.m_pageNo, 3);
  EXPECT_EQ(m_app.m_lineNo, 1);
  EXPECT_EQ(OtherFiles(), 0u);
}

TEST_F(BrailleLayout, PageLabelsSpellTheDigits) {
  EXPECT_EQ(tvlbrl::MakePageLabel(1), "  #A");
  EXPECT_EQ(tvlbrl::MakePageLabel(10), "  #AJ");
  EXPECT_EQ(tvlbrl::MakePageLabel(25), "  #BE");
  EXPECT_EQ(tvlbrl::MakePageLabel(-3), "  #");
}

TEST_F(BrailleLayout, LinesStayBelowTheWidth) {
  // 13 words of 3 characters: 39 fit, a 40th would not.
  std::string text;
  for (int i = 0; i < 14; ++i) text += "ab ";
  EXPECT_EQ(Paged(text, 40, 25, 0), text.substr(0, 39) + "\r\nab \r\n");
}

TEST_F(BrailleLayout, ALongWordStandsAloneWithItsLabel) {
  const std::string word(45, 'w');
  EXPECT_EQ(Paged(word + " next", 40, 25, 1), word + " " + "  #A\r\nnext\r\n");
}

TEST_F(BrailleLayout, EmptyLinesVanishAndABlankLineStays) {
  EXPECT_EQ(Paged("a\n\n\nb\n \n", 40, 25, 0), "a\r\nb\r\n \r\n");
  EXPECT_EQ(m_app.m_lineNo, 4);
}

TEST_F(BrailleLayout, EveryLineStartsAPageWhenPagesHoldNone) {
  EXPECT_EQ(Paged("a\nb\nc", 6, 0, 1), "a   #A\r\nb   #B\r\nc   #C\r\n");
}

TEST_F(BrailleLayout, ZeroWidthPutsEveryWordOnItsOwnLine) {
  EXPECT_EQ(Paged("a b\tc", 0, 25, 0), "a \r\nb\t\r\nc\r\n");
}

TEST_F(BrailleLayout, WidthsAbove512Work) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "abcd ";  // 1,500 characters
  const std::string out = Paged(text, 1000, 25, 0);
  EXPECT_EQ(out.find("\r\n"), 995u);  // 199 words of 5
  std::string joined = out;
  std::erase(joined, '\r');
  std::erase(joined, '\n');
  EXPECT_EQ(joined, text);
}

TEST_F(BrailleLayout, WordsOf510OrMoreLoseNoText) {
  for (const std::size_t length : {509u, 510u, 511u, 1500u}) {
    const std::string word(length, 'x');
    const std::string text = "a " + word + " b c";
    EXPECT_EQ(Paged(text, 40, 25, 0), "a \r\n" + word + " \r\nb c\r\n") << length;
  }
}

TEST_F(BrailleLayout, NulBytesAreKept) {
  const std::string text("ab\0cd ef", 8);
  EXPECT_EQ(Paged(text, 40, 25, 0), std::string("ab\0cd ef\r\n", 10));
}

TEST_F(BrailleLayout, IndentedCopyIndentsEveryLine) {
  EXPECT_EQ(Indented(""), "  ");
  EXPECT_EQ(Indented("a\n"), "  a\r\n  ");
  EXPECT_EQ(Indented("a\rb\r\nc"), "  a\r\n  b\r\n  c");
  EXPECT_EQ(Indented("a\n\rb"), "  a\r\n  \r\n  b");
}

TEST_F(BrailleLayout, FileTypeFromTheSettings) {
  Write("ab cd");
  m_app.LayOutBrailleFile(File());  // no settings: FILETYPE 1
  EXPECT_EQ(Read(), "  ab cd");
  SetBrailleSettings("FILETYPE=3\n");
  m_app.LayOutBrailleFile(File());
  EXPECT_EQ(Read(), "  ab cd");
  SetBrailleSettings("FILETYPE=2\nCHARS_PER_LINE=16\nLINES_PER_PAGE=2\nPRINT_PAGENUM=1\n");
  Write("ab cd ef gh ij kl mn\r\n\r\nop qr\nst");
  m_app.LayOutBrailleFile(File());
  EXPECT_EQ(Read(), "ab cd ef      #A\r\ngh ij kl mn\r\nop qr         #B\r\nst\r\n");
  EXPECT_EQ(OtherFiles(), 0u);
}

TEST_F(BrailleLayout, AMissingFileIsReportedAndLeavesNothing) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(m_app.WriteIndentedCopy(File(), File()), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("File error: "), std::string::npos);
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(OtherFiles(), 0u);
}

TEST_F(BrailleLayout, AFailedCopyBackIsReportedAndLeavesNothing) {
  Write("keep me");
  const fs::path folder = m_dir / "a folder";  // no file can be renamed over it
  fs::create_directories(folder);
  testing::internal::CaptureStderr();
  EXPECT_EQ(m_app.WriteIndentedCopy(File(), folder.string()), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("File error: "), std::string::npos);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(Read(), "keep me");
  EXPECT_EQ(OtherFiles(), 0u);
}

}  // namespace
}  // namespace tvl
