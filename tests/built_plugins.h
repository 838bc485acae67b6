#pragma once
// The plugin of every built script, loaded once for the whole test program
// as a host keeps it loaded, and the names the test data gives the scripts.
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "common/BuiltScripts.h"
#include "tests/plugin_host.h"

namespace tvl::test {

// Where the build put a built script's plugin.
inline std::string PluginPath(const BuiltScript& script) {
  return std::string(TVL_PLUGIN_DIR) + "/" + std::string(script.plugin) + ".so";
}

// A script's name as the test data names it, in small letters: "grantha"
// for unicode_grantha.rows, "[grantha]" and tests/golden/grantha.
inline std::string DataName(const BuiltScript& script) {
  std::string name(script.name);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The built script of a data name; null for none.
inline const BuiltScript* BuiltScriptOfDataName(const std::string& name) {
  for (const BuiltScript& script : kBuiltScripts)
    if (DataName(script) == name) return &script;
  return nullptr;
}

// The plugin of a built script.
inline PluginHost& PluginOf(const BuiltScript& script) {
  static const auto hosts = [] {
    std::vector<std::unique_ptr<PluginHost>> loaded;
    for (const BuiltScript& built : kBuiltScripts)
      loaded.push_back(std::make_unique<PluginHost>(PluginPath(built).c_str()));
    return loaded;
  }();
  return *hosts.at(static_cast<std::size_t>(&script - kBuiltScripts.data()));
}

}  // namespace tvl::test
