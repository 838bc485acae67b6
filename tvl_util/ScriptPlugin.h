#pragma once
// A script plugin as the service uses it: loaded on first need and called
// with output buffers that are kept and only ever grow, so that converting a
// document piece by piece costs no allocation per piece. Each thread has its
// own output buffer, so that several threads may convert at once.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "common/ScriptFamily.h"
#include "tvl_util/Failure.h"

namespace tvl::host {
class Plugin;
}

namespace tvl::util {

class ScriptPlugins;

class ScriptPlugin {
 public:
  explicit ScriptPlugin(int scriptId);
  ~ScriptPlugin();
  ScriptPlugin(const ScriptPlugin&) = delete;
  ScriptPlugin& operator=(const ScriptPlugin&) = delete;

  const char* ScriptName() const;

  // Converts NUL-terminated input (UTF-16 for the UTF-16 formats) and appends
  // the output, as UTF-8 when the output format is UTF-16. False with a
  // failure when the plugin gives nothing for text that should give some.
  bool ConvertAppend(const void* input, const char* inFormat, const char* outFormat,
                     std::string& out, Failure& failure);
  // The same, appending UTF-16 output as it is.
  bool ConvertAppendUtf16(const void* input, const char* inFormat, const char* outFormat,
                          std::u16string& out, Failure& failure);

 private:
  friend class ScriptPlugins;
  bool Load(Failure& failure);
  // Asks the plugin for its output; null on failure.
  const void* Convert(const void* input, const char* inFormat, const char* outFormat,
                      std::int32_t& length, Failure& failure);
  bool CanWrite(const char* outFormat);

  int m_scriptId;
  std::unique_ptr<host::Plugin> m_plugin;
};

// The Grantha and Tulu plugins (or any of the family), each loaded once;
// any thread may ask for them.
class ScriptPlugins {
 public:
  ScriptPlugins();
  ~ScriptPlugins();
  // The plugin of a script, loaded on first use; null after a failure.
  ScriptPlugin* Get(int scriptId, Failure& failure);
  // The same, and checks once that the plugin writes the format.
  ScriptPlugin* GetWriter(int scriptId, const char* outFormat, Failure& failure);

 private:
  std::mutex m_mutex;
  // One of each a script of the family, at its place in kScriptFamily.
  std::array<std::unique_ptr<ScriptPlugin>, kScriptFamily.size()> m_plugins;
  std::array<std::string, kScriptFamily.size()> m_checkedFormat;
};

}  // namespace tvl::util
