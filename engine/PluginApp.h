#pragma once
// The shell of a script plugin: one object per loaded plugin that owns the
// script's converters, the work buffers and the property map, and runs
// every conversion as reader, normalisation, writer through TvlCode.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Formats.h"
#include "engine/Normalize.h"
#include "engine/TextConverter.h"
#include "platform/mutex.h"
#include "platform/presence_marker.h"

namespace tvl {

// What a script brings to the shell: its format name, the converters that
// carry its tables, and its normalisation table.
struct ScriptDefinition {
  const char* name;  // accepted as a format name, e.g. "Grantha"
  // The script's converter of an id, or null where the engine's own
  // script-neutral converter serves (or the format has none).
  std::unique_ptr<TextConverter> (*makeConverter)(ConverterId id);
  void (*fillNormalize)(TvlCode_Normalize& table);
};

inline constexpr std::int32_t kInitialWorkSize = 1024;
// Input units a conversion reads at a time; the text is cut only after a
// blank, so a piece of text without blanks is read whole.
inline constexpr std::int32_t kPieceUnits = 1 << 16;

// 20 units of room per input unit plus 4,096; -1 when that leaves the
// signed 32-bit range.
std::int64_t GetBufferSize(std::int64_t length);

class TvlPluginApp {
 public:
  // pieceUnits other than the default is for tests that compare piece sizes.
  explicit TvlPluginApp(const ScriptDefinition& script, std::int32_t pieceUnits = kPieceUnits);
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
  std::int32_t DoConvert(const void* input, const FormatRow& in, void* output,
                         const FormatRow& out, std::int32_t outSize);
  // Runs reader, normalisation and writer piece by piece; returns the
  // output's length in units.
  std::int32_t ConvertPieces(const void* input, std::int64_t length, const FormatRow& in,
                             void* output, const FormatRow& out, std::int32_t outSize);
  bool GrowWorkBuffers(std::int64_t needed);
  // The converter of an id, built at its first use: a process that loads
  // the plugin for one conversion builds the tables of two converters, not
  // of all. Null for None.
  TextConverter* ConverterOf(ConverterId id);
  void BuildAllConverters();

  const ScriptDefinition& m_script;
  const std::int32_t m_pieceUnits;
  // The converters by id; null until first used or a property is set.
  std::array<std::unique_ptr<TextConverter>, kConverterCount> m_converters;
  TvlCode_Normalize m_normalize;
  PropertyMap m_properties;

  platform::ConversionMutex m_convMutex;
  std::unique_ptr<platform::PresenceMarker> m_presence;
  std::unique_ptr<TvlUnit[]> m_workA;  // the reader's TvlCode
  std::unique_ptr<TvlUnit[]> m_workB;  // the normalised TvlCode the writer reads
  std::int32_t m_workSize = 0;
};

// The one application object of this plugin module; each plugin defines it.
TvlPluginApp& ThePluginApp();

// The engine's own converter of an id, for formats no script changes.
std::unique_ptr<TextConverter> MakeEngineConverter(ConverterId id, const TvlCode_Normalize& normalize);

}  // namespace tvl
