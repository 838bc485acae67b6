#pragma once
// The scripts this build makes a plugin of: the rows of the list of scripts
// (scripts.txt) that have a built place, in the order of those places.
// Every one is built, tested, fuzzed and benchmarked.
#include <array>
#include <cstddef>
#include <string_view>

#include "common/ScriptList.h"

namespace tvl {

struct BuiltScript {
  std::string_view name;    // the script's own format name
  std::string_view plugin;  // the plugin's file name without extension
  int scriptId;             // its identifier in the script classification
  char16_t digitZero;       // the zero of the ten digits its plugin reads
};

inline constexpr std::size_t kBuiltCount = [] {
  std::size_t count = 0;
  for (const ListedScript& script : kScriptList) count += script.builtPlace > 0;
  return count;
}();

inline constexpr std::array<BuiltScript, kBuiltCount> kBuiltScripts = [] {
  std::array<BuiltScript, kBuiltCount> built{};
  for (const ListedScript& script : kScriptList)
    if (script.builtPlace > 0)
      built.at(static_cast<std::size_t>(script.builtPlace - 1)) = {script.name, script.plugin, script.id,
                                                                    script.digitZero};
  return built;
}();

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
