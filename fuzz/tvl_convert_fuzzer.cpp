// Fuzz target over TvlConvert, through the plugin's C interface as a host
// calls it. A header chooses the call, the rest is the text:
//
//   name 0   input format, NUL-terminated: a format's name as the list of
//            formats spells it, "script" for the plugin's own script name,
//            empty for a null name; any other name is an unknown one
//   name 1   output format, the same way
//   byte     bits 0-1: output size: 0 size query only, 1 one unit,
//                      2 small (from byte 3), 3 the size query's answer
//            bit 2:    format names in lower case
//            bit 3:    store a property first (key and value from byte 3)
//            bits 4-7: the built script, an index into the list of
//                      built scripts (modulo its length)
//   byte     the small size and the property
//   rest     the text: bytes, or UTF-16LE units for the UTF-16 formats;
//            the plugin gets a NUL-terminated copy
//
// Every call is checked against the contract every conversion keeps; a broken
// rule aborts, so the fuzzer keeps the input.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/BuiltScripts.h"
#include "host/tvl_host.h"
#include "tests/plugin_formats.h"

namespace {

using Format = tvl::test::PluginFormat;
constexpr const auto& kFormats = tvl::test::kPluginFormats;

// Names the plugin must refuse: one it does not know, and none at all.
constexpr Format kUnknownFormat = {"NOT_A_FORMAT", false};
constexpr Format kNullFormat = {nullptr, false};
// The name that stands for the plugin's own script name.
constexpr std::string_view kScriptToken = "script";

const Format& FormatNamed(std::string_view name) {
  if (name.empty()) return kNullFormat;
  if (name == kScriptToken) return kFormats[0];
  for (std::size_t i = 1; i < kFormats.size(); ++i)
    if (name == kFormats[i].name) return kFormats[i];
  return kUnknownFormat;
}

bool IsRefused(const Format& format) { return &format == &kUnknownFormat || &format == &kNullFormat; }

constexpr std::array<const char*, 5> kPropertyKeys = {
    "TVL_KEY_LANGUAGE", "TVL_KEY_BRL_NEMETH", "TVL_KEY_BRL_SUBSCRIPT",
    "TVL_KEY_BRL_SUPERSCRIPT", "TVL_KEY_NOT_READ"};
constexpr std::array<const char*, 7> kPropertyValues = {
    "TRUE", "true", "FALSE", "", "Marathi", "Bengali", "Hindi"};

// Reads a NUL-terminated name at data[at]; false when no NUL ends it.
bool ReadName(const std::uint8_t* data, std::size_t size, std::size_t& at, std::string_view& name) {
  const auto* begin = data + at;
  const auto* end = std::find(begin, data + size, std::uint8_t{0});
  if (end == data + size) return false;
  name = std::string_view(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
  at = static_cast<std::size_t>(end - data) + 1;
  return true;
}

// Every built script's plugin, each with its own script name for the
// script's row.
struct ScriptPlugin {
  std::string path;
  const char* scriptName;
  TvlConvertFn convert = nullptr;
  TvlSetPropertyFn setProperty = nullptr;
};
std::vector<ScriptPlugin> g_plugins;

// The plugin of the input being run.
TvlConvertFn g_convert = nullptr;
const char* g_scriptName = nullptr;

[[noreturn]] void Fail(const char* rule, const Format& in, const Format& out, std::int32_t outSize) {
  std::fprintf(stderr, "%s -> %s, outSize %d: %s\n", in.name ? in.name : "(null)",
               out.name ? out.name : "(null)", static_cast<int>(outSize), rule);
  std::abort();
}

void Require(bool holds, const char* rule, const Format& in, const Format& out,
             std::int32_t outSize) {
  if (!holds) Fail(rule, in, out, outSize);
}

std::string NameOf(const Format& format, bool lowerCase) {
  std::string name = &format == &kFormats[0] ? g_scriptName : format.name ? format.name : "";
  if (lowerCase)
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The text as the NUL-terminated units of the input format; an embedded NUL
// simply ends it early, as it would for any host.
std::vector<char16_t> WideText(const std::uint8_t* data, std::size_t size) {
  std::vector<char16_t> units;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  units.push_back(0);
  return units;
}

std::vector<unsigned char> ByteText(const std::uint8_t* data, std::size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  bytes.push_back(0);
  return bytes;
}

template <class Out>
constexpr Out Fill() {
  return static_cast<Out>(0xFFFF);
}

// Asks for the size, then converts into a buffer of exactly outSize units, so
// that the sanitizer sees any unit written past it.
template <class Out>
void Convert(const void* input, const Format& in, const Format& out, bool lowerCase,
             std::uint8_t sizeMode, std::uint8_t sizeByte) {
  const std::string inText = NameOf(in, lowerCase);
  const std::string outText = NameOf(out, lowerCase);
  const char* inName = in.name ? inText.c_str() : nullptr;
  const char* outName = out.name ? outText.c_str() : nullptr;
  const bool refused = IsRefused(in) || IsRefused(out);
  const std::int32_t asked = g_convert(input, inName, nullptr, outName, 0);
  Require(refused ? asked == 0 : asked > 0, "wrong size query answer", in, out, 0);
  Out untouchable = Fill<Out>();
  Require(g_convert(input, inName, &untouchable, outName, 0) == asked,
          "size query depends on the buffer", in, out, 0);
  Require(untouchable == Fill<Out>(), "size query wrote to the output", in, out, 0);
  if (sizeMode == 0) return;

  const std::int32_t known = refused ? 64 : asked;
  const std::int32_t outSize = sizeMode == 1 ? 1 : sizeMode == 2 ? 2 + sizeByte % 31 : known;
  std::vector<Out> output(static_cast<std::size_t>(outSize), Fill<Out>());
  const std::int32_t result = g_convert(input, inName, output.data(), outName, outSize);
  if (refused) {
    Require(result == 0, "a refused format name converted", in, out, outSize);
    Require(std::all_of(output.begin(), output.end(), [](Out unit) { return unit == Fill<Out>(); }),
            "a refused format name wrote to the output", in, out, outSize);
    return;
  }
  Require(result >= 0 && result < outSize, "result out of range", in, out, outSize);
  const auto end = output.begin() + result;
  Require(*end == 0, "output not terminated at the result", in, out, outSize);
  Require(std::find(output.begin(), end, Out(0)) == end, "output terminated before the result",
          in, out, outSize);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The plugins stay loaded, as a host keeps them.
  static tvl::host::Plugin loaded[std::size(tvl::kBuiltScripts)];
  for (std::size_t i = 0; i < std::size(tvl::kBuiltScripts); ++i) {
    const tvl::BuiltScript& script = tvl::kBuiltScripts[i];
    // The names are literals: their data end in NUL.
    g_plugins.push_back({std::string(TVL_PLUGIN_DIR "/") + std::string(script.plugin) + ".so",
                         script.name.data()});
    if (!loaded[i].Load(g_plugins[i].path)) {
      std::fprintf(stderr, "cannot load %s\n", loaded[i].LastError().c_str());
      std::exit(1);
    }
    g_plugins[i].convert = loaded[i].convertFunction();
    g_plugins[i].setProperty = loaded[i].setPropertyFunction();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  std::string_view inName;
  std::string_view outName;
  if (!ReadName(data, size, at, inName) || !ReadName(data, size, at, outName) || size - at < 2)
    return 0;
  const Format& in = FormatNamed(inName);
  const Format& out = FormatNamed(outName);
  const std::uint8_t mode = data[at];
  const std::uint8_t parameter = data[at + 1];
  const ScriptPlugin& plugin = g_plugins[static_cast<std::size_t>(mode >> 4) % g_plugins.size()];
  g_convert = plugin.convert;
  g_scriptName = plugin.scriptName;
  if (mode & 8)
    plugin.setProperty(kPropertyKeys[parameter % kPropertyKeys.size()],
                  kPropertyValues[parameter / kPropertyKeys.size() % kPropertyValues.size()]);

  const std::uint8_t* text = data + at + 2;
  const std::size_t textSize = size - at - 2;
  const std::vector<char16_t> wideInput = WideText(text, in.wide ? textSize : 0);
  const std::vector<unsigned char> byteInput = ByteText(text, in.wide ? 0 : textSize);
  const void* input = in.wide ? static_cast<const void*>(wideInput.data()) : byteInput.data();
  const bool lowerCase = (mode & 4) != 0;
  const auto sizeMode = static_cast<std::uint8_t>(mode & 3);
  if (out.wide)
    Convert<char16_t>(input, in, out, lowerCase, sizeMode, parameter);
  else
    Convert<unsigned char>(input, in, out, lowerCase, sizeMode, parameter);

  const bool inputKept = in.wide ? wideInput == WideText(text, textSize)
                                 : byteInput == ByteText(text, textSize);
  Require(inputKept, "the input changed", in, out, 0);
  return 0;
}
