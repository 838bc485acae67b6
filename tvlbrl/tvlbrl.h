#pragma once
// The Braille converter: a document to ASCII Braille through the conversion
// service, laid out on its way into the output as the settings ask
// (indented, or in lines and pages with page labels).
#include <optional>

#include "cmdline/TvlCmdLnApp.h"
#include "tvlbrl/BrailleLayout.h"

namespace tvl {

inline constexpr const char* kBrailleSection = "TAVILO\\EXPORT_OPTIONS\\BRAILLE";

class tvlbrl : public TvlCmdLnApp {
 public:
  bool InitInstance() override;

  // The layout "FILETYPE" asks for: 1 indented, 2 paged with the page
  // settings (each beyond its limit taken as the limit); none for any other
  // value, which leaves the text as the service writes it.
  static std::optional<BrailleLayout> LayoutFromSettings();
};

}  // namespace tvl
