#pragma once
// The host side of a script plugin: loads it by path, binds its three
// exports and converts whole texts with the size query. Every host in the
// repository (tests, fuzz target, benchmark, example, programs) uses it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/shell/tvl_plugin.h"

namespace tvl::host {

// Bytes per unit of a format's text: 2 for "UNICODE", "COLLCODE" and
// "ISO15919", 1 for every other name.
int UnitBytesOfFormat(std::string_view formatName);

class Plugin {
 public:
  Plugin() = default;
  explicit Plugin(const std::string& path) { Load(path); }
  ~Plugin() { Unload(); }
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;
  Plugin(Plugin&& other) noexcept;
  Plugin& operator=(Plugin&& other) noexcept;

  // Loads the plugin and binds the three exports; false, with LastError(),
  // when the file does not load or lacks one of them.
  bool Load(const std::string& path);
  void Unload();
  bool IsLoaded() const { return m_convert && m_setProperty && m_getAppVersion; }
  const std::string& LastError() const { return m_error; }

  // The plugin's version string ("" when not loaded).
  std::string GetAppVersion() const;
  void SetProperty(const char* key, const char* value) const;
  // TvlConvert as it is; 0 when not loaded.
  std::int32_t Convert(const void* input, const char* inFormat, void* output,
                       const char* outFormat, std::int32_t outSize) const;
  // The capacity a conversion of input asks for (the size query).
  std::int32_t SizeQuery(const void* input, const char* inFormat, const char* outFormat) const;

  // Converts a NUL-terminated input whole, the output sized by the size
  // query; *result (optional) receives what TvlConvert returned. The output
  // format must be 8-bit for ConvertToBytes and UTF-16 for ConvertToUtf16.
  std::string ConvertToBytes(const void* input, const char* inFormat, const char* outFormat,
                             std::int32_t* result = nullptr) const;
  std::u16string ConvertToUtf16(const void* input, const char* inFormat, const char* outFormat,
                                std::int32_t* result = nullptr) const;

  TvlConvertFn convertFunction() const { return m_convert; }
  TvlSetPropertyFn setPropertyFunction() const { return m_setProperty; }
  TvlGetAppVersionFn getAppVersionFunction() const { return m_getAppVersion; }

 private:
  template <class Unit>
  std::basic_string<Unit> ConvertWhole(const void* input, const char* inFormat,
                                       const char* outFormat, std::int32_t* result) const;

  void* m_library = nullptr;
  TvlConvertFn m_convert = nullptr;
  TvlSetPropertyFn m_setProperty = nullptr;
  TvlGetAppVersionFn m_getAppVersion = nullptr;
  std::string m_error;
};

}  // namespace tvl::host
