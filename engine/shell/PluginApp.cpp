#include "engine/shell/PluginApp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "engine/shell/ScriptConverters.h"
#include "platform/memory_advice.h"

namespace tvl {
namespace {

constexpr const char* kPresenceMarkerName = "TaviloSoftwareIsRunningMutexName";
constexpr std::string_view kOutOfMemory = "Out of memory.";
constexpr TvlUnit kBlank = 0x20;
// Inputs from this length on write outputs of megabytes, whose fresh pages
// are cheaper to fault in as huge pages or all at once.
constexpr std::int64_t kLargeInputUnits = std::int64_t{1} << 20;

// Sets the output's first unit to NUL at the format's width.
void ClearOutput(void* output, const FormatRow& format) {
  if (format.unitBytes == 2)
    static_cast<char16_t*>(output)[0] = 0;
  else
    static_cast<TvlUnit*>(output)[0] = 0;
}

template <class Unit>
std::int32_t BoundedLength(const Unit* text, std::int32_t limit) {
  std::int32_t n = 0;
  while (n < limit && text[n]) ++n;
  return n;
}

// Length of a NUL-terminated output of fewer than limit units.
std::int32_t OutputLength(const void* output, const FormatRow& format, std::int32_t limit) {
  if (format.unitBytes == 2) return BoundedLength(static_cast<const char16_t*>(output), limit);
  return BoundedLength(static_cast<const TvlUnit*>(output), limit);
}

// Writes ASCII text at the output's width, cut to fit outSize with its NUL.
void WriteAscii(void* output, const FormatRow& format, std::int32_t outSize, std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(outSize - 1));
  for (std::size_t i = 0; i <= n; ++i) {
    const char16_t unit = i < n ? static_cast<char16_t>(text[i]) : 0;
    if (format.unitBytes == 2)
      static_cast<char16_t*>(output)[i] = unit;
    else
      static_cast<TvlUnit*>(output)[i] = static_cast<TvlUnit>(unit);
  }
}

void PrintNotice(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

std::int64_t MeasureInput(const void* input, const FormatRow& format) {
  if (format.unitBytes == 2)
    return static_cast<std::int64_t>(std::u16string_view(static_cast<const char16_t*>(input)).size());
  return static_cast<std::int64_t>(std::strlen(static_cast<const char*>(input)));
}

// Where the piece that starts at begin ends: right after the last blank
// within pieceUnits, or, with no blank there, right after the next one. No
// token, look-ahead or look-behind of any reader or writer crosses a blank.
template <class Unit>
std::int64_t PieceEnd(const Unit* text, std::int64_t begin, std::int64_t length,
                      std::int64_t pieceUnits) {
  const std::int64_t limit = begin + pieceUnits;
  if (limit >= length) return length;
  for (std::int64_t i = limit; i > begin; --i)
    if (text[i - 1] == kBlank) return i;
  for (std::int64_t i = limit; i < length; ++i)
    if (text[i] == kBlank) return i + 1;
  return length;
}

}  // namespace

std::int64_t GetBufferSize(std::int64_t length) {
  const std::int64_t needed = (5 * length + 1024) * 4;
  return needed > std::numeric_limits<std::int32_t>::max() ? -1 : needed;
}

ConversionContext::ConversionContext(const ScriptDefinition& script,
                                     const TvlCode_Normalize& normalize)
    : m_script(script), m_normalize(normalize) {
  // Left unfilled: pages are touched only by what a conversion writes.
  m_workA.reset(new (std::nothrow) TvlUnit[kInitialWorkSize]);
  m_workB.reset(new (std::nothrow) TvlUnit[kInitialWorkSize]);
  m_workSize = m_workA && m_workB ? kInitialWorkSize : 0;
}

TextConverter* ConversionContext::ConverterOf(ConverterFactory factory) {
  if (!factory) return nullptr;
  std::unique_ptr<TextConverter>& converter = m_converters[DistinctConverterFactories().IndexOf(factory)];
  if (!converter) {
    converter = factory(m_script, m_normalize);
    // Every converter's settings follow from the properties stored so far.
    if (converter && !m_properties.empty()) converter->PropertiesChanged(m_properties);
  }
  return converter.get();
}

void ConversionContext::TakeProperties(const PropertyMap& properties) {
  m_properties = properties;
  for (const auto& converter : m_converters)
    if (converter) converter->PropertiesChanged(m_properties);
}

bool ConversionContext::GrowWorkBuffers(std::int64_t needed) {
  if (m_workSize >= needed) return true;
  std::unique_ptr<TvlUnit[]> a(new (std::nothrow) TvlUnit[static_cast<std::size_t>(needed)]);
  std::unique_ptr<TvlUnit[]> b(new (std::nothrow) TvlUnit[static_cast<std::size_t>(needed)]);
  if (!a || !b) return false;
  m_workA = std::move(a);
  m_workB = std::move(b);
  m_workSize = static_cast<std::int32_t>(needed);
  return true;
}

// A context taken from the pool and locked for one conversion; given back
// when the conversion ends, however it ends.
class TvlPluginApp::ContextInUse {
 public:
  explicit ContextInUse(TvlPluginApp& app) : m_app(app), m_context(app.TakeContext()) {
    if (m_context) m_context->Mutex().lock();
  }
  ~ContextInUse() {
    if (!m_context) return;
    // Unlocked before the pool is taken: SetProperty holds the pool's lock
    // while it waits for a context's.
    m_context->Mutex().unlock();
    m_app.ReturnContext(*m_context);
  }
  ContextInUse(const ContextInUse&) = delete;
  ContextInUse& operator=(const ContextInUse&) = delete;

