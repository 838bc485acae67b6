// Random and biased inputs for every pair of formats, through the plugin's C
// interface. Whatever the text, every call keeps the same contract: a result
// in range, an output terminated at the result, no unit written outside the
// buffer, none at all by a size query, and the input left as it was. Under the
// sanitizers this is above all a memory-safety test. The seeds are fixed, so
// a failure repeats.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/plugin_formats.h"
#include "tests/plugin_host.h"
#include "tests/random_text.h"

namespace tvl::test {
namespace {

using Format = tvl::test::PluginFormat;
constexpr const auto& kFormats = tvl::test::kPluginFormats;

constexpr int kInputsPerPair = 200;
constexpr int kMaxLength = 300;
constexpr int kGuardUnits = 8;  // checked on each side of the output

std::string LowerCase(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string Describe(const std::string& in, const std::string& out, std::int32_t outSize,
                     const TextUnits& input) {
  std::string text = in + " -> " + out + ", outSize " + std::to_string(outSize) + ", input:";
  char hex[8];
  for (char16_t unit : input) {
    std::snprintf(hex, sizeof hex, " %X", static_cast<unsigned>(unit));
    text += hex;
  }
  return text;
}

// One case: an input in one format, converted to another. Each check
// returns the broken rule, or nothing.
class Call {
 public:
  Call(PluginHost& plugin, const TextUnits& input, bool wideIn, std::string in, std::string out)
      : m_plugin(plugin), m_units(input), m_bytes(Narrow(input)), m_wideIn(wideIn),
        m_in(std::move(in)), m_out(std::move(out)) {}

  const void* Input() const {
    return m_wideIn ? static_cast<const void*>(m_units.c_str()) : m_bytes.c_str();
  }
  bool InputUnchanged(const TextUnits& original) const {
    return m_wideIn ? m_units == original : m_bytes == Narrow(original);
  }

  // The size query, with no buffer and with one it must not touch.
  template <class Out>
  std::string CheckSizeQuery(std::int32_t* size) {
    *size = Convert<Out>(nullptr, 0);
    if (*size <= 0) return "size query answered " + std::to_string(*size);
    std::vector<Out> untouchable(kGuardUnits, Fill<Out>());
    if (Convert<Out>(untouchable.data(), 0) != *size) return "size query depends on the buffer";
    if (!AllFill(untouchable.data(), kGuardUnits)) return "size query wrote to the output";
    return {};
  }

  template <class Out>
  std::string CheckConversion(std::int32_t outSize) {
    std::vector<Out> buffer(static_cast<std::size_t>(outSize) + 2 * kGuardUnits, Fill<Out>());
    Out* output = buffer.data() + kGuardUnits;
    const std::int32_t result = Convert<Out>(output, outSize);
    if (result < 0 || result >= outSize) return "result " + std::to_string(result) + " out of range";
    if (!AllFill(buffer.data(), kGuardUnits) || !AllFill(output + outSize, kGuardUnits))
      return "wrote outside the output";
    if (output[result] != 0) return "output not terminated at the result";
    if (std::find(output, output + result, Out(0)) != output + result)
      return "output terminated before the result";
    return {};
  }

 private:
  template <class Out>
  static constexpr Out Fill() {
    return static_cast<Out>(0xFFFF);  // a noncharacter; 0xFF for bytes
  }
  template <class Out>
  static bool AllFill(const Out* units, int count) {
    return std::all_of(units, units + count, [](Out unit) { return unit == Fill<Out>(); });
  }
  template <class Out>
  std::int32_t Convert(Out* output, std::int32_t outSize) {
    return m_plugin.convert(Input(), m_in.c_str(), output, m_out.c_str(), outSize);
  }

  PluginHost& m_plugin;
  const TextUnits m_units;
  const std::string m_bytes;
  const bool m_wideIn;
  const std::string m_in;
  const std::string m_out;
};

const char* const kPropertyKeys[] = {"TVL_KEY_LANGUAGE", "TVL_KEY_BRL_NEMETH",
                                     "TVL_KEY_BRL_SUBSCRIPT", "TVL_KEY_BRL_SUPERSCRIPT",
                                     "TVL_KEY_NOT_READ"};
const char* const kPropertyValues[] = {"TRUE", "true", "FALSE", "", "Marathi", "Bengali", "Hindi"};

void StoreRandomProperty(PluginHost& plugin, Generator& random) {
  const char* key = kPropertyKeys[random.Index(std::size(kPropertyKeys))];
  if (random.OneIn(4)) {
    plugin.setProperty(key, Narrow(random.Text(false, kMaxLength).substr(0, 20)).c_str());
    return;
  }
  plugin.setProperty(key, kPropertyValues[random.Index(std::size(kPropertyValues))]);
}

// 1, a few units, anything up to a few times the input, or the size asked for.
std::int32_t RandomOutSize(Generator& random, std::size_t inputLength, std::int32_t asked) {
  switch (random.Uniform(0, 3)) {
    case 0: return 1;
    case 1: return random.Uniform(2, 16);
    case 2: return random.Uniform(1, 3 * static_cast<int>(inputLength) + 8);
    default: return asked;
  }
}

class RandomInput : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Grantha().Loaded());
    // Every test starts from the neutral properties, whatever ran before.
    for (const char* key : kPropertyKeys) Grantha().setProperty(key, "");
  }
};

TEST_P(RandomInput, KeepsTheContractForEveryOutputFormat) {
  const Format& in = kFormats[GetParam()];
  Generator random(20240601u + static_cast<unsigned>(GetParam()));
  for (const Format& out : kFormats) {
    for (int i = 0; i < kInputsPerPair; ++i) {
      if (random.OneIn(10)) StoreRandomProperty(Grantha(), random);
      const TextUnits input = random.Text(in.wide, kMaxLength);
      const bool lower = random.OneIn(4);  // names compare without regard to case
      const std::string inName = lower ? LowerCase(in.name) : in.name;
      const std::string outName = lower ? LowerCase(out.name) : out.name;
      Call call(Grantha(), input, in.wide, inName, outName);

      std::int32_t asked = 0;
      std::string problem = out.wide ? call.CheckSizeQuery<char16_t>(&asked)
                                     : call.CheckSizeQuery<unsigned char>(&asked);
      ASSERT_EQ(problem, "") << Describe(inName, outName, 0, input);

      const std::int32_t outSize = RandomOutSize(random, input.size(), asked);
      problem = out.wide ? call.CheckConversion<char16_t>(outSize)
                         : call.CheckConversion<unsigned char>(outSize);
      ASSERT_EQ(problem, "") << Describe(inName, outName, outSize, input);
      ASSERT_TRUE(call.InputUnchanged(input)) << Describe(inName, outName, outSize, input);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryInputFormat, RandomInput,
                         ::testing::Range<std::size_t>(0, kFormats.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           return std::string(kFormats[param.param].name);
                         });

}  // namespace
}  // namespace tvl::test
