#include "host/tvl_host.h"

#include <utility>

#include "engine/Formats.h"
#include "platform/library.h"

namespace tvl::host {

int UnitBytesOfFormat(std::string_view formatName) { return tvl::UnitBytesOfFormat(formatName); }

Plugin::Plugin(Plugin&& other) noexcept { *this = std::move(other); }

Plugin& Plugin::operator=(Plugin&& other) noexcept {
  if (this != &other) {
    Unload();
    m_library = std::exchange(other.m_library, nullptr);
    m_convert = std::exchange(other.m_convert, nullptr);
    m_setProperty = std::exchange(other.m_setProperty, nullptr);
    m_getAppVersion = std::exchange(other.m_getAppVersion, nullptr);
    m_error = std::move(other.m_error);
  }
  return *this;
}

bool Plugin::Load(const std::string& path) {
  Unload();
  m_error.clear();
  m_library = platform::LoadLibrary(path, &m_error);
  if (!m_library) return false;
  m_convert = reinterpret_cast<TvlConvertFn>(platform::GetProcAddress(m_library, TVL_CONVERT_NAME));
  m_setProperty = reinterpret_cast<TvlSetPropertyFn>(
      platform::GetProcAddress(m_library, TVL_SET_PROPERTY_NAME));
  m_getAppVersion = reinterpret_cast<TvlGetAppVersionFn>(
      platform::GetProcAddress(m_library, TVL_GET_APP_VERSION_NAME));
  if (IsLoaded()) return true;
  m_error = path + ": not a script plugin (an export is missing)";
  Unload();
  return false;
}

void Plugin::Unload() {
  m_convert = nullptr;
  m_setProperty = nullptr;
  m_getAppVersion = nullptr;
  if (m_library) platform::FreeLibrary(m_library);
  m_library = nullptr;
}

std::string Plugin::GetAppVersion() const {
  if (!m_getAppVersion) return {};
  char version[32] = {};
  m_getAppVersion(version);
  version[sizeof version - 1] = 0;
  return version;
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

template <class Unit>
std::basic_string<Unit> Plugin::ConvertWhole(const void* input, const char* inFormat,
                                             const char* outFormat, std::int32_t* result) const {
  std::int32_t unused = 0;
  std::int32_t& length = result ? *result : unused;
  length = 0;
  const std::int32_t capacity = SizeQuery(input, inFormat, outFormat);
  if (capacity <= 0) return {};
  std::basic_string<Unit> output(static_cast<std::size_t>(capacity), Unit(0));
  length = Convert(input, inFormat, output.data(), outFormat, capacity);
  // The result is the length written, or 0 on failure with a message in
  // the output; the text up to its NUL is what was written either way.
  output.resize(std::char_traits<Unit>::length(output.c_str()));
  return output;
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
