/*
 * Loads a script plugin library by name and looks up its three exports. It counts as valid only
 * when all three are found and the version the plugin reports matches the program's own, compared
 * without regard to case. ScriptPlugins builds twelve such plugins from the first twelve entries
 * of kScriptFamily.
 */
#include "cmdline/Plugin.h"

#include "common/ScriptFamily.h"
#include "common/Version.h"
#include "platform/ansi_case.h"

namespace tvl {

Plugin::Plugin(std::string name) : m_name(std::move(name)) {
  m_module = platform::LoadLibrary(platform::ResolveLibraryPath(m_name + ".so"));
  // A library that cannot be loaded leaves every function pointer null and m_valid at 0.
  if (!m_module) return;
  m_pfnConvert =
      reinterpret_cast<TvlConvertFn>(platform::GetProcAddress(m_module, TVL_CONVERT_NAME));
  m_pfnSetProperty = reinterpret_cast<TvlSetPropertyFn>(
      platform::GetProcAddress(m_module, TVL_SET_PROPERTY_NAME));
  m_pfnGetAppVersion = reinterpret_cast<TvlGetAppVersionFn>(
      platform::GetProcAddress(m_module, TVL_GET_APP_VERSION_NAME));
  m_valid = m_pfnConvert && m_pfnSetProperty && m_pfnGetAppVersion ? 1 : 0;
  if (!m_valid) return;
  char version[32] = {};
  m_pfnGetAppVersion(version);
  version[sizeof version - 1] = '\0';  // a foreign plugin may fill all 32 bytes
  // A version mismatch only clears m_valid; the library stays loaded and the pointers stay set.
  if (!platform::EqualNoCase1252(version, GetAppVersionString())) m_valid = 0;
}

Plugin::~Plugin() { platform::FreeLibrary(m_module); }

namespace {
const char* NameAt(std::size_t i) { return kScriptFamily[i].pluginName; }
}  // namespace

// Each element is built in place from a temporary, as the deleted copy constructor requires, and
// in index order 0 to 11.
ScriptPlugins::ScriptPlugins()
    : m_plugins{Plugin(NameAt(0)), Plugin(NameAt(1)), Plugin(NameAt(2)),  Plugin(NameAt(3)),
                Plugin(NameAt(4)), Plugin(NameAt(5)), Plugin(NameAt(6)),  Plugin(NameAt(7)),
                Plugin(NameAt(8)), Plugin(NameAt(9)), Plugin(NameAt(10)), Plugin(NameAt(11))} {}

}  // namespace tvl
