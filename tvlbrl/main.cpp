#include "cmdline/PreloadedPlugins.h"
#include "cmdline/ProgramMain.h"
#include "tvl_util/tvl_util.h"
#include "tvlbrl/tvlbrl.h"

namespace {
// Before the plugins or anything else opens a file.
tvl::StandardDescriptorsHeld g_standardDescriptors;
// The plugins come to life before main and go after it.
tvl::PreloadedPlugins g_preloadedPlugins;
}  // namespace

int main(int argc, char** argv) {
  return tvl::RunMainSteps("tvlbrl", [&] {
    tvl::EndIfSystemTooOld();
    if (!tvl::HasArgumentCount(argc, 2, "tvlbrl", "InFile OutFile")) return tvl::kUsageExitCode;
    const char* inFile = argv[1];
    const char* outFile = argv[2];
    // The layout goes with the conversion: the output changes only when both
    // succeed, and the text is never read back.
    const std::optional<tvl::BrailleLayout> layout = tvl::tvlbrl::LayoutFromSettings();
    const tvl::ServiceSession session;
    if (!layout) return ConvertDocument(inFile, outFile, "none", TVL_OUT_BRAILLE, 1);
    tvl::LayoutOnTheWay onTheWay{*layout, {}};
    return ConvertDocumentRewritten(inFile, outFile, "none", TVL_OUT_BRAILLE, 1,
                                    &tvl::LayOutConvertedText, &onTheWay);
  });
}
