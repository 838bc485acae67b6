// A stand-in script plugin for the preloader's tests: its version text and
// which exports it has are set when it is built. When unloaded it appends
// its name to the file named by TVL_FAKE_UNLOAD_LOG, so the order in which
// a host frees its plugins can be seen.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT std::int32_t TvlConvert(const void*, const char*, void*, const char*, std::int32_t) {
  return 0;
}
FAKE_EXPORT void TvlSetProperty(const char*, const char*) {}
// FAKE_VERSION picks the version text: 1 ours, 2 ours in capitals, 3 another
// version, 4 nothing written; without it the export is missing.
#ifdef FAKE_VERSION
FAKE_EXPORT void TvlGetAppVersion(char* out) {
  const char* const versions[] = {"", "Tavilo_10.10.1000(64bit)", "TAVILO_10.10.1000(64BIT)",
                                  "Tavilo_09.00.0999(64bit)"};
  if (FAKE_VERSION < 4) std::strcpy(out, versions[FAKE_VERSION]);
}
#endif

namespace {
struct UnloadRecorder {
  ~UnloadRecorder() {
    const char* log = std::getenv("TVL_FAKE_UNLOAD_LOG");
    if (!log) return;
    if (std::FILE* file = std::fopen(log, "a")) {
      std::fprintf(file, "%s\n", FAKE_NAME);
      std::fclose(file);
    }
  }
} g_recorder;
}  // namespace
