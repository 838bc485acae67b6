#pragma once
// Loads a plugin with dlopen and calls it through its exported C interface,
// exactly as a host program does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tvl_plugin.h"
#include "platform/library.h"

namespace tvl::test {

// TvlCode or phonetic text from a list of units.
inline std::string Units(std::initializer_list<int> units) {
  std::string s;
  for (int u : units) s += static_cast<char>(u);
  return s;
}

inline std::vector<int> UnitsOf(const std::string& s) {
  std::vector<int> units;
  for (unsigned char c : s) units.push_back(c);
  return units;
}

template <class Unit>
struct Converted {
  std::int32_t result;
  std::basic_string<Unit> text;
};

class PluginHost {
 public:
  explicit PluginHost(const char* path) {
    std::string error;
    m_library = platform::LoadLibrary(path, &error);
    if (!m_library) ADD_FAILURE() << "cannot load " << path << ": " << error;
    convert = reinterpret_cast<TvlConvertFn>(platform::GetProcAddress(m_library, TVL_CONVERT_NAME));
    setProperty = reinterpret_cast<TvlSetPropertyFn>(
        platform::GetProcAddress(m_library, TVL_SET_PROPERTY_NAME));
    getAppVersion = reinterpret_cast<TvlGetAppVersionFn>(
        platform::GetProcAddress(m_library, TVL_GET_APP_VERSION_NAME));
  }
  ~PluginHost() { platform::FreeLibrary(m_library); }
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  bool Loaded() const { return convert && setProperty && getAppVersion; }

  // Converts input; outSize -1 first asks the plugin for the size to use.
  template <class Out, class In>
  Converted<Out> Convert(const std::basic_string<In>& input, const char* inFormat,
                         const char* outFormat, std::int32_t outSize = -1) {
    if (outSize < 0) outSize = convert(input.c_str(), inFormat, nullptr, outFormat, 0);
    std::vector<Out> output(static_cast<std::size_t>(outSize) + 1, Out(0x7F));
    const std::int32_t result = convert(input.c_str(), inFormat, output.data(), outFormat, outSize);
    output.back() = 0;  // the probe unit after the buffer is not the plugin's
    return {result, std::basic_string<Out>(output.data())};
  }

  Converted<char> Bytes(const std::string& input, const char* inFormat, const char* outFormat,
                        std::int32_t outSize = -1) {
    return Convert<char>(input, inFormat, outFormat, outSize);
  }
  Converted<char16_t> Wide(const std::string& input, const char* inFormat, const char* outFormat,
                           std::int32_t outSize = -1) {
    return Convert<char16_t>(input, inFormat, outFormat, outSize);
  }

  TvlConvertFn convert = nullptr;
  TvlSetPropertyFn setProperty = nullptr;
  TvlGetAppVersionFn getAppVersion = nullptr;

 private:
  platform::LibraryHandle m_library = nullptr;
};

// One Grantha plugin for the whole test program, as a host keeps it loaded.
inline PluginHost& Grantha() {
  static PluginHost host(TVL_GRAAPI_PATH);
  return host;
}

}  // namespace tvl::test
