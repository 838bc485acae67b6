// Real text through every format pair of every built script's plugin must
// keep giving exactly the output recorded before the converters were made
// faster: the bundled sample, its UNICODE and TVLCODE forms, once against
// the outputs stored as text in tests/golden/<script>/outputs, and repeated
// past several conversion pieces, with the size query's capacity and with
// outputs cut short, against the hashes in tests/golden/<script>/hashes.txt
// (<script> the script's name in small letters).
//
// When a change of the outputs is intended, or for a new script, run this
// test program with TVL_GOLDEN_REWRITE=1: it writes both anew from what the
// plugins give now; look at the difference (git diff) before committing it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "common/Utf.h"
#include "host/tvl_host.h"
#include "tests/built_plugins.h"
#include "tests/file_text.h"
#include "tests/plugin_formats.h"

namespace tvl::test {
namespace {

// Past three pieces of the dispatcher's default size.
constexpr std::size_t kRepeatedBytes = 200'000;

std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = 0xcbf29ce484222325ull) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}

template <class Text>
Text Repeated(const Text& sample, std::size_t copies) {
  Text text;
  for (std::size_t i = 0; i < copies; ++i) text += sample;
  return text;
}

// Copies of the sample in the repeated text: past kRepeatedBytes.
std::size_t CopiesOf(const std::string& sample) {
  return sample.empty() ? 0 : (kRepeatedBytes + sample.size() - 1) / sample.size();
}

std::string SampleText() { return ReadFile(TVL_PHONETIC_SAMPLE); }

bool Rewriting() {
  const char* rewrite = std::getenv("TVL_GOLDEN_REWRITE");
  return rewrite && *rewrite && std::string(rewrite) != "0";
}

// A built script's folder of recorded outputs.
std::filesystem::path GoldenDir(const BuiltScript& script) {
  return std::filesystem::path(TVL_GOLDEN_DIR) / DataName(script);
}

std::filesystem::path OutputsDir(const BuiltScript& script) { return GoldenDir(script) / "outputs"; }

std::filesystem::path HashesFile(const BuiltScript& script) { return GoldenDir(script) / "hashes.txt"; }

// The stored output of one format pair: bytes as they are, UTF-16 as UTF-8.
std::filesystem::path OutputFile(const BuiltScript& script, const char* in, const char* out) {
  return OutputsDir(script) / (std::string(in) + "-" + out + ".txt");
}

// The recorded hashes, one a line: {"input format>output format/capacity
// share", 0x...ull},
std::map<std::string, std::uint64_t> RecordedHashes(const BuiltScript& script) {
  std::map<std::string, std::uint64_t> recorded;
  std::ifstream file(HashesFile(script));
  for (std::string line; std::getline(file, line);) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.find('"', open + 1);
    const std::size_t hex = line.find("0x", close);
    if (open == std::string::npos || close == std::string::npos || hex == std::string::npos) {
      ADD_FAILURE() << HashesFile(script) << ": no key and hash in \"" << line << "\"";
      continue;
    }
    recorded[line.substr(open + 1, close - open - 1)] = std::stoull(line.substr(hex + 2), nullptr, 16);
  }
  return recorded;
}

// Where two outputs first differ: the unit's index, its line and column,
// and the expected and actual units there; empty when they are equal.
template <class Text>
std::string FirstDifference(const Text& expected, const Text& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  if (at == expected.size() && at == actual.size()) return "";
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < at; ++i, ++column)
    if (expected[i] == '\n') line += 1, column = 0;
  const auto unit = [&](const Text& text) {
    if (at >= text.size()) return std::string("the end");
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(
        static_cast<std::make_unsigned_t<typename Text::value_type>>(text[at])));
    return std::string(hex);
  };
  std::ostringstream where;
  where << "first difference at unit " << at << " (line " << line << ", column " << column
        << "): expected " << unit(expected) << ", got " << unit(actual) << " (lengths "
        << expected.size() << " and " << actual.size() << ")";
  return where.str();
}

// Every built script's formats, in the order of the list.
constexpr auto kBuiltScriptFormats = [] {
  std::array<std::array<PluginFormat, kFormatRows.size()>, kBuiltCount> all{};
  for (std::size_t i = 0; i < kBuiltCount; ++i) all[i] = PluginFormatsOf(kBuiltScripts[i].name.data());
  return all;
}();

// A built script's plugin, the sample and its forms, repeated past several
// conversion pieces.
struct ScriptSample {
  const BuiltScript* script = nullptr;
  std::unique_ptr<host::Plugin> plugin;
  std::array<PluginFormat, kFormatRows.size()> formats{};
  std::string sample;
  std::string phonetic;
  std::u16string unicode;
  std::string tvlcode;
};

