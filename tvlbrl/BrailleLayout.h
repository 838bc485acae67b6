#pragma once
// The Braille output laid out as it streams from the conversion: every line
// indented by two blanks, or word-wrapped in lines and pages whose first
// lines can carry the page number. Text comes in stretches of any size (a
// line break, a word or a CR LF may straddle two) and the laid-out text is
// appended to an output string as it is made; the layout's memory stays
// within a line of the page, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tvl {

// Widths and page lengths beyond these are taken as these, so that no
// setting makes the output much larger than its text.
inline constexpr int kMaxCharsPerLine = 4096;
inline constexpr int kMaxLinesPerPage = 10000;

struct BraillePageSettings {
  int charsPerLine = 40;  // W: a line holds fewer characters, but for a longer word
  int linesPerPage = 25;  // H: 0 or less makes every line a page of its own
  int printPageNum = 1;   // nonzero: a page's first line ends with its label
};

class BrailleLayout {
 public:
  // Every line indented by two blanks, every line break CR LF.
  static BrailleLayout Indented();
  // Word-wrapped in lines and pages, from page 1, line 1.
  static BrailleLayout Paged(const BraillePageSettings& settings);

  // Lays out the next stretch of the text into out, and gives how much of
  // it was taken: all of it, or less when out reached outLimit bytes, so
  // that a caller can write out's bytes away before the rest is laid out
  // (padding can make a line of text thousands of times longer).
  std::size_t Add(std::string_view text, std::string& out, std::size_t outLimit = SIZE_MAX);
  // The end of the text: its last line.
  void Finish(std::string& out);

  std::int64_t PageNo() const { return m_pageNo; }
  int LineNo() const { return m_lineNo; }

  // "  #" and a letter per digit of the page number: A-I for 1-9, J for 0.
  static std::string MakePageLabel(std::int64_t pageNo);

 private:
  explicit BrailleLayout(bool paged) : m_paged(paged) {}
  std::size_t AddIndented(std::string_view text, std::string& out, std::size_t outLimit);
  std::size_t AddPaged(std::string_view text, std::string& out, std::size_t outLimit);
  void AddToWord(std::string_view bytes, std::string& out);
  void EndWord();
  void EndLine(std::string& out);
  void WriteLineOut(std::string& out, std::size_t keep);
  std::int64_t Bound() const;

  bool m_paged;
  bool m_started = false;  // the first line's indent is written
  bool m_afterCr = false;  // a CR ended the last stretch: an LF next is part of its break

  // The page layout, as the settings give it and as it advances.
  std::int64_t m_charsPerLine = 40;
  int m_linesPerPage = 25;
  bool m_printPageNum = true;
  std::int64_t m_pageNo = 1;
  int m_lineNo = 1;
  std::string m_label;  // of m_pageNo

  // The line being filled: its length with the word being read, the word's
  // length so far, and whether the word is known to stay on this line.
  // m_pending holds what of the line is not written out yet: the words
  // that may still move to the next line.
  std::string m_pending;
  std::int64_t m_lineLength = 0;
  std::int64_t m_wordLength = 0;
  bool m_wordPlaced = false;
};

}  // namespace tvl
