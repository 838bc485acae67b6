#include "tvlbrl/tvlbrl.h"

#include <new>
#include <string>

#include "cmdline/ProgramMain.h"
#include "common/MessageBox.h"
#include "common/Settings.h"
#include "tvl_util/tvl_util.h"

namespace tvl {
namespace {

// The layout between the service's converted text and the output file.
struct LayoutOnTheWay {
  BrailleLayout layout;
  std::string laidOut;
};

extern "C" int LayOutConvertedText(void* rewriter, const char* bytes, size_t count,
                                   TvlWriteOutput write, void* output) {
  auto& self = *static_cast<LayoutOnTheWay*>(rewriter);
  try {
    self.laidOut.clear();
    if (count == 0)
      self.layout.Finish(self.laidOut);
    else
      self.layout.Add({bytes, count}, self.laidOut);
  } catch (const std::bad_alloc&) {
    MessageBox("Not enough memory.", "tvlbrl", kMbIconError);
    return 0;
  }
  return write(output, self.laidOut.data(), self.laidOut.size());
}

}  // namespace

std::optional<BrailleLayout> tvlbrl::LayoutFromSettings() {
  const int fileType = GetProfileIntEx(kBrailleSection, "FILETYPE", 1);
  if (fileType == 1) return BrailleLayout::Indented();
  if (fileType != 2) return std::nullopt;
  BraillePageSettings settings;
  settings.charsPerLine = GetProfileIntEx(kBrailleSection, "CHARS_PER_LINE", 40);
  settings.linesPerPage = GetProfileIntEx(kBrailleSection, "LINES_PER_PAGE", 25);
  settings.printPageNum = GetProfileIntEx(kBrailleSection, "PRINT_PAGENUM", 1);
  return BrailleLayout::Paged(settings);
}

bool tvlbrl::InitInstance() {
  TvlCmdLnApp::InitInstance();
  EndIfSystemTooOld();
  if (!HasArgumentCount(m_args, 2, "tvlbrl", "InFile OutFile")) {
    m_exitCode = kUsageExitCode;
    return false;
  }
  const std::string& inFile = m_args[0];
  const std::string& outFile = m_args[1];
  // The layout goes with the conversion: the output changes only when both
  // succeed, and the text is never read back.
  std::optional<BrailleLayout> layout = LayoutFromSettings();
  m_exitCode = RunServiceCall([&] {
    if (!layout)
      return ConvertDocument(inFile.c_str(), outFile.c_str(), "none", TVL_OUT_BRAILLE, 1);
    LayoutOnTheWay onTheWay{*layout, {}};
    return ConvertDocumentRewritten(inFile.c_str(), outFile.c_str(), "none", TVL_OUT_BRAILLE, 1,
                                    &LayOutConvertedText, &onTheWay);
  });
  return true;
}

}  // namespace tvl
