// The three functions a script plugin exports; everything else is hidden.
#include <cstring>

#include "common/Version.h"
#include "engine/shell/PluginApp.h"
#include "engine/shell/tvl_plugin.h"

// C linkage and default visibility keep the three names unmangled and exported, matching the names
// tvl_plugin.h defines for a host to look up.
#define TVL_EXPORT extern "C" __attribute__((visibility("default")))

TVL_EXPORT int32_t TvlConvert(const void* input, const char* inFormat, void* output,
                              const char* outFormat, int32_t outSize) {
  return tvl::ThePluginApp().Convert(input, inFormat, output, outFormat, outSize);
}

TVL_EXPORT void TvlSetProperty(const char* key, const char* value) {
  tvl::ThePluginApp().SetProperty(key, value);
}

TVL_EXPORT void TvlGetAppVersion(char* out) {
  if (!out) return;
  const std::string version = tvl::GetAppVersionString();
  // Copies the terminator as well, size + 1 bytes, so out must have room for the whole string and
  // its NUL.
  std::memcpy(out, version.c_str(), version.size() + 1);
}
