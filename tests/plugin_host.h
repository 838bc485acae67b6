#pragma once
// Loads a plugin through the host library and calls it through its exported
// C interface, exactly as a host program does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/tvl_host.h"
#include "tests/guarded_output.h"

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

// UTF-16 text of a list of code points; those past U+FFFF as surrogate pairs.
inline std::u16string W(std::initializer_list<char32_t> codePoints) {
  std::u16string text;
  for (const char32_t cp : codePoints) {
    if (cp < 0x10000) {
      text += static_cast<char16_t>(cp);
    } else {
      text += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return text;
}

class PluginHost {
 public:
  explicit PluginHost(const char* path) : m_plugin(path) {
    if (!m_plugin.IsValid()) ADD_FAILURE() << "cannot load " << path << ": " << m_plugin.LastError();
    convert = m_plugin.convertFunction();
    setProperty = m_plugin.setPropertyFunction();
    getAppVersion = m_plugin.getAppVersionFunction();
  }

  bool Loaded() const { return convert && setProperty && getAppVersion; }

  // Converts input; outSize -1 first asks the plugin for the size to use.
  template <class Out, class In>
  Converted<Out> Convert(const std::basic_string<In>& input, const char* inFormat,
                         const char* outFormat, std::int32_t outSize = -1) {
    if (outSize < 0) outSize = m_plugin.SizeQuery(input.c_str(), inFormat, outFormat);
    return ConvertGuarded<Out>(outSize, [&](Out* output, std::int32_t size) {
      return m_plugin.Convert(input.c_str(), inFormat, output, outFormat, size);
    });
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

// One Tulu plugin for the whole test program.
inline PluginHost& Tulu() {
  static PluginHost host(TVL_TULAPI_PATH);
  return host;
}

}  // namespace tvl::test
