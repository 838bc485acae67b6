#include "cmdline/PreloadedPlugins.h"

#include <new>
#include <string>

namespace tvl {

PreloadedPlugins::PreloadedPlugins() {
  for (std::size_t i = 0; i < m_plugins.size(); ++i) {
    // Made before main, where nothing could catch it: a plugin that cannot
    // be loaded for want of memory is one not loaded.
    try {
      m_plugins[i].LoadBesideProgram(std::string(kScriptFamily[i].pluginName) + ".so");
    } catch (const std::bad_alloc&) {
    }
  }
}

}  // namespace tvl
