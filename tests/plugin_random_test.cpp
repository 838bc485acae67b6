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

namespace tvl::test {
namespace {

using Format = tvl::test::PluginFormat;
constexpr const auto& kFormats = tvl::test::kPluginFormats;

constexpr int kInputsPerPair = 200;
constexpr int kMaxLength = 300;
constexpr int kGuardUnits = 8;  // checked on each side of the output

// Spellings of the phonetic notation (mostly keys of the keyboard layouts
// too) and pieces that only begin a spelling.
const std::vector<std::string> kPhoneticPieces = {
    // vowels
    "a", "A", "aa", "i", "I", "ee", "u", "U", "oo", "e", "E", "ai", "o", "O", "au", "ou",
    "~a", "~A", "ae", "aae", "~ru", "~rU", "~lu", "~lU", "~e", "~o",
    // consonants, then some with nukta
    "k", "K", "kh", "g", "G", "gh", "~g", "c", "C", "Ch", "j", "J", "jh", "~j",
    "T", "Th", "D", "Dh", "N", "t", "th", "d", "dh", "n", "nx", "p", "P", "ph", "b", "B", "bh",
    "m", "y", "r", "R", "rx", "l", "L", "Lx", "v", "w", "S", "sh", "Sh", "s", "h", "~h",
    "kx", "z", "Dhx", "f", "Y",
    // signs, joiners, digits and punctuation
    "M", "~M", "H", "^", "^^", "~n", "~m", "@om", "@ds", "@la", "@an", "@s6", "0", "9",
    "|", "||", ".", " ", "!", "#", "}", "\n", "\r\n", "\t",
    // spelling fragments and bytes no spelling uses
    "@", "~", "x", "q", "F", "\x7f", "\x80", "\xff",
};

using Units = std::u16string;  // the input as units; bytes for 8-bit formats

class Generator {
 public:
  explicit Generator(unsigned seed) : m_rng(seed) {}

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
  bool OneIn(int n) { return Uniform(1, n) == 1; }
  std::size_t Index(std::size_t size) { return static_cast<std::size_t>(Uniform(0, int(size) - 1)); }

  // A text of up to kMaxLength units, cut at a random length (possibly in
  // the middle of a spelling or a surrogate pair).
  Units Text(bool wide) {
    const auto length = static_cast<std::size_t>(Uniform(0, kMaxLength));
    const int kind = Uniform(0, 3);
    Units text;
    while (text.size() < length) text += wide ? WidePiece(kind) : BytePiece(kind);
    text.resize(length);
    return text;
  }

 private:
  Units BytePiece(int kind) {
    if (kind == 3) kind = Uniform(0, 2);
    switch (kind) {
      case 0: return Units(1, static_cast<char16_t>(Uniform(1, 255)));
      case 1: return Spelled(kPhoneticPieces[Index(kPhoneticPieces.size())]);
      default: return Units(1, static_cast<char16_t>(Uniform(1, 215)));  // TvlCode units
    }
  }

  Units WidePiece(int kind) {
    if (kind == 3) kind = Uniform(0, 2);
    switch (kind) {
      case 0: return Units(1, static_cast<char16_t>(Uniform(1, 0xFFFF)));
      case 1: return OneIn(4) ? Units(1, OtherScriptUnit()) : Pair(Uniform(0x11300, 0x1137F));
      default: return Units(1, static_cast<char16_t>(Uniform(0xD800, 0xDFFF)));  // lone halves
    }
  }

  // Units a Grantha text mixes in: blanks, punctuation, dandas, joiners,
  // Devanagari, private-use sort keys.
  char16_t OtherScriptUnit() {
    static constexpr char16_t kUnits[] = {0x0020, 0x002E, 0x000A, 0x0964, 0x0965, 0x200C,
                                          0x200D, 0x0915, 0x094D, 0x0951, 0x1CD0, 0xE000,
                                          0xE123, 0xF8FF, 0x0101, 0x1E5B, 0xFEFF, 0x0009};
    return kUnits[Index(std::size(kUnits))];
  }

  static Units Pair(int codePoint) {
    const int offset = codePoint - 0x10000;
    return {static_cast<char16_t>(0xD800 + (offset >> 10)),
            static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
  }

  static Units Spelled(const std::string& spelling) {
    Units units;
    for (unsigned char c : spelling) units += static_cast<char16_t>(c);
    return units;
  }

  std::mt19937 m_rng;
};

std::string Narrow(const Units& units) {
  std::string bytes;
  for (char16_t unit : units) bytes += static_cast<char>(unit);
  return bytes;
}

std::string LowerCase(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string Describe(const std::string& in, const std::string& out, std::int32_t outSize,
                     const Units& input) {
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
  Call(PluginHost& plugin, const Units& input, bool wideIn, std::string in, std::string out)
      : m_plugin(plugin), m_units(input), m_bytes(Narrow(input)), m_wideIn(wideIn),
        m_in(std::move(in)), m_out(std::move(out)) {}

  const void* Input() const {
    return m_wideIn ? static_cast<const void*>(m_units.c_str()) : m_bytes.c_str();
  }
  bool InputUnchanged(const Units& original) const {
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
  const Units m_units;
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
    plugin.setProperty(key, Narrow(random.Text(false).substr(0, 20)).c_str());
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
      const Units input = random.Text(in.wide);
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
