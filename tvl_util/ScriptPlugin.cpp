#include "tvl_util/ScriptPlugin.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "common/BuiltScripts.h"
#include "common/ScriptFamily.h"
#include "common/Utf.h"
#include "host/tvl_host.h"

namespace tvl::util {
namespace {

bool IsUtf16FormatName(const char* name) { return host::UnitBytesOfFormat(name) == 2; }

// A plugin sizes its output in 32 bits, 20 bytes and 4 KiB for each unit
// of input: no longer input is converted at once.
constexpr std::size_t kMostUnitsAtOnce = (INT32_MAX / 4 - 1024) / 5;
// Input this long that a plugin refuses is refused for its length.
constexpr std::size_t kLongStretchUnits = std::size_t{1} << 20;

// The units of NUL-terminated input in a format.
std::size_t UnitsOf(const void* input, const char* format) {
  if (IsUtf16FormatName(format))
    return std::u16string_view(static_cast<const char16_t*>(input)).size();
  return std::string_view(static_cast<const char*>(input)).size();
}

std::string UnitNameOf(const char* format) {
  return IsUtf16FormatName(format) ? "UTF-16 units" : "bytes";
}

// "Grantha and Tulu": the scripts whose plugins this build makes.
std::string BuiltScriptNames() {
  std::string names;
  const std::size_t count = std::size(kBuiltScripts);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) names += i + 1 == count ? " and " : ", ";
    names += kBuiltScripts[i].name;
  }
  return names;
}

// The output buffer of this thread's calls, of at least units UTF-16 units
// (8-bit output uses it as bytes); it only ever grows.
char16_t* OutputBuffer(std::size_t units) {
  thread_local std::unique_ptr<char16_t[]> buffer;
  thread_local std::size_t bufferUnits = 0;
  if (units > bufferUnits) {
    buffer.reset(new char16_t[units]);
    bufferUnits = units;
  }
  return buffer.get();
}

}  // namespace

ScriptPlugin::ScriptPlugin(int scriptId) : m_scriptId(scriptId) {}
ScriptPlugin::~ScriptPlugin() = default;

const char* ScriptPlugin::ScriptName() const {
  const ScriptFamilyMember* member = FamilyMemberOf(m_scriptId);
  return member ? member->scriptName : "unknown";
}

bool ScriptPlugin::Load(Failure& failure) {
  const ScriptFamilyMember* member = FamilyMemberOf(m_scriptId);
  const std::string fileName = std::string(member ? member->pluginName : "") + ".so";
  // Refused, as the preloader refuses it, unless it is of this build.
  auto library = std::make_unique<host::Plugin>();
  if (!library->LoadBesideProgram(fileName)) {
    // A script of the family that this build makes no plugin of is the
    // likelier cause than a broken file.
    const std::string what = FindBuiltScript(m_scriptId)
                                 ? "the " + std::string(ScriptName()) + " plugin "
                                 : "this build holds the plugins of " + BuiltScriptNames() +
                                       " only, none for " + ScriptName() + ": ";
    failure.Set(TVL_UTIL_MISSING_PLUGIN,
                what + fileName + " cannot be loaded: " + library->LastError());
    return false;
  }
  m_plugin = std::move(library);
  return true;
}

