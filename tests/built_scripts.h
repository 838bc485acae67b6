#pragma once
// The built scripts as tests reach them: their definitions in process and
// their plugins on disk, each from the one list of built scripts.
#include <string>

#include "common/BuiltScripts.h"
#include "engine/shell/ScriptDefinition.h"

namespace tvl {

// The two scripts the tests name by their own letters.
extern const ScriptDefinition kGranthaScript;
extern const ScriptDefinition kTuluScript;

namespace test {

// Where the build put a listed script's plugin.
inline std::string PluginPath(const BuiltScript& script) {
  return std::string(TVL_PLUGIN_DIR) + "/" + std::string(script.plugin) + ".so";
}

}  // namespace test
}  // namespace tvl
