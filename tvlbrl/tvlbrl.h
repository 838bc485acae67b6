#pragma once
// The Braille converter: a document to ASCII Braille through the conversion
// service, laid out on its way into the output as the settings ask
// (indented, or in lines and pages with page labels).
#include <cstddef>
#include <optional>
#include <string>

#include "tvl_util/tvl_util.h"
#include "tvlbrl/BrailleLayout.h"

namespace tvl {

inline constexpr const char* kBrailleSection = "TAVILO\\EXPORT_OPTIONS\\BRAILLE";

// The program's settings, read by main before the conversion.
class tvlbrl {
 public:
  // The layout "FILETYPE" asks for: 1 indented, 2 paged with the page
  // settings (each beyond its limit taken as the limit); none for any other
  // value, which leaves the text as the service writes it.
  static std::optional<BrailleLayout> LayoutFromSettings();
};

// The layout between the service's converted text and the output file.
struct LayoutOnTheWay {
  BrailleLayout layout;
  std::string laidOut;
};

// The service's rewriter that lays the converted text out on its way;
// rewriter is a LayoutOnTheWay.
extern "C" int LayOutConvertedText(void* rewriter, const char* bytes, size_t count,
                                   TvlWriteOutput write, void* output);

}  // namespace tvl