class Golden : public ::testing::TestWithParam<const BuiltScript*> {
 protected:
  // Made once for each script, and kept while the program runs.
  void SetUp() override {
    static std::map<const BuiltScript*, ScriptSample> samples;
    ScriptSample& kept = samples[GetParam()];
    if (!kept.plugin) {
      kept.script = GetParam();
      kept.plugin = std::make_unique<host::Plugin>(PluginPath(*kept.script));
      kept.formats = kBuiltScriptFormats.at(static_cast<std::size_t>(kept.script - kBuiltScripts.data()));
      kept.sample = SampleText();
      kept.phonetic = Repeated(kept.sample, CopiesOf(kept.sample));
      kept.unicode = kept.plugin->ConvertToUtf16(kept.phonetic.c_str(), "PHONETIC", "UNICODE");
      kept.tvlcode = kept.plugin->ConvertToBytes(kept.phonetic.c_str(), "PHONETIC", "TVLCODE");
    }
    s = &kept;
    plugin = kept.plugin.get();
  }

  struct Input {
    const char* format;
    const void* text;      // repeated
    const void* once;      // the sample once
  };
  // The inputs of both tests; the sample's own forms converted once.
  std::vector<Input> Inputs(const std::u16string& unicodeOnce, const std::string& tvlcodeOnce) const {
    return {{"PHONETIC", s->phonetic.c_str(), s->sample.c_str()},
            {s->script->name.data(), s->phonetic.c_str(), s->sample.c_str()},
            {"UNICODE", s->unicode.c_str(), unicodeOnce.c_str()},
            {"TVLCODE", s->tvlcode.c_str(), tvlcodeOnce.c_str()},
            {"ISO15919_ANSI", s->phonetic.c_str(), s->sample.c_str()},
            {"TVLKBD", s->phonetic.c_str(), s->sample.c_str()}};
  }

  // One whole conversion as the stored text: UTF-16 output as UTF-8.
  std::string OutputText(const void* input, const char* in, const PluginFormat& out) const {
    return out.wide ? Utf16ToUtf8(plugin->ConvertToUtf16(input, in, out.name))
                    : plugin->ConvertToBytes(input, in, out.name);
  }

  // The hash of one conversion: its result and every output unit up to the
  // capacity (the units after the terminator are left as the host set them).
  std::uint64_t HashOf(const void* input, const char* in, const PluginFormat& out,
                       int capacityShare) const {
    std::int32_t size = plugin->SizeQuery(input, in, out.name);
    if (capacityShare > 1) size = plugin->Convert(input, in, nullptr, out.name, 0) > 0
        ? WholeLength(input, in, out) / capacityShare + 1 : size;
    const std::size_t bytes = static_cast<std::size_t>(size) * (out.wide ? 2 : 1);
    std::string buffer(bytes + 2, '\x5A');
    const std::int32_t result = plugin->Convert(input, in, buffer.data(), out.name, size);
    std::size_t length = 0;
    if (out.wide) {
      const auto* units = reinterpret_cast<const char16_t*>(buffer.data());
      while (length < static_cast<std::size_t>(size) && units[length]) ++length;
      length *= 2;
    } else {
      while (length < bytes && buffer[length]) ++length;
    }
    return Fnv1a(buffer.data(), length, Fnv1a(&result, sizeof result));
  }

  // For a whole output: where it first differs from the copies of the
  // sample's stored output, the text a repeated input ought to give.
  std::string WhereTheCopiesDiffer(const Input& input, const PluginFormat& out, int share) const {
    if (share != 1) return "";
    const std::size_t copies = CopiesOf(s->sample);
    const std::string once = ReadFile(OutputFile(*s->script, input.format, out.name));
    const std::string whole = OutputText(input.text, input.format, out);
    const std::string difference =
        out.wide ? FirstDifference(Utf8ToUtf16(Repeated(once, copies)), Utf8ToUtf16(whole))
                 : FirstDifference(Repeated(once, copies), whole);
    return difference.empty() ? "" : "; against the copies of the sample's stored output: " + difference;
  }

  std::int32_t WholeLength(const void* input, const char* in, const PluginFormat& out) const {
    std::int32_t result = 0;
    if (out.wide)
      result = static_cast<std::int32_t>(plugin->ConvertToUtf16(input, in, out.name).size());
    else
      result = static_cast<std::int32_t>(plugin->ConvertToBytes(input, in, out.name).size());
    return result;
  }

  const ScriptSample* s = nullptr;
  host::Plugin* plugin = nullptr;
};

