#pragma once
// Every format name a plugin accepts, and whether its text is UTF-16.
#include <array>

namespace tvl::test {

struct PluginFormat {
  const char* name;
  bool wide;  // UTF-16 units, else bytes
};

inline constexpr std::array<PluginFormat, 11> kPluginFormats = {{
    {"Grantha", false},
    {"PHONETIC", false},
    {"TVLCODE", false},
    {"TVLKBD", false},
    {"INSCRIPT", false},
    {"ANSI", false},
    {"UNICODE", true},
    {"COLLCODE", true},
    {"ISO15919_ANSI", false},
    {"ISO15919", true},
    {"BRAILLE", false},
}};

}  // namespace tvl::test
