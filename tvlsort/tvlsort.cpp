// The sorter: the lines of a document in the order of their sort keys,
// through the conversion service.
#include "cmdline/PreloadedPlugins.h"
#include "cmdline/ProgramMain.h"
#include "tvl_util/tvl_util.h"

namespace {
// Before the plugins or anything else opens a file.
tvl::StandardDescriptorsHeld g_standardDescriptors;
tvl::PreloadedPlugins g_preloadedPlugins;
}  // namespace

int main(int argc, char** argv) {
  return tvl::RunMainSteps("tvlsort", [&] {
    tvl::EndIfSystemTooOld();
    if (!tvl::HasArgumentCount(argc, 4, "tvlsort", "InFile OutFile Direction OutType"))
      return tvl::kUsageExitCode;
    const char* inFile = argv[1];
    const char* outFile = argv[2];
    const int ascending = tvl::AscendingFlagOf(argv[3]);
    const int unicodeOut = tvl::UnicodeFlagOf(argv[4]);
    const tvl::ServiceSession session;
    return SortDocument(inFile, outFile, ascending, unicodeOut);
  });
}