// The sample once through every pair, against its stored text; a
// difference names its first unit and place.
TEST_P(Golden, SampleOnceGivesTheStoredOutputs) {
  ASSERT_TRUE(plugin->IsValid()) << PluginPath(*s->script);
  const std::u16string unicodeOnce = plugin->ConvertToUtf16(s->sample.c_str(), "PHONETIC", "UNICODE");
  const std::string tvlcodeOnce = plugin->ConvertToBytes(s->sample.c_str(), "PHONETIC", "TVLCODE");
  if (Rewriting()) std::filesystem::create_directories(OutputsDir(*s->script));
  int compared = 0;
  for (const Input& input : Inputs(unicodeOnce, tvlcodeOnce)) {
    for (const PluginFormat& out : s->formats) {
      const std::filesystem::path file = OutputFile(*s->script, input.format, out.name);
      const std::string actual = OutputText(input.once, input.format, out);
      if (Rewriting()) {
        std::ofstream(file, std::ios::binary) << actual;
        continue;
      }
      ASSERT_TRUE(std::filesystem::exists(file)) << file << ": run with TVL_GOLDEN_REWRITE=1 to make it";
      ++compared;
      const std::string expected = ReadFile(file);
      const std::string difference = out.wide ? FirstDifference(Utf8ToUtf16(expected), Utf8ToUtf16(actual))
                                              : FirstDifference(expected, actual);
      EXPECT_EQ(difference, "") << input.format << " > " << out.name << ", " << file;
    }
  }
  if (Rewriting()) GTEST_SKIP() << "rewrote " << OutputsDir(*s->script);
  EXPECT_GT(compared, 0);
}

TEST_P(Golden, RealTextGivesTheRecordedOutputs) {
  ASSERT_TRUE(plugin->IsValid()) << PluginPath(*s->script);
  ASSERT_GT(s->phonetic.size(), kRepeatedBytes - 1);
  ASSERT_FALSE(s->unicode.empty());
  ASSERT_FALSE(s->tvlcode.empty());
  // Recorded from the converters as they were before the fast paths; keyed
  // by "input format > output format / capacity share".
  const std::map<std::string, std::uint64_t> recordedHashes =
      Rewriting() ? std::map<std::string, std::uint64_t>{} : RecordedHashes(*s->script);
  const std::u16string unicodeOnce = plugin->ConvertToUtf16(s->sample.c_str(), "PHONETIC", "UNICODE");
  const std::string tvlcodeOnce = plugin->ConvertToBytes(s->sample.c_str(), "PHONETIC", "TVLCODE");
  std::string listing;
  int compared = 0;
  for (const Input& input : Inputs(unicodeOnce, tvlcodeOnce)) {
    for (const PluginFormat& out : s->formats) {
      // The size query's capacity, then a third and a tenth of the output.
      for (int share : {1, 3, 10}) {
        const std::string key = std::string(input.format) + ">" + out.name + "/" + std::to_string(share);
        const std::uint64_t hash = HashOf(input.text, input.format, out, share);
        char line[160];
        std::snprintf(line, sizeof line, "    {\"%s\", 0x%016llxull},\n", key.c_str(),
                      static_cast<unsigned long long>(hash));
        listing += line;
        const auto recorded = recordedHashes.find(key);
        if (Rewriting() || recorded == recordedHashes.end()) continue;
        ++compared;
        EXPECT_EQ(hash, recorded->second) << key << WhereTheCopiesDiffer(input, out, share);
      }
    }
  }
  if (Rewriting()) {
    std::ofstream(HashesFile(*s->script), std::ios::binary) << listing;
    GTEST_SKIP() << "rewrote the hashes";
  }
  EXPECT_EQ(compared, static_cast<int>(recordedHashes.size()));
  EXPECT_FALSE(recordedHashes.empty()) << HashesFile(*s->script) << ": run with TVL_GOLDEN_REWRITE=1 to make it";
}

// A text long enough for the dispatcher to treat its output as large gives,
// in every output format, the outputs of its copies of the sample in a row.
TEST_P(Golden, LargeTextGivesItsCopiesOutputsInARow) {
  constexpr int kCopies = 6;  // past a million units of input
  const std::string& phonetic = s->phonetic;
  std::string large;
  for (int i = 0; i < kCopies; ++i) large += phonetic;
  ASSERT_GE(large.size(), std::size_t{1} << 20);
  for (const PluginFormat& out : s->formats) {
    if (out.wide) {
      std::u16string copies;
      for (int i = 0; i < kCopies; ++i) copies += plugin->ConvertToUtf16(phonetic.c_str(), "PHONETIC", out.name);
      EXPECT_EQ(plugin->ConvertToUtf16(large.c_str(), "PHONETIC", out.name), copies) << out.name;
    } else {
      std::string copies;
      for (int i = 0; i < kCopies; ++i) copies += plugin->ConvertToBytes(phonetic.c_str(), "PHONETIC", out.name);
      EXPECT_EQ(plugin->ConvertToBytes(large.c_str(), "PHONETIC", out.name), copies) << out.name;
    }
  }
}

std::vector<const BuiltScript*> BuiltScriptList() {
  std::vector<const BuiltScript*> scripts;
  for (const BuiltScript& script : kBuiltScripts) scripts.push_back(&script);
  return scripts;
}

INSTANTIATE_TEST_SUITE_P(BuiltScripts, Golden, testing::ValuesIn(BuiltScriptList()),
                         [](const testing::TestParamInfo<const BuiltScript*>& script) {
                           return std::string(script.param->name);
                         });

}  // namespace
}  // namespace tvl::test
