#pragma once
// The host side of a script plugin: loads it by path or file name, binds its
// three exports, checks its version and converts whole texts with the size
// query. Every host in the repository (tests, fuzz target, benchmark,
// example, the programs' preloader and their service) uses it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/shell/tvl_plugin.h"

namespace tvl::host {

// Bytes per unit of a format's text: 2 for "UNICODE", "COLLCODE" and
// "ISO15919", 1 for every other name.
int UnitBytesOfFormat(std::string_view formatName);

// One script plugin, the only way the system loads one: the preloader of
// the programs, the service and every host go through it. Unload and the
// destructor close the library.
class Plugin {
 public:
  Plugin() = default;
  explicit Plugin(const std::string& path) { Load(path); }
  ~Plugin() { Unload(); }
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;
  Plugin(Plugin&& other) noexcept;
  Plugin& operator=(Plugin&& other) noexcept;

  // Opens the library at path, binds the three exports by name and asks a
  // plugin that has all three, once, for its version, which must be this
  // build's (letter case aside). True for such a plugin; else false, with
  // LastError(). A library that opened stays open whatever it lacks: its
  // start-up ran, and is not run twice in one process.
  bool Load(const std::string& path);
  // Load by the plugin's file name (e.g. "tvl_graapi.so"), looked for in the
  // running program's own folder first.
  bool LoadBesideProgram(const std::string& fileName);
  void Unload();

  bool IsOpen() const { return m_library != nullptr; }
  // All three exports bound and the version this build's: the only plugin
  // to convert with.
  bool IsValid() const { return m_valid; }
  const std::string& LastError() const { return m_error; }

  // What the plugin wrote as its version ("" when it was never asked).
  const std::string& Version() const { return m_version; }
  void SetProperty(const char* key, const char* value) const;
  // TvlConvert as it is; 0 when it is not bound.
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

  void Bind();
  bool CheckVersion();

  void* m_library = nullptr;
  TvlConvertFn m_convert = nullptr;
  TvlSetPropertyFn m_setProperty = nullptr;
  TvlGetAppVersionFn m_getAppVersion = nullptr;
  bool m_valid = false;
  std::string m_version;
  std::string m_error;
};

}  // namespace tvl::host