const void* ScriptPlugin::Convert(const void* input, const char* inFormat, const char* outFormat,
                                  std::int32_t& length, Failure& failure) {
  length = 0;
  const std::int32_t size = m_plugin->Convert(input, inFormat, nullptr, outFormat, 0);
  const std::size_t units = size > 0 ? 0 : UnitsOf(input, inFormat);
  if (size <= 0 && units >= kLongStretchUnits) {
    failure.Set(TVL_UTIL_CONVERSION_FAILED,
                "a stretch of " + std::to_string(units) + " " + UnitNameOf(inFormat) +
                    " without a blank or a line break is too long to convert: the " +
                    ScriptName() + " plugin converts at most about " +
                    std::to_string(kMostUnitsAtOnce / 1000000) + " million at once");
    return nullptr;
  }
  if (size <= 0) {
    failure.Set(TVL_UTIL_CONVERSION_FAILED, std::string("the ") + ScriptName() +
                                                " plugin does not convert " + inFormat + " to " +
                                                outFormat);
    return nullptr;
  }
  // UTF-16 units are the wider kind, so the buffer fits either.
  char16_t* buffer = OutputBuffer(static_cast<std::size_t>(size));
  buffer[0] = 0;
  length = m_plugin->Convert(input, inFormat, buffer, outFormat, size);
  if (length < 0 || length >= size) length = 0;  // never trust a length past the buffer
  // Nothing converted, but text in the buffer: the plugin's word that its
  // memory ran out, never a result to keep.
  if (length == 0 && buffer[0] != 0) {
    failure.Set(TVL_UTIL_OUT_OF_MEMORY,
                std::string("the ") + ScriptName() + " plugin ran out of memory");
    return nullptr;
  }
  return buffer;
}

bool ScriptPlugin::ConvertAppend(const void* input, const char* inFormat, const char* outFormat,
                                 std::string& out, Failure& failure) {
  std::int32_t length = 0;
  const void* output = Convert(input, inFormat, outFormat, length, failure);
  if (!output) return false;
  const auto units = static_cast<std::size_t>(length);
  if (IsUtf16FormatName(outFormat))
    AppendUtf16AsUtf8(out, std::u16string_view(static_cast<const char16_t*>(output), units));
  else
    out.append(static_cast<const char*>(output), units);
  return true;
}

bool ScriptPlugin::ConvertAppendUtf16(const void* input, const char* inFormat,
                                      const char* outFormat, std::u16string& out,
                                      Failure& failure) {
  std::int32_t length = 0;
  const void* output = Convert(input, inFormat, outFormat, length, failure);
  if (!output) return false;
  out.append(static_cast<const char16_t*>(output), static_cast<std::size_t>(length));
  return true;
}

bool ScriptPlugin::CanWrite(const char* outFormat) {
  // A plugin without a writer for the format gives nothing even for a syllable.
  const int size = m_plugin->Convert("ka", "PHONETIC", nullptr, outFormat, 0);
  if (size <= 0) return false;
  std::unique_ptr<char16_t[]> probe(new char16_t[static_cast<std::size_t>(size)]);
  return m_plugin->Convert("ka", "PHONETIC", probe.get(), outFormat, size) > 0;
}

ScriptPlugins::ScriptPlugins() = default;
ScriptPlugins::~ScriptPlugins() {
  for (auto it = m_plugins.rbegin(); it != m_plugins.rend(); ++it) it->reset();
}

ScriptPlugin* ScriptPlugins::Get(int scriptId, Failure& failure) {
  const std::optional<std::size_t> index = FamilyIndexOf(scriptId);
  if (!index) {
    failure.Set(TVL_UTIL_MISSING_PLUGIN, "no script plugin has the script identifier " +
                                             std::to_string(scriptId));
    return nullptr;
  }
  const std::lock_guard<std::mutex> lock(m_mutex);
  std::unique_ptr<ScriptPlugin>& slot = m_plugins.at(*index);
  if (!slot) {
    auto plugin = std::make_unique<ScriptPlugin>(scriptId);
    if (!plugin->Load(failure)) return nullptr;
    slot = std::move(plugin);
  }
  return slot.get();
}

ScriptPlugin* ScriptPlugins::GetWriter(int scriptId, const char* outFormat, Failure& failure) {
  ScriptPlugin* plugin = Get(scriptId, failure);
  if (!plugin) return nullptr;
  const std::lock_guard<std::mutex> lock(m_mutex);
  std::string& checked = m_checkedFormat.at(*FamilyIndexOf(scriptId));
  if (checked == outFormat) return plugin;
  if (!plugin->CanWrite(outFormat)) {
    failure.Set(TVL_UTIL_CONVERSION_FAILED, std::string("the ") + plugin->ScriptName() +
                                                " plugin does not write " + outFormat);
    return nullptr;
  }
  checked = outFormat;
  return plugin;
}

}  // namespace tvl::util
