#pragma once
// The shell of a script plugin: one object per loaded plugin that owns the
// property map and a small pool of conversion contexts (the script's
// converters with their work buffers), and runs every conversion as reader,
// normalisation, writer through TvlCode, several at once on several threads.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/shell/Formats.h"
#include "engine/formats/Normalize.h"
#include "engine/shell/ScriptDefinition.h"
#include "engine/shell/TextConverter.h"
#include "platform/mutex.h"
#include "platform/presence_marker.h"

namespace tvl {

inline constexpr std::int32_t kInitialWorkSize = 1024;
// Input units a conversion reads at a time; the text is cut only after a
// blank, so a piece of text without blanks is read whole.
inline constexpr std::int32_t kPieceUnits = 1 << 16;

// 20 units of room per input unit plus 4,096; -1 when that leaves the
// signed 32-bit range.
std::int64_t GetBufferSize(std::int64_t length);

// Conversions that may run at once in one plugin: a further context is
// built only when a call comes while every context is busy.
inline constexpr std::size_t kMaxConversionContexts = 4;

// What one conversion works in: its own converters (and so their tables),
// its own work buffers and its own copy of the properties. Nothing in it is
// shared with another context but the script's normalisation table, which
// is only read, so contexts convert at once on different threads.
class ConversionContext {
 public:
  ConversionContext(const ScriptDefinition& script, const TvlCode_Normalize& normalize);
  ConversionContext(const ConversionContext&) = delete;
  ConversionContext& operator=(const ConversionContext&) = delete;

  // The converter a factory builds, built at its first use with the
  // properties stored so far: a process that loads the plugin for one
  // conversion builds the tables of two converters, not of all. Null for a
  // null factory.
  TextConverter* ConverterOf(ConverterFactory factory);
  // Keeps the properties and tells every converter built; under Mutex().
  void TakeProperties(const PropertyMap& properties);
  const PropertyMap& Properties() const { return m_properties; }
  bool GrowWorkBuffers(std::int64_t needed);
  TvlUnit* WorkA() const { return m_workA.get(); }  // the reader's TvlCode
  TvlUnit* WorkB() const { return m_workB.get(); }  // the normalised TvlCode the writer reads
  std::int32_t WorkSize() const { return m_workSize; }
  // Held for a whole conversion, and while properties change.
  platform::ConversionMutex& Mutex() { return m_mutex; }

 private:
  const ScriptDefinition& m_script;
  const TvlCode_Normalize& m_normalize;
  // The converters in the order of DistinctConverterFactories(); null until first used.
  std::array<std::unique_ptr<TextConverter>, kMostConverters> m_converters;
  PropertyMap m_properties;
  platform::ConversionMutex m_mutex;
  std::unique_ptr<TvlUnit[]> m_workA;
  std::unique_ptr<TvlUnit[]> m_workB;
  std::int32_t m_workSize = 0;
};

// Why a conversion ended; only the C interface turns it into a count.
enum class ConvertStatus : std::uint8_t {
  kDone,                // count: the output's length in units
  kSizeAnswered,        // count: the output size needed, for outSize 0
  kInvalidInputFormat,
  kInvalidOutputFormat,
  kRefusedArguments,    // a null input, a negative size, or no output to write to
  kInputTooLong,        // its output size leaves the signed 32-bit range
  kOutOfMemory,
  kNoConverter,         // a known format without a reader or a writer
};

struct ConvertResult {
  ConvertStatus status;
  std::int32_t count = 0;
};

class TvlPluginApp {
 public:
  // pieceUnits other than the default is for tests that compare piece sizes.
  explicit TvlPluginApp(const ScriptDefinition& script, std::int32_t pieceUnits = kPieceUnits);
  ~TvlPluginApp();
  TvlPluginApp(const TvlPluginApp&) = delete;
  TvlPluginApp& operator=(const TvlPluginApp&) = delete;

  std::int32_t Convert(const void* input, const char* inFormat, void* output,
                       const char* outFormat, std::int32_t outSize);
  // Applies to every conversion that starts after it returns.
  void SetProperty(const char* key, const char* value);
  const PropertyMap& GetPropertyMap() const { return m_properties; }
  // Contexts built so far; for tests.
  std::size_t ContextCount();

 private:
  class ContextInUse;

  void InitInstance();
  void ExitInstance();
  ConvertResult DoConvert(const void* input, const FormatRow& in, void* output,
                          const FormatRow& out, std::int32_t outSize);
  static std::int32_t ReportResult(const ConvertResult& result, void* output, const FormatRow* out,
                                   std::int32_t outSize);
  // Runs reader, normalisation and writer piece by piece; counts the
  // output's length in units.
  ConvertResult ConvertPieces(ConversionContext& context, const void* input, std::int64_t length,
                             const FormatRow& in, void* output, const FormatRow& out,
                             std::int32_t outSize);
  // An idle context, taken out of the idle list: the one freed last, a new
  // one while all are busy and there is room for it, else the first freed;
  // null when memory runs out before any context is built.
  ConversionContext* TakeContext();
  void ReturnContext(ConversionContext& context);
  // Builds a context outside the pool's lock; null when memory runs out.
  std::unique_ptr<ConversionContext> BuildContext();

  const ScriptDefinition& m_script;
  const std::int32_t m_pieceUnits;
  TvlCode_Normalize m_normalize;

  // The pool's lock guards what follows it.
  std::mutex m_poolMutex;
  std::condition_variable m_contextFreed;
  PropertyMap m_properties;
  std::vector<std::unique_ptr<ConversionContext>> m_contexts;
  std::vector<ConversionContext*> m_idle;  // the last one freed at the back
  std::size_t m_contextsBuilding = 0;  // being built outside the lock
  std::unique_ptr<platform::PresenceMarker> m_presence;
};

// The one application object of this plugin module; each plugin defines it.
TvlPluginApp& ThePluginApp();


}  // namespace tvl
