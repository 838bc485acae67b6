// Real text through every format pair must keep giving exactly the output
// recorded before the converters were made faster: the bundled sample, its
// UNICODE and TVLCODE forms, each repeated past several conversion pieces,
// with the size query's capacity and with outputs cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "host/tvl_host.h"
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

std::string Repeated(const std::string& sample) {
  std::string text;
  while (!sample.empty() && text.size() < kRepeatedBytes) text += sample;
  return text;
}

std::string SampleText() {
  std::ifstream file(TVL_PHONETIC_SAMPLE, std::ios::binary);
  return Repeated(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

class Golden : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plugin = new host::Plugin(TVL_GRAAPI_PATH);
    phonetic = SampleText();
    unicode = plugin->ConvertToUtf16(phonetic.c_str(), "PHONETIC", "UNICODE");
    tvlcode = plugin->ConvertToBytes(phonetic.c_str(), "PHONETIC", "TVLCODE");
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

  static std::int32_t WholeLength(const void* input, const char* in, const PluginFormat& out) {
    std::int32_t result = 0;
    if (out.wide)
      result = static_cast<std::int32_t>(plugin->ConvertToUtf16(input, in, out.name).size());
    else
      result = static_cast<std::int32_t>(plugin->ConvertToBytes(input, in, out.name).size());
    return result;
  }

  static inline host::Plugin* plugin = nullptr;
  static inline std::string phonetic;
  static inline std::u16string unicode;
  static inline std::string tvlcode;
};

// Recorded from the converters as they were before the fast paths; keyed
// by "input format > output format / capacity share".
const std::map<std::string, std::uint64_t> kRecorded = {
#include "tests/golden_hashes.inc"
};

TEST_F(Golden, RealTextGivesTheRecordedOutputs) {
  ASSERT_TRUE(plugin->IsLoaded());
  ASSERT_GT(phonetic.size(), kRepeatedBytes - 1);
  ASSERT_FALSE(unicode.empty());
  ASSERT_FALSE(tvlcode.empty());
  struct Input {
    const char* format;
    const void* text;
  };
  const Input inputs[] = {{"PHONETIC", phonetic.c_str()},
                          {"Grantha", phonetic.c_str()},
                          {"UNICODE", unicode.c_str()},
                          {"TVLCODE", tvlcode.c_str()},
                          {"ISO15919_ANSI", phonetic.c_str()},
                          {"TVLKBD", phonetic.c_str()}};
  std::string listing;
  int compared = 0;
  for (const Input& input : inputs) {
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
        if (recorded == kRecorded.end()) continue;
        ++compared;
        EXPECT_EQ(hash, recorded->second) << key;
      }
    }
  }
  EXPECT_EQ(compared, static_cast<int>(kRecorded.size()));
  if (HasFailure() || kRecorded.empty()) std::fputs(listing.c_str(), stdout);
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
