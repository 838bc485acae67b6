#pragma once
// The shell of a script plugin: one object per loaded plugin that owns the
// script's converters, the work buffers and the property map, and runs
// every conversion as reader, normalisation, writer through TvlCode.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Formats.h"
#include "engine/Normalize.h"
#include "engine/TvlCode_UNICODE.h"
#include "engine/TvlPhonetic.h"
#include "platform/mutex.h"
#include "platform/presence_marker.h"

namespace tvl {

// What a script brings to the shell: its format name and its tables.
struct ScriptDefinition {
  const char* name;  // accepted as a format name, e.g. "Grantha"
  std::unique_ptr<TvlPhonetic> (*makePhonetic)();
  std::unique_ptr<TvlCode_UNICODE> (*makeUnicode)();
  void (*fillNormalize)(TvlCode_Normalize& table);
};

using PropertyMap = std::map<std::string, std::string>;

inline constexpr std::int32_t kInitialWorkSize = 1024;

// 20 units of room per input unit plus 4,096; -1 when that leaves the
// signed 32-bit range.
std::int64_t GetBufferSize(std::int64_t length);

class TvlPluginApp {
 public:
  explicit TvlPluginApp(const ScriptDefinition& script);
  ~TvlPluginApp();
  TvlPluginApp(const TvlPluginApp&) = delete;
  TvlPluginApp& operator=(const TvlPluginApp&) = delete;

  std::int32_t Convert(const void* input, const char* inFormat, void* output,
                       const char* outFormat, std::int32_t outSize);
  void SetProperty(const char* key, const char* value);
  const PropertyMap& GetPropertyMap() const { return m_properties; }

 private:
  void InitInstance();
  void ExitInstance();
  std::int32_t DoConvert(const void* input, TvlFormat inFormat, void* output, TvlFormat outFormat,
                         std::int32_t outSize);
  bool GrowWorkBuffers(std::int32_t needed);
  // Reads input into work buffer A; false when the format has no reader.
  bool ReadInput(TvlFormat format, const void* input, int length);
  // Writes work buffer B into output; false when the format has no writer.
  bool WriteOutput(TvlFormat format, void* output, std::int32_t outSize);

  const ScriptDefinition& m_script;
  // The converters, built in this order when the plugin loads.
  std::unique_ptr<TvlPhonetic> m_phonetic;
  std::unique_ptr<TvlCode_UNICODE> m_unicode;
  TvlCode_Normalize m_normalize;
  PropertyMap m_properties;

  platform::ConversionMutex m_convMutex;
  std::unique_ptr<platform::PresenceMarker> m_presence;
  std::vector<TvlUnit> m_workA;  // the reader's TvlCode
  std::vector<TvlUnit> m_workB;  // the normalised TvlCode the writer reads
  std::int32_t m_workSize = kInitialWorkSize;
};

// The one application object of this plugin module; each plugin defines it.
TvlPluginApp& ThePluginApp();

}  // namespace tvl
