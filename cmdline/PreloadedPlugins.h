#pragma once
// Keeps the family's script plugins loaded for the whole run of a program,
// each checked for the three exports and the program's own version. Every
// failure is silent: a missing or foreign plugin simply counts as not valid.
#include <array>
#include <cstddef>

#include "common/ScriptFamily.h"
#include "host/tvl_host.h"

namespace tvl {

// The plugins of kScriptFamily (scripts.txt), each looked for in the program's own
// folder first, loaded in the order of their script identifiers and freed
// in the reverse order.
class PreloadedPlugins {
 public:
  PreloadedPlugins();
  PreloadedPlugins(const PreloadedPlugins&) = delete;
  PreloadedPlugins& operator=(const PreloadedPlugins&) = delete;

  const host::Plugin& operator[](std::size_t i) const { return m_plugins[i]; }

 private:
  // An array's elements are destroyed last to first.
  std::array<host::Plugin, kScriptFamily.size()> m_plugins;
};

}  // namespace tvl
