#include "engine/PluginApp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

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

TvlPluginApp::TvlPluginApp(const ScriptDefinition& script, std::int32_t pieceUnits)
    : m_script(script), m_pieceUnits(pieceUnits < 1 ? 1 : pieceUnits) {
  m_script.fillNormalize(m_normalize);
  InitInstance();
}

TvlPluginApp::~TvlPluginApp() { ExitInstance(); }

void TvlPluginApp::InitInstance() {
  m_presence = std::make_unique<platform::PresenceMarker>(kPresenceMarkerName);
  // Left unfilled: pages are touched only by what a conversion writes.
  m_workA.reset(new (std::nothrow) TvlUnit[kInitialWorkSize]);
  m_workB.reset(new (std::nothrow) TvlUnit[kInitialWorkSize]);
  m_workSize = m_workA && m_workB ? kInitialWorkSize : 0;
}

void TvlPluginApp::ExitInstance() {
  platform::ConversionLock lock(m_convMutex);
  m_workA.reset();
  m_workB.reset();
  m_workSize = 0;
  m_presence.reset();
}

TextConverter* TvlPluginApp::ConverterOf(ConverterId id) {
  if (id == ConverterId::None) return nullptr;
  std::unique_ptr<TextConverter>& converter = m_converters[static_cast<int>(id)];
  if (!converter) {
    converter = m_script.makeConverter(id);
    if (!converter) converter = MakeEngineConverter(id, m_normalize);
  }
  return converter.get();
}

void TvlPluginApp::BuildAllConverters() {
  for (int i = 1; i < kConverterCount; ++i) ConverterOf(static_cast<ConverterId>(i));
}

std::int32_t TvlPluginApp::Convert(const void* input, const char* inFormat, void* output,
                                   const char* outFormat, std::int32_t outSize) {
  const FormatRow* in = FindFormat(inFormat ? inFormat : "", m_script.name);
  if (!in) {
    std::printf("Invalid input format.\r\n");
    std::fflush(stdout);
    return 0;
  }
  const FormatRow* out = FindFormat(outFormat ? outFormat : "", m_script.name);
  if (!out) {
    std::printf("Invalid output format.\r\n");
    std::fflush(stdout);
    return 0;
  }
  return DoConvert(input, *in, output, *out, outSize);
}

bool TvlPluginApp::GrowWorkBuffers(std::int64_t needed) {
  if (m_workSize >= needed) return true;
  std::unique_ptr<TvlUnit[]> a(new (std::nothrow) TvlUnit[static_cast<std::size_t>(needed)]);
  std::unique_ptr<TvlUnit[]> b(new (std::nothrow) TvlUnit[static_cast<std::size_t>(needed)]);
  if (!a || !b) return false;
  m_workA = std::move(a);
  m_workB = std::move(b);
  m_workSize = static_cast<std::int32_t>(needed);
  return true;
}

std::int32_t TvlPluginApp::DoConvert(const void* input, const FormatRow& in, void* output,
                                     const FormatRow& out, std::int32_t outSize) {
  // Calls that would make us touch memory we do not own are refused.
  if (!input || outSize < 0 || (outSize > 0 && !output)) return 0;
  const std::int64_t length = MeasureInput(input, in);
  if (outSize >= 1) ClearOutput(output, out);
  const std::int64_t needed = GetBufferSize(length);
  if (needed < 0) return 0;
  if (outSize == 0) return static_cast<std::int32_t>(needed);

  platform::ConversionLock lock(m_convMutex);
  if (!GrowWorkBuffers(GetBufferSize(std::min<std::int64_t>(length, m_pieceUnits)))) {
    WriteAscii(output, out, outSize, kOutOfMemory);
    return 0;
  }
  // A known format without a reader or a writer leaves the output cleared.
  if (!ConverterOf(in.reader) || !ConverterOf(out.writer)) return 0;
  // Real text gives more than half an output unit per input unit.
  if (length >= kLargeInputUnits)
    platform::PrepareLargeWrite(output, static_cast<std::size_t>(outSize) * out.unitBytes,
                                static_cast<std::size_t>(length / 2) * out.unitBytes);
  return ConvertPieces(input, length, in, output, out, outSize);
}

std::int32_t TvlPluginApp::ConvertPieces(const void* input, std::int64_t length,
                                         const FormatRow& in, void* output, const FormatRow& out,
                                         std::int32_t outSize) {
  TextConverter& reader = *ConverterOf(in.reader);
  TextConverter& writer = *ConverterOf(out.writer);
  reader.BeginConversion(m_properties);
  writer.BeginConversion(m_properties);
  const auto* inBytes = static_cast<const TvlUnit*>(input);
  auto* outBytes = static_cast<TvlUnit*>(output);
  std::int32_t written = 0;
  std::int64_t begin = 0;
  do {
    const std::int64_t end = in.unitBytes == 2
        ? PieceEnd(static_cast<const char16_t*>(input), begin, length, m_pieceUnits)
        : PieceEnd(inBytes, begin, length, m_pieceUnits);
    const auto pieceLength = static_cast<std::int32_t>(end - begin);
    if (!GrowWorkBuffers(GetBufferSize(pieceLength))) {
      WriteAscii(output, out, outSize, kOutOfMemory);
      return 0;
    }
    // The piece holds no NUL: the input was measured up to its first one.
    int readLength = 0;
    const int consumed = reader.ReadExact(inBytes + begin * in.unitBytes, pieceLength,
                                          m_workA.get(), m_workSize, readLength);
    if (readLength < 0) readLength = BoundedLength(m_workA.get(), m_workSize);
    int normalLength = 0;
    NormalizeRun(m_normalize, m_workA.get(), readLength, m_workB.get(), m_workSize, normalLength);
    void* target = outBytes + static_cast<std::int64_t>(written) * out.unitBytes;
    const std::int32_t room = outSize - written;
    int writeLength = 0;
    const int used = writer.WriteExact(m_workB.get(), normalLength, target, room, writeLength);
    written += writeLength >= 0 ? writeLength : OutputLength(target, out, room);
    // A writer that stopped short ran out of room: later pieces must not
    // be written after the gap.
    if (used < normalLength) return written;
    begin += consumed > 0 ? consumed : pieceLength;
  } while (begin < length);
  return written + writer.FinishText(outBytes + static_cast<std::int64_t>(written) * out.unitBytes,
                                     outSize - written);
}

void TvlPluginApp::SetProperty(const char* key, const char* value) {
  platform::ConversionLock lock(m_convMutex);
  // Every converter sees every change from here on, as if it had been
  // built at load.
  BuildAllConverters();
  m_properties[key ? key : ""] = value ? value : "";
  for (const auto& converter : m_converters)
    if (converter) converter->PropertiesChanged(m_properties);
}

}  // namespace tvl
