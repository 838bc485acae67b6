#include "host/tvl_host.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "common/Version.h"
#include "engine/shell/Formats.h"
#include "platform/ansi_case.h"
#include "platform/library.h"
#include "platform/memory_advice.h"

namespace tvl::host {

int UnitBytesOfFormat(std::string_view formatName) { return tvl::UnitBytesOfFormat(formatName); }

namespace {

// The buffer a plugin writes its version into, NUL included.
constexpr std::size_t kVersionBytes = 32;

// A foreign plugin's text as a message may show it: bytes outside
// printable ASCII become '?'.
std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
  return text;
}

}  // namespace

Plugin::Plugin(Plugin&& other) noexcept { *this = std::move(other); }

Plugin& Plugin::operator=(Plugin&& other) noexcept {
  if (this != &other) {
    Unload();
    m_library = std::exchange(other.m_library, nullptr);
    m_convert = std::exchange(other.m_convert, nullptr);
    m_setProperty = std::exchange(other.m_setProperty, nullptr);
    m_getAppVersion = std::exchange(other.m_getAppVersion, nullptr);
    m_valid = std::exchange(other.m_valid, false);
    m_version = std::move(other.m_version);
    m_error = std::move(other.m_error);
  }
  return *this;
}

bool Plugin::Load(const std::string& path) {
  Unload();
  m_library = platform::OpenLibrary(path, &m_error);
  if (!m_library) return false;
  Bind();
  if (!m_convert || !m_setProperty || !m_getAppVersion) {
    m_error = path + ": not a script plugin (an export is missing)";
    return false;
  }
  if (!CheckVersion()) {
    m_error = path + ": of version '" + Printable(m_version) + "', not this build's " +
              GetAppVersionString();
    return false;
  }
  m_valid = true;
  return true;
}

bool Plugin::LoadBesideProgram(const std::string& fileName) {
  return Load(platform::ResolveLibraryPath(fileName));
}

// By name, never by ordinal; a missing export leaves its entry null.
void Plugin::Bind() {
  m_convert = reinterpret_cast<TvlConvertFn>(platform::FindSymbol(m_library, TVL_CONVERT_NAME));
  m_setProperty = reinterpret_cast<TvlSetPropertyFn>(
      platform::FindSymbol(m_library, TVL_SET_PROPERTY_NAME));
  m_getAppVersion = reinterpret_cast<TvlGetAppVersionFn>(
      platform::FindSymbol(m_library, TVL_GET_APP_VERSION_NAME));
}

bool Plugin::CheckVersion() {
  char version[kVersionBytes] = {};
  m_getAppVersion(version);
  version[sizeof version - 1] = '\0';  // a foreign plugin may fill every byte
  m_version = version;
  return platform::EqualNoCase1252(m_version, GetAppVersionString());
}

void Plugin::Unload() {
  m_convert = nullptr;
  m_setProperty = nullptr;
  m_getAppVersion = nullptr;
  m_valid = false;
  m_version.clear();
  m_error.clear();
  platform::CloseLibrary(m_library);
  m_library = nullptr;
}

void Plugin::SetProperty(const char* key, const char* value) const {
  if (m_setProperty) m_setProperty(key, value);
}

std::int32_t Plugin::Convert(const void* input, const char* inFormat, void* output,
                             const char* outFormat, std::int32_t outSize) const {
  return m_convert ? m_convert(input, inFormat, output, outFormat, outSize) : 0;
}

std::int32_t Plugin::SizeQuery(const void* input, const char* inFormat, const char* outFormat) const {
  return Convert(input, inFormat, nullptr, outFormat, 0);
}

namespace {

// Copied this many bytes at a time out of a large conversion buffer.
constexpr std::size_t kCopyBytes = std::size_t{1} << 20;

template <class Unit>
std::size_t BoundedLength(const Unit* text, std::size_t limit) {
  std::size_t n = 0;
  while (n < limit && text[n]) ++n;
  return n;
}

// The n units of buffer as a string. Each stretch's pages go back to the
// system once copied, so that a large output is never resident twice.
template <class Unit>
std::basic_string<Unit> TakeWritten(Unit* buffer, std::size_t n) {
  constexpr std::size_t kCopyUnits = kCopyBytes / sizeof(Unit);
  std::basic_string<Unit> text;
  text.reserve(n);
  for (std::size_t at = 0; at < n; at += kCopyUnits) {
    const std::size_t units = std::min(kCopyUnits, n - at);
    text.append(buffer + at, units);
    if (n > kCopyUnits) platform::ReleasePages(buffer + at, units * sizeof(Unit));
  }
  return text;
}

}  // namespace

template <class Unit>
std::basic_string<Unit> Plugin::ConvertWhole(const void* input, const char* inFormat,
                                             const char* outFormat, std::int32_t* result) const {
  std::int32_t unused = 0;
  std::int32_t& length = result ? *result : unused;
  length = 0;
  const std::int32_t capacity = SizeQuery(input, inFormat, outFormat);
  if (capacity <= 0) return {};
  // The capacity is many times what a conversion writes: left unfilled, so
  // that only the pages the plugin writes are ever touched.
  const std::unique_ptr<Unit[]> output(new (std::nothrow) Unit[static_cast<std::size_t>(capacity)]);
  if (!output) return {};
  output[0] = 0;
  length = Convert(input, inFormat, output.get(), outFormat, capacity);
  // The result is the length written, or 0 on failure with a message in
  // the output; the text up to its NUL is what was written either way.
  // Nothing past what was written is read.
  const std::int32_t limit = length > 0 && length < capacity ? length : capacity;
  return TakeWritten(output.get(), BoundedLength(output.get(), static_cast<std::size_t>(limit)));
}

std::string Plugin::ConvertToBytes(const void* input, const char* inFormat, const char* outFormat,
                                   std::int32_t* result) const {
  return ConvertWhole<char>(input, inFormat, outFormat, result);
}

std::u16string Plugin::ConvertToUtf16(const void* input, const char* inFormat,
                                      const char* outFormat, std::int32_t* result) const {
  return ConvertWhole<char16_t>(input, inFormat, outFormat, result);
}

}  // namespace tvl::host
