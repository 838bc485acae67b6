/*
 * Holds the helpers that every command-line program's main uses: reporting a lack of memory,
 * ending on a system that is too old, checking the argument count against a usage text, and the
 * session that keeps the wait notice up around the service. It also maps argument texts to the
 * service's codes and flags, compared without regard to case.
 */
#include "cmdline/ProgramMain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/MessageBox.h"
#include "common/Settings.h"
#include "common/Version.h"
#include "platform/ansi_case.h"
#include "platform/message_line.h"
#include "platform/standard_descriptors.h"
#include "tvl_util/tvl_util.h"

namespace tvl {

StandardDescriptorsHeld::StandardDescriptorsHeld() { platform::HoldClosedStandardDescriptors(); }

int ReportNoMemory(std::string_view program) noexcept {
  char line[160];
  // The program name is cut to 64 characters so that the whole line fits the 160-byte buffer.
  std::snprintf(line, sizeof line, "%.*s: not enough memory; the output is left as it was",
                static_cast<int>(std::min<std::size_t>(program.size(), 64)), program.data());
  platform::PrintMessageLine(line);
  return TVL_UTIL_OUT_OF_MEMORY;
}

void EndIfSystemTooOld() {
  GetRichEditClass();
  if (!CheckWindowsVersion()) std::exit(1);
}

std::string UsageText(std::string_view program, std::string_view usageArgs) {
  char version[32];
  std::snprintf(version, sizeof version, " %d.%d.%d", kVersionMajor, kVersionMinor,
                kVersionRelease);
  std::string text(program);
  // For example, program "tvlsort" with usageArgs "in out" gives "tvlsort
  // <major>.<minor>.<release>", a blank line and "usage: tvlsort in out".
  text.append(version).append("\n\nusage: ").append(program).append(1, ' ').append(usageArgs);
  return text;
}

bool HasArgumentCount(int argc, int count, std::string_view program,
                      std::string_view usageArgs) {
  // argc counts the program's name as well, so count 2 needs argc 3.
  if (argc - 1 == count) return true;
  MessageBox(UsageText(program, usageArgs), program, kMbOk);
  return false;
}

ServiceSession::ServiceSession() {
  // The notice goes up before the service begins; the destructor undoes both in the reverse order.
  m_notice.ShowMessage("Conversion is in progress\n\nPlease wait");
  BeginService();
}

ServiceSession::~ServiceSession() {
  EndService();
  m_notice.CloseMessage();
}

int OutTypeCodeOf(std::string_view outType) {
  struct Row {
    const char* text;
    int code;
  };
  static constexpr Row kRows[] = {
      {"ANSI", TVL_OUT_ANSI},         {"UNICODE", TVL_OUT_UNICODE}, {"TAVILO", TVL_OUT_TAVILO},
      {"ISO15919", TVL_OUT_ISO15919}, {"IAST", TVL_OUT_IAST},
  };
  // The first matching row wins; a text matching none, the empty text included, falls back to
  // ANSI.
  for (const Row& row : kRows)
    if (platform::EqualNoCase1252(outType, row.text)) return row.code;
  return TVL_OUT_ANSI;
}

int RetainLatinFlagOf(std::string_view retain) {
  // "0" must match exactly, while "false" matches in any case; everything else, the empty text
  // included, gives 1.
  return platform::EqualNoCase1252(retain, "false") || retain == "0" ? 0 : 1;
}

int AscendingFlagOf(std::string_view direction) {
  return platform::EqualNoCase1252(direction, "descending") ? 0 : 1;
}

int UnicodeFlagOf(std::string_view outType) {
  return platform::EqualNoCase1252(outType, "ansi") ? 0 : 1;
}

}  // namespace tvl
