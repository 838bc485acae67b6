// The document converter: a document to another script or notation through
// the conversion service.
#include "cmdline/PreloadedPlugins.h"
#include "cmdline/ProgramMain.h"
#include "tvl_util/tvl_util.h"

namespace {
// Before the plugins or anything else opens a file.
tvl::StandardDescriptorsHeld g_standardDescriptors;
// The plugins come to life before main and go after it.
tvl::PreloadedPlugins g_preloadedPlugins;
}  // namespace

int main(int argc, char** argv) {
  return tvl::RunMainSteps("tvldc", [&] {
    tvl::EndIfSystemTooOld();
    if (!tvl::HasArgumentCount(argc, 5, "tvldc", "InFile OutFile Script OutType RetainLatin"))
      return tvl::kUsageExitCode;
    const char* inFile = argv[1];
    const char* outFile = argv[2];
    const char* script = argv[3];
    const int outType = tvl::OutTypeCodeOf(argv[4]);
    const int retainLatin = tvl::RetainLatinFlagOf(argv[5]);
    const tvl::ServiceSession session;
    return ConvertDocument(inFile, outFile, script, outType, retainLatin);
  });
}
