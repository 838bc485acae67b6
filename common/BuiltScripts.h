#pragma once
// The scripts this build makes a plugin of, one line each. The build reads
// this list too: each line's plugin is the folder that holds the script's
// definition, and every line is built, tested, fuzzed and benchmarked.
#include <string_view>

namespace tvl {

struct BuiltScript {
  std::string_view name;    // the script's own format name
  std::string_view plugin;  // the plugin's file name without extension
};

inline constexpr BuiltScript kBuiltScripts[] = {
    // name       plugin
    {"Grantha",   "tvl_graapi"},
    {"Tulu",      "tvl_tulapi"},
};

// The line of a script name, compared exactly; null for a script not built.
constexpr const BuiltScript* FindBuiltScript(std::string_view name) {
  for (const BuiltScript& script : kBuiltScripts)
    if (script.name == name) return &script;
  return nullptr;
}

}  // namespace tvl
