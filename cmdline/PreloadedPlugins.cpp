#include "cmdline/PreloadedPlugins.h"

#include <string>

namespace tvl {

PreloadedPlugins::PreloadedPlugins() {
  for (std::size_t i = 0; i < m_plugins.size(); ++i)
    m_plugins[i].LoadBesideProgram(std::string(kScriptFamily[i].pluginName) + ".so");
}

}  // namespace tvl
