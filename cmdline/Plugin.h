#pragma once
// Keeps a script plugin loaded for the whole run of a program, checking that
// it has the three exports and the program's own version. Every failure is
// silent: a missing or foreign plugin simply counts as not valid.
#include <array>
#include <string>

#include "engine/shell/tvl_plugin.h"
#include "platform/library.h"

namespace tvl {

class Plugin {
 public:
  // name: the plugin's file name without extension, e.g. "tvl_graapi"; the
  // library <name>.so is looked for in the program's own folder first.
  explicit Plugin(std::string name);
  virtual ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  bool IsLoaded() const { return m_module != nullptr; }
  bool IsValid() const { return m_valid != 0; }

  TvlConvertFn m_pfnConvert = nullptr;
  TvlSetPropertyFn m_pfnSetProperty = nullptr;
  TvlGetAppVersionFn m_pfnGetAppVersion = nullptr;

 private:
  std::string m_name;
  platform::LibraryHandle m_module = nullptr;
  int m_valid = 0;
};

// The twelve script plugins of the family (kScriptFamily), loaded in the
// order of their script identifiers and freed in the reverse order.
class ScriptPlugins {
 public:
  ScriptPlugins();
  const Plugin& operator[](std::size_t i) const { return m_plugins[i]; }

 private:
  // An array's elements are destroyed last to first.
  std::array<Plugin, 12> m_plugins;
};

}  // namespace tvl
