// Sort keys ("COLLCODE"): the Grantha key table directly, where the
// normalisation would hide units, and the plugin's road through the C
// interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/plugin_host.h"
#include "engine/shell/ScriptConverters.h"
#include "tests/built_scripts.h"

namespace tvl {
namespace {

using test::Grantha;
using test::Units;
using test::UnitsOf;

const ScriptCollCode& Keys() {
  static const ScriptCollCode converter(kGranthaScript);
  return converter;
}

// The key layout: runs of units with rising keys, each run from its first
// key; what it leaves out has no key.
struct KeyRun {
  int first;
  int last;
  char16_t firstKey;
};
constexpr KeyRun kLayout[] = {
    {32, 62, 0xEB20},   {70, 79, 0xEB4A},   {90, 92, 0xEB57},   {180, 181, 0xEB5E},
    {100, 101, 0xEB64}, {104, 112, 0xEB67}, {114, 116, 0xEB71}, {118, 119, 0xEB75},
    {130, 149, 0xEB7A}, {150, 150, 0xEB8E}, {152, 158, 0xEB90}, {159, 159, 0xEB97},
    {161, 162, 0xEB99}, {163, 163, 0xEB9B}, {165, 169, 0xEB9D}, {190, 190, 0xEBAA},
    {200, 202, 0xEBAB}, {204, 206, 0xEBAF}, {207, 207, 0xEBAE}, {208, 215, 0xEBB2},
};

// The key of a unit, or 0 for none.
char16_t KeyOf(int unit) {
  for (const KeyRun& run : kLayout)
    if (unit >= run.first && unit <= run.last) return static_cast<char16_t>(run.firstKey + unit - run.first);
  return 0;
}

struct Written {
  int consumed;
  std::u16string keys;
};

Written WriteKeys(const std::string& code, int length = -1, int outSize = 64) {
  std::vector<char16_t> out(static_cast<std::size_t>(outSize) + 1, 0x7F);
  const int consumed = const_cast<ScriptCollCode&>(Keys()).FromTvlCode(
      reinterpret_cast<const TvlUnit*>(code.c_str()), length, out.data(), outSize);
  EXPECT_EQ(out.back(), 0x7F) << "written past outSize";
  out.back() = 0;
  return {consumed, out.data()};
}

std::string ReadKeys(const std::u16string& keys, int outSize = 64) {
  std::vector<TvlUnit> out(static_cast<std::size_t>(outSize) + 1, 0x7F);
  const_cast<ScriptCollCode&>(Keys()).ToTvlCode(keys.c_str(), -1, out.data(), outSize);
  EXPECT_EQ(out.back(), 0x7F) << "written past outSize";
  out.back() = 0;
  return reinterpret_cast<const char*>(out.data());
}

// --- the key table ----------------------------------------------------------

TEST(CollationKeys, EveryUnitHasTheKeyOfTheLayoutAndReadsBackFromIt) {
  int keyed = 0;
  for (int unit = 1; unit < 256; ++unit) {
    const char16_t key = KeyOf(unit);
    const std::u16string written = WriteKeys(Units({unit})).keys;
    if (unit < TVL_FIRST_PRINTABLE) {
      EXPECT_EQ(written, std::u16string(1, static_cast<char16_t>(unit))) << unit;
      continue;
    }
    if (!key) {
      EXPECT_EQ(written, u"") << unit;
      continue;
    }
    ++keyed;
    EXPECT_EQ(written, std::u16string(1, key)) << unit;
    EXPECT_EQ(UnitsOf(ReadKeys(written)), std::vector<int>{unit}) << unit;
  }
  EXPECT_EQ(keyed, 115);
}

TEST(CollationKeys, EveryCodeUnitOutsideTheTableIsDropped) {
  std::vector<bool> isKey(0x10000);
  for (int unit = TVL_FIRST_PRINTABLE; unit < 256; ++unit) isKey[KeyOf(unit)] = KeyOf(unit) != 0;
  for (int unit = TVL_FIRST_PRINTABLE; unit < 0x10000; ++unit) {
    if (isKey[static_cast<std::size_t>(unit)]) continue;
    ASSERT_EQ(ReadKeys(std::u16string(1, static_cast<char16_t>(unit))), "") << std::hex << unit;
  }
}

// Letters of their own in Tulu and in Tamil loans: they keep their place
// and come back when keys are read.
TEST(CollationKeys, NnnaRraAndLllaHaveTheKeysTheLayoutLeavesFree) {
  EXPECT_EQ(WriteKeys(Units({150, 100})).keys, u"\uEB8E\uEB64");
  EXPECT_EQ(WriteKeys(Units({159})).keys, u"\uEB97");
  EXPECT_EQ(WriteKeys(Units({163})).keys, u"\uEB9B");
  // Each sorts right after its neighbour of the alphabet, before the next
  // letter: na < ṉa < pa, ra < ṟa < la, ḷa < ḻa < va.
  for (const auto& [before, letter, after] : {std::array{149, 150, 152}, std::array{158, 159, 161},
                                              std::array{162, 163, 165}}) {
    EXPECT_LT(WriteKeys(Units({before, 100})).keys, WriteKeys(Units({letter, 100})).keys) << letter;
    EXPECT_LT(WriteKeys(Units({letter, 100})).keys, WriteKeys(Units({after, 100})).keys) << letter;
  }
  EXPECT_EQ(UnitsOf(ReadKeys(u"\uEB8E\uEB64")), (std::vector<int>{150, 100}));
  for (int unit : {151, 160, 164, 203}) EXPECT_EQ(WriteKeys(Units({unit, 100})).keys, u"\uEB64") << unit;
}

TEST(CollationKeys, ControlRunsPassAsTokensOf31) {
  const std::string run(40, '\n');
  const Written written = WriteKeys(run, -1, 100);
  EXPECT_EQ(written.keys, std::u16string(40, u'\n'));
  EXPECT_EQ(ReadKeys(std::u16string(40, u'\r'), 100), std::string(40, '\r'));
  // The second token, nine units, does not fit beside the first.
  EXPECT_EQ(WriteKeys(run, -1, 35).keys, std::u16string(31, u'\n'));
}

TEST(CollationKeys, StopsBeforeAKeyThatDoesNotFit) {
  const Written written = WriteKeys(Units({130, 100}), -1, 2);
  EXPECT_EQ(written.keys, u"\uEB7A");
  EXPECT_EQ(written.consumed, 1);
  EXPECT_EQ(WriteKeys(Units({130, 100}), 1).keys, u"\uEB7A");
  EXPECT_EQ(ReadKeys(u"\uEB7A\uEB64", 2), Units({130}));
}

// --- through the plugin -----------------------------------------------------

struct KeyCase {
  std::vector<int> code;
  std::u16string keys;
  friend void PrintTo(const KeyCase& c, std::ostream* os) {
    for (int u : c.code) *os << u << ' ';
  }
};

class PluginCollation : public testing::TestWithParam<KeyCase> {};

TEST_P(PluginCollation, WritesTheKeysOfNormalisedTvlCode) {
  const auto& [code, keys] = GetParam();
  std::string units;
  for (int u : code) units += static_cast<char>(u);
  const auto written = Grantha().Wide(units, "TVLCODE", "COLLCODE");
  EXPECT_EQ(written.text, keys);
  EXPECT_EQ(written.result, static_cast<int>(keys.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PluginCollation,
    testing::Values(KeyCase{{130, 100}, u"\uEB7A\uEB64"},          // ka
                    KeyCase{{150, 100}, u"\uEB8E\uEB64"},          // nnna
                    KeyCase{{32}, u"\uEB20"},                      // space
                    KeyCase{{61}, u"\uEB3D"},                      // danda
                    KeyCase{{10}, u"\n"},                          // line feed
                    KeyCase{{207, 204}, u"\uEBAE\uEBAF"},          // anudatta below udatta
                    KeyCase{{151, 100}, u"\uEB64"},                // no key
                    KeyCase{{102, 113, 117}, u"\uEB64\uEB71\uEB75"},  // folded vowels
                    KeyCase{{165, 190, 100}, u"\uEB9D\uEB64"},     // nukta folded away
                    KeyCase{{191}, u"\uEB58"},                     // further nasal as anusvara
                    KeyCase{{192, 216, 255}, u""}));               // dropped

TEST(PluginCollation, ReadsKeysBack) {
  EXPECT_EQ(UnitsOf(Grantha().Convert<char>(std::u16string(u"\uEB7A\uEB64"), "COLLCODE", "TVLCODE").text),
            (std::vector<int>{130, 100}));
  EXPECT_EQ(UnitsOf(Grantha().Convert<char>(std::u16string(u"\uEB8E\uEB64"), "collcode", "tvlcode").text),
            (std::vector<int>{150, 100}));
  EXPECT_EQ(Grantha().Convert<char>(std::u16string(u"\n"), "COLLCODE", "TVLCODE").text, "\n");
}

TEST(PluginCollation, ForeignCodePointsAreDropped) {
  // A Tulu key, a Grantha letter as a surrogate pair, a free Grantha key.
  const std::u16string input = u"\uE920\U00011315\uEB8F\uEB7A";
  const auto read = Grantha().Convert<char>(input, "COLLCODE", "TVLCODE");
  EXPECT_EQ(UnitsOf(read.text), std::vector<int>{130});
  EXPECT_EQ(read.result, 1);
}

TEST(PluginCollation, EveryKeyOfTheTableRoundTripsThroughThePlugin) {
  for (int unit = TVL_FIRST_PRINTABLE; unit < 256; ++unit) {
    const char16_t key = KeyOf(unit);
    if (!key || unit == kNukta) continue;  // the lone nukta is folded away
    const std::u16string keys(1, key);
    const std::string code = Grantha().Convert<char>(keys, "COLLCODE", "TVLCODE").text;
    // Units the normalisation keeps come back; the folded ê and ô as ē and ō.
    const int normal = unit == kCandraE ? kEe : unit == kCandraO ? kOo : unit;
    EXPECT_EQ(UnitsOf(code), std::vector<int>{normal}) << unit;
  }
}

// Sanskrit words in ISO 15919, in the order of the alphabet, shuffled and
// sorted by their keys.
TEST(PluginCollation, SanskritWordsSortInTheAlphabetsOrder) {
  const std::vector<std::u16string> alphabetical = {
      u"akṣara", u"agni",   u"aṅga",   u"ātman",  u"āśrama", u"indra",  u"īśa",
      u"ugra",   u"ūrja",   u"r̥ṣi",   u"eka",    u"aiśvarya", u"oṣadhi", u"auṣadha",
      u"kamala", u"kalā",   u"kāla",   u"kr̥ṣṇa",  u"kṣatriya", u"khaga", u"gaja",
      u"ghaṭa",  u"caraṇa", u"chāyā",  u"jala",   u"jñāna",  u"ṭīkā",   u"ḍamaru",
      u"taru",   u"tīrtha", u"tvam",   u"dharma", u"nara",   u"pada",   u"phala",
      u"bala",   u"bhakti", u"mati",   u"yoga",   u"rāma",   u"loka",   u"vana",
      u"śiva",   u"ṣaṣṭha", u"saṁskr̥ta", u"satya", u"hari",
  };
  std::vector<std::pair<std::u16string, std::u16string>> keyed;
  for (const auto& word : alphabetical) {
    const auto keys = Grantha().Convert<char16_t>(word, "ISO15919", "COLLCODE").text;
    ASSERT_FALSE(keys.empty());
    keyed.emplace_back(keys, word);
  }
  std::reverse(keyed.begin(), keyed.end());
  std::rotate(keyed.begin(), keyed.begin() + 17, keyed.end());
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::u16string> sorted;
  for (const auto& [keys, word] : keyed) sorted.push_back(word);
  EXPECT_EQ(sorted, alphabetical);
}

}  // namespace
}  // namespace tvl
