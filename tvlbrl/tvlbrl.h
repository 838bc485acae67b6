#pragma once
// The Braille converter: a document to ASCII Braille through the conversion
// service, then laid out as the settings ask (indented, or in lines and
// pages with page labels).
#include <cstdio>
#include <string>
#include <string_view>

#include "cmdline/TvlCmdLnApp.h"

namespace tvl {

inline constexpr const char* kBrailleSection = "TAVILO\\EXPORT_OPTIONS\\BRAILLE";

class tvlbrl : public TvlCmdLnApp {
 public:
  bool InitInstance() override;

  // Rewrites the output file as "FILETYPE" asks: 1 indented, 2 paged, any
  // other value leaves it alone.
  void LayOutBrailleFile(const std::string& outFile);

  // Each reads src whole and writes the rewritten text over dst through a
  // temporary file beside it: 1 when dst holds the new text, 0 after a
  // failure it has reported (dst is then as it was).
  int WriteIndentedCopy(const std::string& src, const std::string& dst);
  int WritePagedCopy(const std::string& src, const std::string& dst);

  // Word-wraps one line (without its line break) into out; the line must be
  // followed by a NUL (as std::string's text is).
  void WrapBrailleLine(std::string& out, std::string_view text);
  // "  #" and a letter per digit of the page number: A-I for 1-9, J for 0.
  static std::string MakePageLabel(int pageNo);

  int m_charsPerLine = 40;
  int m_linesPerPage = 25;
  int m_printPageNum = 1;
  int m_pageNo = 1;
  int m_lineNo = 1;

 private:
  void WriteLineOut(std::string& out, const std::string& line);
};

}  // namespace tvl
