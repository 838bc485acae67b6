#pragma once
// The scripts this build makes a plugin of, one line each. The build reads
// this list too: each line's plugin is the folder that holds the script's
// definition, and every line is built, tested, fuzzed and benchmarked.
#include <string_view>

#include "common/ScriptClass.h"

namespace tvl {

struct BuiltScript {
  std::string_view name;    // the script's own format name
  std::string_view plugin;  // the plugin's file name without extension
  int scriptId;             // its identifier in the script classification
  char16_t digitZero;       // the zero of the ten digits its plugin reads
};

inline constexpr BuiltScript kBuiltScripts[] = {
    // name       plugin        identifier       digits
    {"Grantha",   "tvl_graapi", kScriptGrantha,  0x0BE6},  // Tamil digits
    {"Tulu",      "tvl_tulapi", kScriptTulu,     0x0CE6},  // Kannada digits
};

// The line of a script name, compared exactly; null for a script not built.
constexpr const BuiltScript* FindBuiltScript(std::string_view name) {
  for (const BuiltScript& script : kBuiltScripts)
    if (script.name == name) return &script;
  return nullptr;
}

// The line of a script identifier; null for a script not built.
constexpr const BuiltScript* FindBuiltScript(int scriptId) {
  for (const BuiltScript& script : kBuiltScripts)
    if (script.scriptId == scriptId) return &script;
  return nullptr;
}

}  // namespace tvl
