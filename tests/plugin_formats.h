#pragma once
// Every format name a plugin accepts, from the plugin's own list.
#include <array>

#include "engine/shell/Formats.h"

namespace tvl::test {

struct PluginFormat {
  const char* name;
  bool wide;  // UTF-16 units, else bytes
};

// The registry's rows with a script's own name for the script row; made
// while compiling (a constexpr variable), so that a test never links the
// registry's converters.
constexpr std::array<PluginFormat, kFormatRows.size()> PluginFormatsOf(const char* scriptName) {
  std::array<PluginFormat, kFormatRows.size()> formats{};
  for (std::size_t i = 0; i < kFormatRows.size(); ++i) {
    const FormatRow& row = kFormatRows[i];
    formats[i] = {row.name.empty() ? scriptName : row.name.data(), row.unitBytes == 2};
  }
  return formats;
}

// The rows with the Grantha plugin's own name for the script row.
inline constexpr std::array<PluginFormat, kFormatRows.size()> kPluginFormats = PluginFormatsOf("Grantha");

}  // namespace tvl::test
