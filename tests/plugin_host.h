#pragma once
// Loads a plugin through the host library and calls it through its exported
// C interface, exactly as a host program does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/tvl_host.h"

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
  explicit PluginHost(const char* path) : m_plugin(path) {
    if (!m_plugin.IsLoaded()) ADD_FAILURE() << "cannot load " << path << ": " << m_plugin.LastError();
    convert = m_plugin.convertFunction();
    setProperty = m_plugin.setPropertyFunction();
    getAppVersion = m_plugin.getAppVersionFunction();
  }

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
  host::Plugin m_plugin;
};

// One Grantha plugin for the whole test program, as a host keeps it loaded.
inline PluginHost& Grantha() {
  static PluginHost host(TVL_GRAAPI_PATH);
  return host;
}

}  // namespace tvl::test
