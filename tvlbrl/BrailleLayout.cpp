// The Braille output laid out in lines and pages as it streams.
#include "tvlbrl/BrailleLayout.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/lookup/LiteralBuilders.h"

namespace tvl {
namespace {

// Bytes that end a word or a line; the scans skip every other byte at once.
enum : std::uint8_t { kText = 0, kWordEnd = 1, kLineEnd = 2 };

constexpr std::array<std::uint8_t, 256> MakeStops(bool words) {
  std::array<std::uint8_t, 256> stops{};
  stops['\r'] = stops['\n'] = kLineEnd;
  if (words) stops[' '] = stops['\t'] = kWordEnd;
  return stops;
}
constexpr std::array<std::uint8_t, 256> kLineStops = MakeStops(false);
constexpr std::array<std::uint8_t, 256> kWordStops = MakeStops(true);

// Where the next stop is, or the end of the text.
std::size_t NextStop(std::string_view text, std::size_t from,
                     const std::array<std::uint8_t, 256>& stops) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  while (from < text.size() && stops[bytes[from]] == kText) ++from;
  return from;
}

}  // namespace

BrailleLayout BrailleLayout::Indented() { return BrailleLayout(false); }

BrailleLayout BrailleLayout::Paged(const BraillePageSettings& settings) {
  BrailleLayout layout(true);
  layout.m_charsPerLine = std::min(settings.charsPerLine, kMaxCharsPerLine);
  layout.m_linesPerPage = std::min(settings.linesPerPage, kMaxLinesPerPage);
  layout.m_printPageNum = settings.printPageNum != 0;
  layout.m_label = MakePageLabel(layout.m_pageNo);
  return layout;
}

std::string BrailleLayout::MakePageLabel(std::int64_t pageNo) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(pageNo));
  std::string label(reinterpret_cast<const char*>(MakeCodeStr(' ', ' ', '#')));
  for (const char* d = digits; *d >= '0' && *d <= '9'; ++d) {
    const int letter = *d == '0' ? 'J' : *d + 16;
    label += reinterpret_cast<const char*>(MakeCodeStr(letter));
  }
  return label;
}

std::size_t BrailleLayout::Add(std::string_view text, std::string& out, std::size_t outLimit) {
  return m_paged ? AddPaged(text, out, outLimit) : AddIndented(text, out, outLimit);
}

void BrailleLayout::Finish(std::string& out) {
  if (!m_paged) {
    AddIndented({}, out, SIZE_MAX);  // an empty text is one empty line, indented too
    return;
  }
  EndLine(out);
}

// CR LF is one break; any other CR or LF is one by itself.
std::size_t BrailleLayout::AddIndented(std::string_view text, std::string& out,
                                       std::size_t outLimit) {
  if (!m_started) {
    out += "  ";
    m_started = true;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t stop = NextStop(text, at, kLineStops);
    if (stop > at) m_afterCr = false;
    out.append(text, at, stop - at);
    if (stop == text.size()) break;
    const bool lfOfCrLf = m_afterCr && text[stop] == '\n';
    m_afterCr = text[stop] == '\r';
    if (!lfOfCrLf) out += "\r\n  ";
    at = stop + 1;
    if (out.size() >= outLimit) return at;
  }
  return text.size();
}

std::size_t BrailleLayout::AddPaged(std::string_view text, std::string& out,
                                    std::size_t outLimit) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t stop = NextStop(text, at, kWordStops);
    if (stop == text.size()) {
      AddToWord(text.substr(at), out);
      m_afterCr = false;
      break;
    }
    if (kWordStops[static_cast<unsigned char>(text[stop])] == kWordEnd) {
      // A word with the blank or tab that ends it; in a run of blanks each
      // further blank is a word of its own.
      AddToWord(text.substr(at, stop + 1 - at), out);
      EndWord();
      m_afterCr = false;
    } else {
      if (stop > at) {
        AddToWord(text.substr(at, stop - at), out);
        m_afterCr = false;
      }
      const bool lfOfCrLf = m_afterCr && text[stop] == '\n';
      m_afterCr = text[stop] == '\r';
      if (!lfOfCrLf) EndLine(out);
    }
    at = stop + 1;
    if (out.size() >= outLimit) return at;
  }
  return text.size();
}

// The reserve for the label on a page's first line: a line stays below the
// bound, unless it holds a single word that alone reaches it.
std::int64_t BrailleLayout::Bound() const {
  const bool labelled = m_printPageNum && m_lineNo == 1;
  return m_charsPerLine - (labelled ? static_cast<std::int64_t>(m_label.size()) : 0);
}

// A word's length only grows, so the line is broken before it as soon as
// the part seen so far no longer fits; a word on an otherwise empty line
// stays there, however long.
void BrailleLayout::AddToWord(std::string_view bytes, std::string& out) {
  const auto count = static_cast<std::int64_t>(bytes.size());
  m_pending.append(bytes);
  m_lineLength += count;
  m_wordLength += count;
  if (!m_wordPlaced) {
    const bool lineBefore = m_lineLength > m_wordLength;
    if (lineBefore && m_lineLength >= Bound())
      WriteLineOut(out, static_cast<std::size_t>(m_wordLength));
    m_wordPlaced = m_lineLength == m_wordLength;
  }
  // Once the word is known to stay on the line, the line so far is final
  // (its padding depends only on its length): it can go out now, so only a
  // word still undecided, shorter than the width, is ever held.
  if (m_wordPlaced) {
    out += m_pending;
    m_pending.clear();
  }
}

void BrailleLayout::EndWord() {
  m_wordLength = 0;
  m_wordPlaced = false;
}

// An empty line writes nothing and counts no line.
void BrailleLayout::EndLine(std::string& out) {
  if (m_lineLength > 0) WriteLineOut(out, 0);
  EndWord();
}

// Writes the line out but for the last keep bytes in hand (the word that
// starts the next line): the labelled first line of a page padded so that
// its label ends at the width, then CR LF.
void BrailleLayout::WriteLineOut(std::string& out, std::size_t keep) {
  out.append(m_pending, 0, m_pending.size() - keep);
  m_pending.erase(0, m_pending.size() - keep);
  const std::int64_t length = m_lineLength - static_cast<std::int64_t>(keep);
  if (m_printPageNum && m_lineNo == 1) {
    const std::int64_t padding =
        m_charsPerLine - length - static_cast<std::int64_t>(m_label.size());
    if (padding > 0) out.append(static_cast<std::size_t>(padding), ' ');
    out += m_label;
  }
  out += "\r\n";
  m_lineLength = static_cast<std::int64_t>(keep);
  if (++m_lineNo > m_linesPerPage) {
    m_lineNo = 1;
    m_label = MakePageLabel(++m_pageNo);
  }
}

}  // namespace tvl