  // Null when no context could be built for lack of memory.
  ConversionContext* Get() const { return m_context; }

 private:
  TvlPluginApp& m_app;
  ConversionContext* m_context;
};

TvlPluginApp::TvlPluginApp(const ScriptDefinition& script, std::int32_t pieceUnits)
    : m_script(script), m_pieceUnits(pieceUnits < 1 ? 1 : pieceUnits) {
  FillScriptNormalize(m_script, m_normalize);
  // A single-threaded host never needs more than this one.
  m_contexts.push_back(std::make_unique<ConversionContext>(m_script, m_normalize));
  m_idle.push_back(m_contexts.back().get());
  InitInstance();
}

TvlPluginApp::~TvlPluginApp() { ExitInstance(); }

void TvlPluginApp::InitInstance() {
  m_presence = std::make_unique<platform::PresenceMarker>(kPresenceMarkerName);
}

void TvlPluginApp::ExitInstance() {
  const std::lock_guard<std::mutex> pool(m_poolMutex);
  m_idle.clear();
  m_contexts.clear();
  m_presence.reset();
}

std::unique_ptr<ConversionContext> TvlPluginApp::BuildContext() {
  try {
    return std::make_unique<ConversionContext>(m_script, m_normalize);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

ConversionContext* TvlPluginApp::TakeContext() {
  std::unique_lock<std::mutex> pool(m_poolMutex);
  for (;;) {
    if (!m_idle.empty()) {
      ConversionContext* context = m_idle.back();
      m_idle.pop_back();
      return context;
    }
    if (m_contexts.size() + m_contextsBuilding < kMaxConversionContexts) {
      // Built outside the lock, so that conversions ending meanwhile can
      // give theirs back.
      ++m_contextsBuilding;
      pool.unlock();
      std::unique_ptr<ConversionContext> built = BuildContext();
      pool.lock();
      --m_contextsBuilding;
      if (built) {
        // Not shared yet: the properties stored so far need no lock of its own.
        if (!m_properties.empty()) built->TakeProperties(m_properties);
        m_contexts.push_back(std::move(built));
        return m_contexts.back().get();
      }
      // Callers waiting for the room this build took may try again.
      m_contextFreed.notify_all();
      if (m_contexts.empty() && m_contextsBuilding == 0) return nullptr;
    }
    m_contextFreed.wait(pool);
  }
}

void TvlPluginApp::ReturnContext(ConversionContext& context) {
  {
    const std::lock_guard<std::mutex> pool(m_poolMutex);
    m_idle.push_back(&context);
  }
  m_contextFreed.notify_one();
}

std::size_t TvlPluginApp::ContextCount() {
  const std::lock_guard<std::mutex> pool(m_poolMutex);
  return m_contexts.size();
}

std::int32_t TvlPluginApp::Convert(const void* input, const char* inFormat, void* output,
                                   const char* outFormat, std::int32_t outSize) {
  const FormatRow* in = FindFormat(inFormat ? inFormat : "", m_script.listed.name);
  const FormatRow* out = FindFormat(outFormat ? outFormat : "", m_script.listed.name);
  const ConvertResult result = !in    ? ConvertResult{ConvertStatus::kInvalidInputFormat}
                               : !out ? ConvertResult{ConvertStatus::kInvalidOutputFormat}
                                      : DoConvert(input, *in, output, *out, outSize);
  return ReportResult(result, output, out, outSize);
}

ConvertResult TvlPluginApp::DoConvert(const void* input, const FormatRow& in, void* output,
                                      const FormatRow& out, std::int32_t outSize) {
  // Calls that would make us touch memory we do not own are refused.
  if (!input || outSize < 0 || (outSize > 0 && !output)) return {ConvertStatus::kRefusedArguments};
  const std::int64_t length = MeasureInput(input, in);
  if (outSize >= 1) ClearOutput(output, out);
  const std::int64_t needed = GetBufferSize(length);
  if (needed < 0) return {ConvertStatus::kInputTooLong};
  if (outSize == 0) return {ConvertStatus::kSizeAnswered, static_cast<std::int32_t>(needed)};

  const ContextInUse taken(*this);
  ConversionContext* context = taken.Get();
  if (!context ||
      !context->GrowWorkBuffers(GetBufferSize(std::min<std::int64_t>(length, m_pieceUnits))))
    return {ConvertStatus::kOutOfMemory};
  // A known format without a reader or a writer leaves the output cleared.
  if (!context->ConverterOf(in.reader) || !context->ConverterOf(out.writer))
    return {ConvertStatus::kNoConverter};
  // Real text gives more than half an output unit per input unit.
  if (length >= kLargeInputUnits)
    platform::PrepareLargeWrite(output, static_cast<std::size_t>(outSize) * out.unitBytes,
                                static_cast<std::size_t>(length / 2) * out.unitBytes);
  return ConvertPieces(*context, input, length, in, output, out, outSize);
}

ConvertResult TvlPluginApp::ConvertPieces(ConversionContext& context, const void* input,
                                          std::int64_t length, const FormatRow& in, void* output,
                                          const FormatRow& out, std::int32_t outSize) {
  TextConverter& reader = *context.ConverterOf(in.reader);
  TextConverter& writer = *context.ConverterOf(out.writer);
  reader.BeginConversion(context.Properties());
  writer.BeginConversion(context.Properties());
  const auto* inBytes = static_cast<const TvlUnit*>(input);
  auto* outBytes = static_cast<TvlUnit*>(output);
  std::int32_t written = 0;
  std::int64_t begin = 0;
  do {
    const std::int64_t end = in.unitBytes == 2
        ? PieceEnd(static_cast<const char16_t*>(input), begin, length, m_pieceUnits)
        : PieceEnd(inBytes, begin, length, m_pieceUnits);
    const auto pieceLength = static_cast<std::int32_t>(end - begin);
    if (!context.GrowWorkBuffers(GetBufferSize(pieceLength))) return {ConvertStatus::kOutOfMemory};
    // The piece holds no NUL: the input was measured up to its first one.
    int readLength = 0;
    TvlUnit* const workA = context.WorkA();
    TvlUnit* const workB = context.WorkB();
    const std::int32_t workSize = context.WorkSize();
    const int consumed = reader.ReadExact(inBytes + begin * in.unitBytes, pieceLength, workA,
                                          workSize, readLength);
    if (readLength < 0) readLength = BoundedLength(workA, workSize);
    // Writers may look ahead up to the NUL, wherever the reader left off.
    if (readLength < workSize) workA[readLength] = 0;
    // Text the normalisation would only copy goes to the writer as it is.
    int normalLength = 0;
    const TvlUnit* const normal =
        NormalizeIfChanged(m_normalize, workA, readLength, workB, workSize, normalLength) ? workB
                                                                                          : workA;
    void* target = outBytes + static_cast<std::int64_t>(written) * out.unitBytes;
    const std::int32_t room = outSize - written;
    int writeLength = 0;
    const int used = writer.WriteExact(normal, normalLength, target, room, writeLength);
    written += writeLength >= 0 ? writeLength : OutputLength(target, out, room);
    // A writer that stopped short ran out of room: later pieces must not
    // be written after the gap.
    if (used < normalLength) return {ConvertStatus::kDone, written};
    begin += consumed > 0 ? consumed : pieceLength;
  } while (begin < length);
  return {ConvertStatus::kDone,
          written + writer.FinishText(outBytes + static_cast<std::int64_t>(written) * out.unitBytes,
                                      outSize - written)};
}

// The one place a status becomes what the C interface returns: the count
// when there is one, else 0, with the word a host shows for the failure.
std::int32_t TvlPluginApp::ReportResult(const ConvertResult& result, void* output,
                                        const FormatRow* out, std::int32_t outSize) {
  switch (result.status) {
    case ConvertStatus::kDone:
    case ConvertStatus::kSizeAnswered: return result.count;
    case ConvertStatus::kInvalidInputFormat: PrintNotice("Invalid input format.\r\n"); break;
    case ConvertStatus::kInvalidOutputFormat: PrintNotice("Invalid output format.\r\n"); break;
    // Reached only with room for at least the NUL.
    case ConvertStatus::kOutOfMemory: WriteAscii(output, *out, outSize, kOutOfMemory); break;
    case ConvertStatus::kRefusedArguments:
    case ConvertStatus::kInputTooLong:
    case ConvertStatus::kNoConverter: break;
  }
  return 0;
}

void TvlPluginApp::SetProperty(const char* key, const char* value) {
  const std::lock_guard<std::mutex> pool(m_poolMutex);
  m_properties[key ? key : ""] = value ? value : "";
  // A busy context is updated once its conversion ends.
  for (const auto& context : m_contexts) {
    const platform::ConversionLock lock(context->Mutex());
    context->TakeProperties(m_properties);
  }
}

}  // namespace tvl
