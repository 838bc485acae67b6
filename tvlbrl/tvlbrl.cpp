#include "tvlbrl/tvlbrl.h"

#include <new>
#include <string>

#include "common/Settings.h"
#include "tvl_util/tvl_util.h"

namespace tvl {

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
    return TVL_REWRITE_OUT_OF_MEMORY;  // the service reports it
  } catch (...) {
    return 0;  // nothing thrown passes back into the service
  }
  return write(output, self.laidOut.data(), self.laidOut.size());
}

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

}  // namespace tvl
