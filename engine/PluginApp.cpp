#include "engine/PluginApp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "engine/TextRun.h"

namespace tvl {
namespace {

constexpr const char* kPresenceMarkerName = "TaviloSoftwareIsRunningMutexName";
constexpr std::string_view kOutOfMemory = "Out of memory.";

// Sets the output's first unit to NUL at the format's width.
void ClearOutput(void* output, bool wide) {
  if (wide)
    static_cast<char16_t*>(output)[0] = 0;
  else
    static_cast<TvlUnit*>(output)[0] = 0;
}

// Length of a NUL-terminated output of at most outSize units.
std::int32_t OutputLength(const void* output, bool wide, std::int32_t outSize) {
  std::int32_t n = 0;
  if (wide) {
    const auto* text = static_cast<const char16_t*>(output);
    while (n < outSize && text[n]) ++n;
  } else {
    const auto* text = static_cast<const TvlUnit*>(output);
    while (n < outSize && text[n]) ++n;
  }
  return n < outSize ? n : 0;
}

// Writes ASCII text at the output's width, cut to fit outSize with its NUL.
void WriteAscii(void* output, bool wide, std::int32_t outSize, std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(outSize - 1));
  for (std::size_t i = 0; i <= n; ++i) {
    const char16_t unit = i < n ? static_cast<char16_t>(text[i]) : 0;
    if (wide)
      static_cast<char16_t*>(output)[i] = unit;
    else
      static_cast<TvlUnit*>(output)[i] = static_cast<TvlUnit>(unit);
  }
}

std::int64_t MeasureInput(const void* input, bool wide) {
  if (wide) return static_cast<std::int64_t>(std::u16string_view(static_cast<const char16_t*>(input)).size());
  return static_cast<std::int64_t>(std::strlen(static_cast<const char*>(input)));
}

}  // namespace

std::int64_t GetBufferSize(std::int64_t length) {
  const std::int64_t needed = (5 * length + 1024) * 4;
  return needed > std::numeric_limits<std::int32_t>::max() ? -1 : needed;
}

TvlPluginApp::TvlPluginApp(const ScriptDefinition& script)
    : m_script(script), m_phonetic(script.makePhonetic()), m_unicode(script.makeUnicode()) {
  m_script.fillNormalize(m_normalize);
  InitInstance();
}

TvlPluginApp::~TvlPluginApp() { ExitInstance(); }

void TvlPluginApp::InitInstance() {
  m_presence = std::make_unique<platform::PresenceMarker>(kPresenceMarkerName);
  try {
    m_workA.assign(static_cast<std::size_t>(kInitialWorkSize), 0);
    m_workB.assign(static_cast<std::size_t>(kInitialWorkSize), 0);
  } catch (const std::bad_alloc&) {
    // A conversion grows both buffers before it uses them.
    m_workA.clear();
    m_workB.clear();
  }
  m_workSize = static_cast<std::int32_t>(std::min(m_workA.size(), m_workB.size()));
}

void TvlPluginApp::ExitInstance() {
  platform::ConversionLock lock(m_convMutex);
  m_workA = {};
  m_workB = {};
  m_workSize = 0;
  m_presence.reset();
}

std::int32_t TvlPluginApp::Convert(const void* input, const char* inFormat, void* output,
                                   const char* outFormat, std::int32_t outSize) {
  const auto in = FindFormat(inFormat ? inFormat : "", m_script.name);
  if (!in) {
    std::printf("Invalid input format.\r\n");
    std::fflush(stdout);
    return 0;
  }
  const auto out = FindFormat(outFormat ? outFormat : "", m_script.name);
  if (!out) {
    std::printf("Invalid output format.\r\n");
    std::fflush(stdout);
    return 0;
  }
  return DoConvert(input, *in, output, *out, outSize);
}

bool TvlPluginApp::GrowWorkBuffers(std::int32_t needed) {
  if (m_workSize >= needed) return true;
  try {
    m_workA.resize(static_cast<std::size_t>(needed));
    m_workB.resize(static_cast<std::size_t>(needed));
  } catch (const std::bad_alloc&) {
    m_workSize = static_cast<std::int32_t>(std::min(m_workA.size(), m_workB.size()));
    return false;
  }
  // Recorded only once both buffers really have the new size.
  m_workSize = needed;
  return true;
}

std::int32_t TvlPluginApp::DoConvert(const void* input, TvlFormat inFormat, void* output,
                                     TvlFormat outFormat, std::int32_t outSize) {
  const bool wideIn = IsUtf16Format(inFormat);
  const bool wideOut = IsUtf16Format(outFormat);
  // Calls that would make us touch memory we do not own are refused.
  if (!input || outSize < 0 || (outSize > 0 && !output)) return 0;
  const std::int64_t length = MeasureInput(input, wideIn);
  if (outSize >= 1) ClearOutput(output, wideOut);
  const std::int64_t needed = GetBufferSize(length);
  if (needed < 0) return 0;
  if (outSize == 0) return static_cast<std::int32_t>(needed);

  platform::ConversionLock lock(m_convMutex);
  if (!GrowWorkBuffers(static_cast<std::int32_t>(needed))) {
    WriteAscii(output, wideOut, outSize, kOutOfMemory);
    return 0;
  }
  if (!ReadInput(inFormat, input, static_cast<int>(length))) return 0;
  Normalize(m_normalize, m_workA.data(), -1, m_workB.data(), m_workSize);
  if (!WriteOutput(outFormat, output, outSize)) return 0;
  return OutputLength(output, wideOut, outSize);
}

bool TvlPluginApp::ReadInput(TvlFormat format, const void* input, int length) {
  TvlUnit* a = m_workA.data();
  const auto* bytes = static_cast<const TvlUnit*>(input);
  switch (format) {
    case TvlFormat::Script:
    case TvlFormat::Phonetic:
      m_phonetic->ToTvlCode(bytes, length, a, m_workSize);
      return true;
    case TvlFormat::TvlCode:
      Normalize(m_normalize, bytes, length, a, m_workSize);
      return true;
    case TvlFormat::Unicode:
      m_unicode->ToTvlCode(static_cast<const char16_t*>(input), length, a, m_workSize);
      return true;
    default:
      return false;  // a known format whose reader this plugin lacks
  }
}

bool TvlPluginApp::WriteOutput(TvlFormat format, void* output, std::int32_t outSize) {
  const TvlUnit* b = m_workB.data();
  switch (format) {
    case TvlFormat::Script:
    case TvlFormat::Phonetic:
      m_phonetic->FromTvlCode(b, -1, static_cast<TvlUnit*>(output), outSize);
      return true;
    case TvlFormat::Unicode:
      m_unicode->FromTvlCode(b, -1, static_cast<char16_t*>(output), outSize);
      return true;
    case TvlFormat::TvlCode: {
      const std::size_t n = std::min<std::size_t>(std::strlen(reinterpret_cast<const char*>(b)),
                                                  static_cast<std::size_t>(outSize - 1));
      std::memcpy(output, b, n);
      static_cast<TvlUnit*>(output)[n] = 0;
      return true;
    }
    default:
      return false;  // a known format whose writer this plugin lacks
  }
}

void TvlPluginApp::SetProperty(const char* key, const char* value) {
  platform::ConversionLock lock(m_convMutex);
  m_properties[key ? key : ""] = value ? value : "";
  m_phonetic->OnPropertyChanged();
}

}  // namespace tvl
