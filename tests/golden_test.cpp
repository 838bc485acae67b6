// Real text through every format pair must keep giving exactly the output
// recorded before the converters were made faster: the bundled sample, its
// UNICODE and TVLCODE forms, once against the outputs stored as text in
// tests/golden/outputs, and repeated past several conversion pieces, with
// the size query's capacity and with outputs cut short, against the hashes
// in tests/golden/hashes.inc.
//
// When a change of the outputs is intended, run this test program with
// TVL_GOLDEN_REWRITE=1: it writes both anew from what the plugin gives now;
// look at the difference (git diff) before committing it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "common/Utf.h"
#include "host/tvl_host.h"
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

const std::filesystem::path kOutputsDir = std::filesystem::path(TVL_GOLDEN_DIR) / "outputs";

// The stored output of one format pair: bytes as they are, UTF-16 as UTF-8.
std::filesystem::path OutputFile(const char* in, const char* out) {
  return kOutputsDir / (std::string(in) + "-" + out + ".txt");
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

class Golden : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plugin = new host::Plugin(TVL_GRAAPI_PATH);
    sample = SampleText();
    phonetic = Repeated(sample, CopiesOf(sample));
    unicode = plugin->ConvertToUtf16(phonetic.c_str(), "PHONETIC", "UNICODE");
    tvlcode = plugin->ConvertToBytes(phonetic.c_str(), "PHONETIC", "TVLCODE");
  }

  struct Input {
    const char* format;
    const void* text;      // repeated
    const void* once;      // the sample once
  };
  // The inputs of both tests; the sample's own forms converted once.
  static std::vector<Input> Inputs(const std::u16string& unicodeOnce, const std::string& tvlcodeOnce) {
    return {{"PHONETIC", phonetic.c_str(), sample.c_str()},
            {"Grantha", phonetic.c_str(), sample.c_str()},
            {"UNICODE", unicode.c_str(), unicodeOnce.c_str()},
            {"TVLCODE", tvlcode.c_str(), tvlcodeOnce.c_str()},
            {"ISO15919_ANSI", phonetic.c_str(), sample.c_str()},
            {"TVLKBD", phonetic.c_str(), sample.c_str()}};
  }

  // One whole conversion as the stored text: UTF-16 output as UTF-8.
  static std::string OutputText(const void* input, const char* in, const PluginFormat& out) {
    return out.wide ? Utf16ToUtf8(plugin->ConvertToUtf16(input, in, out.name))
                    : plugin->ConvertToBytes(input, in, out.name);
  }
  static void TearDownTestSuite() { delete plugin; }

  // The hash of one conversion: its result and every output unit up to the
  // capacity (the units after the terminator are left as the host set them).
  static std::uint64_t HashOf(const void* input, const char* in, const PluginFormat& out,
                              int capacityShare) {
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
  static std::string WhereTheCopiesDiffer(const Input& input, const PluginFormat& out, int share) {
    if (share != 1) return "";
    const std::size_t copies = CopiesOf(sample);
    const std::string once = ReadFile(OutputFile(input.format, out.name));
    const std::string whole = OutputText(input.text, input.format, out);
    const std::string difference =
        out.wide ? FirstDifference(Utf8ToUtf16(Repeated(once, copies)), Utf8ToUtf16(whole))
                 : FirstDifference(Repeated(once, copies), whole);
    return difference.empty() ? "" : "; against the copies of the sample's stored output: " + difference;
  }

  static std::int32_t WholeLength(const void* input, const char* in, const PluginFormat& out) {
    std::int32_t result = 0;
    if (out.wide)
      result = static_cast<std::int32_t>(plugin->ConvertToUtf16(input, in, out.name).size());
    else
      result = static_cast<std::int32_t>(plugin->ConvertToBytes(input, in, out.name).size());
    return result;
  }

  static inline host::Plugin* plugin = nullptr;
  static inline std::string sample;
  static inline std::string phonetic;
  static inline std::u16string unicode;
  static inline std::string tvlcode;
};

// Recorded from the converters as they were before the fast paths; keyed
// by "input format > output format / capacity share".
const std::map<std::string, std::uint64_t> kRecorded = {
#include "tests/golden/hashes.inc"
};

// The sample once through every pair, against its stored text; a
// difference names its first unit and place.
TEST_F(Golden, SampleOnceGivesTheStoredOutputs) {
  const std::u16string unicodeOnce = plugin->ConvertToUtf16(sample.c_str(), "PHONETIC", "UNICODE");
  const std::string tvlcodeOnce = plugin->ConvertToBytes(sample.c_str(), "PHONETIC", "TVLCODE");
  if (Rewriting()) std::filesystem::create_directories(kOutputsDir);
  int compared = 0;
  for (const Input& input : Inputs(unicodeOnce, tvlcodeOnce)) {
    for (const PluginFormat& out : kPluginFormats) {
      const std::filesystem::path file = OutputFile(input.format, out.name);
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
  if (Rewriting()) GTEST_SKIP() << "rewrote " << kOutputsDir;
  EXPECT_GT(compared, 0);
}

TEST_F(Golden, RealTextGivesTheRecordedOutputs) {
  ASSERT_TRUE(plugin->IsValid());
  ASSERT_GT(phonetic.size(), kRepeatedBytes - 1);
  ASSERT_FALSE(unicode.empty());
  ASSERT_FALSE(tvlcode.empty());
  const std::u16string unicodeOnce = plugin->ConvertToUtf16(sample.c_str(), "PHONETIC", "UNICODE");
  const std::string tvlcodeOnce = plugin->ConvertToBytes(sample.c_str(), "PHONETIC", "TVLCODE");
  std::string listing;
  int compared = 0;
  for (const Input& input : Inputs(unicodeOnce, tvlcodeOnce)) {
    for (const PluginFormat& out : kPluginFormats) {
      // The size query's capacity, then a third and a tenth of the output.
      for (int share : {1, 3, 10}) {
        const std::string key = std::string(input.format) + ">" + out.name + "/" + std::to_string(share);
        const std::uint64_t hash = HashOf(input.text, input.format, out, share);
        char line[160];
        std::snprintf(line, sizeof line, "    {\"%s\", 0x%016llxull},\n", key.c_str(),
                      static_cast<unsigned long long>(hash));
        listing += line;
        const auto recorded = kRecorded.find(key);
        if (Rewriting() || recorded == kRecorded.end()) continue;
        ++compared;
        EXPECT_EQ(hash, recorded->second) << key << WhereTheCopiesDiffer(input, out, share);
      }
    }
  }
  if (Rewriting()) {
    std::ofstream(std::filesystem::path(TVL_GOLDEN_DIR) / "hashes.inc", std::ios::binary) << listing;
    GTEST_SKIP() << "rewrote the hashes";
  }
  EXPECT_EQ(compared, static_cast<int>(kRecorded.size()));
  EXPECT_FALSE(kRecorded.empty());
}

// A text long enough for the dispatcher to treat its output as large gives,
// in every output format, the outputs of its copies of the sample in a row.
TEST_F(Golden, LargeTextGivesItsCopiesOutputsInARow) {
  constexpr int kCopies = 6;  // past a million units of input
  std::string large;
  for (int i = 0; i < kCopies; ++i) large += phonetic;
  ASSERT_GE(large.size(), std::size_t{1} << 20);
  for (const PluginFormat& out : kPluginFormats) {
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

}  // namespace
}  // namespace tvl::test
