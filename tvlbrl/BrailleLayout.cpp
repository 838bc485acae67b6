// The Braille output laid out in lines and pages.
#include <cstdio>
#include <cstring>
#include <new>

#include "common/Settings.h"
#include "common/SplitToken.h"
#include "engine/LiteralBuilders.h"
#include "platform/message_box.h"
#include "platform/temp_file.h"
#include "tvlbrl/tvlbrl.h"

namespace tvl {
namespace {

void ShowFileError(const std::string& errorText) {
  platform::MessageBox("File error: " + errorText, "tvlbrl", platform::kMbOk);
}

// The whole file, or nothing after a reported failure.
bool ReadWholeFile(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    ShowFileError(path + ": " + platform::LastSystemErrorText());
    return false;
  }
  bool ok = true;
  try {
    char chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    if (std::ferror(file)) {
      ShowFileError(path + ": " + platform::LastSystemErrorText());
      ok = false;
    }
  } catch (const std::bad_alloc&) {
    platform::MessageBox("Not enough memory.", "tvlbrl", platform::kMbIconError);
    ok = false;
  }
  std::fclose(file);
  return ok;
}

// The rewritten text, written into a temporary file beside dst and then put
// in dst's place; 1 on success, 0 after reporting a failure.
class Rewrite {
 public:
  explicit Rewrite(const std::string& dst)
      : m_dst(dst), m_file(platform::FolderOfPath(dst), ".tvlbrl", ".tmp") {
    if (!m_file.IsOpen()) Report();
  }
  bool IsOpen() const { return m_file.IsOpen(); }
  void Write(std::string_view bytes) { m_ok = m_ok && m_file.Write(bytes.data(), bytes.size()); }
  int Finish() {
    if (!m_ok || !m_file.ReplaceTarget(m_dst)) return Report();
    return 1;
  }

 private:
  int Report() {
    ShowFileError(m_dst + ": " + m_file.ErrorText());
    return 0;
  }
  std::string m_dst;
  platform::TempFile m_file;
  bool m_ok = true;
};

// Calls visit for each line with a flag that says whether a break ended it.
// CR LF is one break; any other CR or LF is one by itself; the piece after
// the last break is the last line, empty or not. While its line is visited
// the break is a NUL, so every line is NUL-terminated without a copy.
template <class Visit>
void ForEachLine(std::string& text, Visit visit) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) break;
    const char breakChar = text[end];
    text[end] = '\0';
    visit(std::string_view(text).substr(start, end - start), true);
    text[end] = breakChar;
    const bool crLf = breakChar == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  visit(std::string_view(text).substr(start), false);
}

// The next word of a NUL-terminated line, with the blank or tab that ended
// it. A word that reaches the token cap, or holds a NUL byte, is taken whole
// all the same, so no text is lost.
std::string NextWord(const char*& cursor, const char* end, bool& endsLine) {
  static char token[kTokenMax + 1];
  std::string word;
  char delimiter = 0;
  for (;;) {
    const int ended = SplitNextToken(&cursor, token, &delimiter, " \t", 0);
    word += token;
    if (ended) {
      word += delimiter;
      break;
    }
    if (cursor >= end) break;
    if (*cursor == '\0') word += *cursor++;  // a NUL byte inside the line
  }
  endsLine = delimiter == 0;
  return word;
}

}  // namespace

std::string tvlbrl::MakePageLabel(int pageNo) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", pageNo);
  std::string label(reinterpret_cast<const char*>(MakeCodeStr(' ', ' ', '#')));
  for (const char* d = digits; *d >= '0' && *d <= '9'; ++d) {
    const int letter = *d == '0' ? 'J' : *d + 16;
    label += reinterpret_cast<const char*>(MakeCodeStr(letter));
  }
  return label;
}

void tvlbrl::WriteLineOut(std::string& out, const std::string& line) {
  out += line;
  if (m_printPageNum && m_lineNo == 1) {
    const std::string label = MakePageLabel(m_pageNo);
    const long long padding = static_cast<long long>(m_charsPerLine) -
                              static_cast<long long>(line.size()) -
                              static_cast<long long>(label.size());
    if (padding > 0) out.append(static_cast<std::size_t>(padding), ' ');
    out += label;
  }
  out += "\r\n";
  if (++m_lineNo > m_linesPerPage) {
    m_lineNo = 1;
    ++m_pageNo;
  }
}

void tvlbrl::WrapBrailleLine(std::string& out, std::string_view text) {
  std::string line;
  const char* cursor = text.data();
  bool endsLine = false;
  while (!endsLine) {
    const std::string word = NextWord(cursor, text.data() + text.size(), endsLine);
    const long long reserve =
        m_printPageNum && m_lineNo == 1 ? static_cast<long long>(MakePageLabel(m_pageNo).size()) : 0;
    const long long bound = static_cast<long long>(m_charsPerLine) - reserve;
    if (!line.empty() && static_cast<long long>(line.size() + word.size()) >= bound) {
      WriteLineOut(out, line);
      line.clear();
    }
    line += word;
  }
  if (!line.empty()) WriteLineOut(out, line);
}

int tvlbrl::WriteIndentedCopy(const std::string& src, const std::string& dst) {
  std::string text;
  if (!ReadWholeFile(src, text)) return 0;
  Rewrite rewrite(dst);
  if (!rewrite.IsOpen()) return 0;
  rewrite.Write("  ");
  ForEachLine(text, [&](std::string_view line, bool ended) {
    rewrite.Write(line);
    if (ended) rewrite.Write("\r\n  ");
  });
  return rewrite.Finish();
}

int tvlbrl::WritePagedCopy(const std::string& src, const std::string& dst) {
  std::string text;
  if (!ReadWholeFile(src, text)) return 0;
  Rewrite rewrite(dst);
  if (!rewrite.IsOpen()) return 0;
  std::string lines;
  ForEachLine(text, [&](std::string_view line, bool) {
    lines.clear();
    WrapBrailleLine(lines, line);
    rewrite.Write(lines);
  });
  return rewrite.Finish();
}

void tvlbrl::LayOutBrailleFile(const std::string& outFile) {
  const int fileType = GetProfileIntEx(kBrailleSection, "FILETYPE", 1);
  if (fileType == 1) {
    WriteIndentedCopy(outFile, outFile);
  } else if (fileType == 2) {
    m_pageNo = 1;
    m_lineNo = 1;
    m_charsPerLine = GetProfileIntEx(kBrailleSection, "CHARS_PER_LINE", 40);
    m_linesPerPage = GetProfileIntEx(kBrailleSection, "LINES_PER_PAGE", 25);
    m_printPageNum = GetProfileIntEx(kBrailleSection, "PRINT_PAGENUM", 1);
    WritePagedCopy(outFile, outFile);
  }
}

}  // namespace tvl
