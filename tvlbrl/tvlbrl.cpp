#include "tvlbrl/tvlbrl.h"

#include <new>
#include <string_view>
#include <vector>
#include <string>

#include "common/Settings.h"
#include "tvl_util/tvl_util.h"

namespace tvl {
namespace {

// The laid-out text is handed to the output in pieces of about this size.
constexpr std::size_t kLaidOutPieceBytes = 256 * 1024;

}  // namespace

extern "C" int LayOutConvertedText(void* rewriter, const char* bytes, size_t count,
                                   TvlWriteOutput write, void* output) {
  auto& self = *static_cast<LayoutOnTheWay*>(rewriter);
  const auto writeLaidOut = [&] { return write(output, self.laidOut.data(), self.laidOut.size()); };
  try {
    // Written away in pieces as it is laid out: the padding of long lines
    // would otherwise make the text many times its size in memory.
    for (std::string_view text(bytes, count); !text.empty();) {
      self.laidOut.clear();
      text.remove_prefix(self.layout.Add(text, self.laidOut, kLaidOutPieceBytes));
      if (!writeLaidOut()) return 0;
    }
    if (count > 0) return 1;
    self.laidOut.clear();
    self.layout.Finish(self.laidOut);
  } catch (const std::bad_alloc&) {
    return TVL_REWRITE_OUT_OF_MEMORY;  // the service reports it
  } catch (...) {
    return 0;  // nothing thrown passes back into the service
  }
  return writeLaidOut();
}

std::optional<BrailleLayout> tvlbrl::LayoutFromSettings() {
  // One reading of the settings file for all four, however large it is.
  const std::vector<int> values = GetProfileIntsEx(
      kBrailleSection,
      {{"FILETYPE", 1}, {"CHARS_PER_LINE", 40}, {"LINES_PER_PAGE", 25}, {"PRINT_PAGENUM", 1}});
  const int fileType = values[0];
  if (fileType == 1) return BrailleLayout::Indented();
  if (fileType != 2) return std::nullopt;
  return BrailleLayout::Paged({values[1], values[2], values[3]});
}

}  // namespace tvl
