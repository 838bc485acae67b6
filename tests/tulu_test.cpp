// The Tulu plugin through its C interface: the same engine as the Grantha
// plugin with its own Unicode, normalisation and collation tables.
#include <set>
#include <string>
#include <vector>

#include "common/ScriptClass.h"
#include "tests/elf_exports.h"
#include "tests/plugin_host.h"

namespace tvl::test {
namespace {

// path is the built library, ownName the script name it must accept, otherName the other plugin's
// name it must refuse, and host gives the loaded plugin.
struct ScriptPlugin {
  const char* path;
  const char* ownName;
  const char* otherName;
  PluginHost& (*host)();
};

// Each plugin is paired with the other's name, so the refusal test runs both ways.
const ScriptPlugin kPlugins[] = {
    {TVL_GRAAPI_PATH, "Grantha", "Tulu", Grantha},
    {TVL_TULAPI_PATH, "Tulu", "Grantha", Tulu},
};

TEST(BothPlugins, ExportTheSameThreeFunctionsAndVersion) {
  for (const ScriptPlugin& plugin : kPlugins) {
    // The exported symbols must be exactly these three names.
    EXPECT_EQ(ExportedNames(plugin.path),
              (std::set<std::string>{"TvlConvert", "TvlGetAppVersion", "TvlSetProperty"}));
    char version[32] = {};
    plugin.host().getAppVersion(version);
    EXPECT_STREQ(version, "Tavilo_10.10.1000(64bit)");
  }
}

TEST(BothPlugins, AcceptOnlyTheirOwnScriptName) {
  for (const ScriptPlugin& plugin : kPlugins) {
    EXPECT_EQ(plugin.host().Bytes("ka", plugin.ownName, "TVLCODE").text, Units({130, 100}));
    char output[8] = "keep";
    testing::internal::CaptureStdout();
    // A foreign script name returns 0, prints the message with CR LF to stdout and leaves the
    // output buffer untouched.
    EXPECT_EQ(plugin.host().convert("ka", plugin.otherName, output, "TVLCODE", sizeof output), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Invalid input format.\r\n");
    EXPECT_STREQ(output, "keep");
  }
  // With these spellings of the input and output names, the Tulu plugin hands "ka" back unchanged.
  EXPECT_EQ(Tulu().Bytes("ka", "TULU", "tulu").text, "ka");
}

// Conversions that do not touch a script's own tables give the same result
// in both plugins.
struct AlikeCase {
  const char* name;
  std::string input;
  const char* in;
  const char* out;
};

class BothPluginsAlike : public testing::TestWithParam<AlikeCase> {};

// Compares both the written units and the returned count.
TEST_P(BothPluginsAlike, GiveTheSameText) {
  const AlikeCase& c = GetParam();
  const auto grantha = Grantha().Bytes(c.input, c.in, c.out);
  const auto tulu = Tulu().Bytes(c.input, c.in, c.out);
  EXPECT_EQ(UnitsOf(tulu.text), UnitsOf(grantha.text));
  EXPECT_EQ(tulu.result, grantha.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BothPluginsAlike,
    testing::Values(
        AlikeCase{"phonetic_to_code", "kRShNa", "PHONETIC", "TVLCODE"},
        AlikeCase{"phonetic_round_trip", "saMskRtam vAk", "PHONETIC", "PHONETIC"},
        AlikeCase{"code_to_phonetic", Units({130, 104, 158, 181, 100, 32, 61}), "TVLCODE", "PHONETIC"},
        AlikeCase{"normalised_code", Units({102, 103, 112, 113, 116, 117, 165, 190, 191, 192}),
                  "TVLCODE", "TVLCODE"},
        AlikeCase{"controls_pass", "a\r\n\tka", "PHONETIC", "PHONETIC"}),
    [](const testing::TestParamInfo<AlikeCase>& param) { return param.param.name; });

// Conversions whose result is the Tulu table's own.
struct TuluCase {
  const char* name;
  std::string code;     // TvlCode
  std::u16string text;  // Tulu UNICODE
};

class TuluWriter : public testing::TestWithParam<TuluCase> {};

TEST_P(TuluWriter, WritesTuluTigalari) {
  const TuluCase& c = GetParam();
  const auto out = Tulu().Wide(c.code, "TVLCODE", "UNICODE");
  EXPECT_EQ(out.text, c.text);
  // The count is in UTF-16 units, so each supplementary code point counts twice: the dead
  // consonant case writes two code points and returns 4.
  EXPECT_EQ(out.result, static_cast<int>(c.text.size()));
}

// The 150 case writes 0x113A5, which the reader maps back to 149, so that unit does not survive a
// round trip; the unit after the 130 in the nukta case writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TuluWriter,
    testing::Values(
        TuluCase{"dead_consonant", Units({130}), W({0x11392, 0x113CE})},
        TuluCase{"vowel_sign", Units({130, 101}), W({0x11392, 0x113B8})},
        TuluCase{"letter_of_its_own", Units({159, 100}), W({0x113B4})},
        TuluCase{"folded_nnna", Units({150, 100}), W({0x113A5})},
        TuluCase{"nasal_signs", Units({90, 91, 92}), W({0x113CA, 0x113CC, 0x113CD})},
        TuluCase{"kannada_digits", Units({70, 79}), W({0x0CE6, 0x0CEF})},
        TuluCase{"om_and_avagraha", Units({200, 202}), W({0x113D7, 0x113B7})},
        TuluCase{"nukta_has_no_text", Units({130, 190, 100}), W({0x11392})},
        TuluCase{"vowels", Units({100, 105, 115, 119}), W({0x11380, 0x11383, 0x1138E, 0x11391})},
        TuluCase{"signs_ai_oo_au", Units({130, 115, 130, 118, 130, 119}),
                 W({0x11392, 0x113C5, 0x11392, 0x113C7, 0x11392, 0x113C8})}),
    [](const testing::TestParamInfo<TuluCase>& param) { return param.param.name; });

class TuluReader : public testing::TestWithParam<TuluCase> {};

TEST_P(TuluReader, ReadsTuluTigalari) {
  const TuluCase& c = GetParam();
  // Reading needs no count check, only the units.
  EXPECT_EQ(UnitsOf(Tulu().Convert<char>(c.text, "UNICODE", "TVLCODE").text), UnitsOf(c.code));
}

// Characters with no record here are dropped: the Devanagari om, the Grantha nukta, other digits
// and the sign 0x113C1. After a consonant, that sign leaves the bare unit 130. Two-part vowel
// spellings read as the one composed unit, and a 0x113C2 with nothing to combine reads as its own
// sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, TuluReader,
    testing::Values(
        TuluCase{"letter_of_its_own", Units({159, 100}), W({0x113B4})},
        TuluCase{"virama_then_vowel", Units({149, 181, 100}), W({0x113A5, 0x113CE, 0x11380})},
        TuluCase{"om", Units({200}), W({0x113D7})},
        TuluCase{"devanagari_om_dropped", "", W({0x0950})},
        TuluCase{"grantha_nukta_dropped", Units({130, 100}), W({0x11392, 0x1133C})},
        TuluCase{"other_digits_dropped", Units({70}), W({0x0BE6, 0x0030, 0x0CE6})},
        TuluCase{"sign_without_record", Units({130}), W({0x11392, 0x113C1})},
        // Canonically equivalent spellings read as the composed letters.
        TuluCase{"decomposed_ii", Units({105}), W({0x11382, 0x113C9})},
        TuluCase{"decomposed_uu", Units({107}), W({0x11384, 0x113BB})},
        TuluCase{"decomposed_ai", Units({115}), W({0x1138B, 0x113C2})},
        TuluCase{"decomposed_au", Units({119}), W({0x11390, 0x113C9})},
        TuluCase{"decomposed_sign_ai", Units({130, 115}), W({0x11392, 0x113C2, 0x113C2})},
        TuluCase{"decomposed_sign_oo", Units({130, 118}), W({0x11392, 0x113C2, 0x113B8})},
        TuluCase{"decomposed_sign_au", Units({130, 119}), W({0x11392, 0x113C2, 0x113C9})},
        TuluCase{"sign_ee_alone", Units({130, 114, 130, 100}), W({0x11392, 0x113C2, 0x11392})},
        // Unicode 16 writes a conjunct with the conjoiner, and a dead
        // consonant with the visible or the looped virama.
        TuluCase{"conjoiner_kta", Units({130, 145, 100}), W({0x11392, 0x113D0, 0x113A1})},
        TuluCase{"conjoiner_three_consonants", Units({167, 145, 158, 100}),
                 W({0x113B0, 0x113D0, 0x113A1, 0x113D0, 0x113AC})},
        TuluCase{"looped_virama_dead", Units({130}), W({0x11392, 0x113CF})},
        TuluCase{"looped_virama_word_end", Units({156, 100, 145, 32, 130, 100}),
                 W({0x113AA, 0x113A1, 0x113CF, ' ', 0x11392})},
        TuluCase{"looped_virama_then_vowel", Units({149, 181, 100}), W({0x113A5, 0x113CF, 0x11380})},
        TuluCase{"conjoiner_alone_dropped", Units({130, 100}), W({0x113D0, 0x11392})}),
    [](const testing::TestParamInfo<TuluCase>& param) { return param.param.name; });

// Written back, a conjunct read from the conjoiner and a consonant read
// from the looped virama take the visible virama.
TEST(TuluPlugin, WritesTheVisibleViramaForEveryVirama) {
  // Both the conjoiner and the looped virama are written back as 0x113CE.
  EXPECT_EQ(Tulu().Convert<char16_t>(W({0x11392, 0x113D0, 0x113A1, 0x11392, 0x113CF}), "UNICODE",
                                     "UNICODE").text,
            W({0x11392, 0x113CE, 0x113A1, 0x11392, 0x113CE}));
  EXPECT_EQ(Tulu().Convert<char>(W({0x11392, 0x113D0, 0x113A1}), "UNICODE", "ISO15919_ANSI").text,
            "kta");
  // Grantha has neither: the Tulu code points are dropped there.
  EXPECT_EQ(UnitsOf(Grantha().Convert<char>(W({0x11315, 0x113D0, 0x11324}), "UNICODE", "TVLCODE").text),
            UnitsOf(Units({130, 100, 145, 100})));
}

// The same order on another page: 0x200 below the Grantha keys, the
// mended keys of 150, 159 and 163 included.
TEST(TuluPlugin, SortKeysLie0x200BelowGrantha) {
  // For example, 0xE97A here matches 0xEB7A in Grantha.
  EXPECT_EQ(Tulu().Wide(Units({130, 100}), "TVLCODE", "COLLCODE").text, W({0xE97A, 0xE964}));
  EXPECT_EQ(Tulu().Wide(Units({32, 207, 215}), "TVLCODE", "COLLCODE").text,
            W({0xE920, 0xE9AE, 0xE9B9}));
  EXPECT_EQ(Tulu().Wide(Units({159, 163}), "TVLCODE", "COLLCODE").text, W({0xE997, 0xE99B}));
  // 150 is folded into na before it is written.
  EXPECT_EQ(Tulu().Wide(Units({150}), "TVLCODE", "COLLCODE").text, W({0xE98D}));
  // Every unit alone: keys below 0xE000 must be equal, higher ones 0x200 apart, with the same
  // count, and reading the keys back must give the same units in both plugins.
  for (int unit = 1; unit < 256; ++unit) {
    const std::u16string grantha = Grantha().Wide(Units({unit}), "TVLCODE", "COLLCODE").text;
    const std::u16string tulu = Tulu().Wide(Units({unit}), "TVLCODE", "COLLCODE").text;
    // 150 is skipped because it gets na's key, not a key moved by 0x200.
    if (unit == 150) continue;
    ASSERT_EQ(tulu.size(), grantha.size()) << unit;
    for (std::size_t i = 0; i < tulu.size(); ++i)
      EXPECT_EQ(tulu[i] < 0xE000 ? tulu[i] : tulu[i] + 0x200, grantha[i]) << unit;
    EXPECT_EQ(UnitsOf(Tulu().Convert<char>(tulu, "COLLCODE", "TVLCODE").text),
              UnitsOf(Grantha().Convert<char>(grantha, "COLLCODE", "TVLCODE").text));
  }
}

TEST(TuluPlugin, PhoneticNaIsTuluNa) {
  // The same key sequence gives Tulu na whether the input is named PHONETIC or Tulu.
  EXPECT_EQ(Tulu().Wide("nxa", "PHONETIC", "UNICODE").text, W({0x113A5}));
  EXPECT_EQ(Tulu().Wide("nxa", "Tulu", "UNICODE").text, W({0x113A5}));
}

// Unicode 16 assigns these code points of the Tulu-Tigalari block.
bool IsAssignedTuluTigalari(char32_t cp) {
  // Inclusive ranges; the gaps between them are the unassigned code points.
  const auto in = [cp](char32_t first, char32_t last) { return cp >= first && cp <= last; };
  return in(0x11380, 0x11389) || cp == 0x1138B || cp == 0x1138E || in(0x11390, 0x113B5) ||
         in(0x113B7, 0x113C0) || cp == 0x113C2 || cp == 0x113C5 || in(0x113C7, 0x113CA) ||
         in(0x113CC, 0x113D5) || in(0x113D7, 0x113D8) || in(0x113E1, 0x113E2);
}

TEST(TuluPlugin, WritesOnlyAssignedTuluTigalariCharacters) {
  // Every unit alone, after a consonant and before a vowel.
  for (int unit = 1; unit < 256; ++unit) {
    // Each unit is written alone, after unit 130 and before unit 104, so standalone and joined
    // forms are all covered.
    for (const std::string& code : {Units({unit}), Units({130, unit}), Units({unit, 104})}) {
      const std::u16string text = Tulu().Wide(code, "TVLCODE", "UNICODE").text;
      // Steps two units over a code point above 0xFFFF and one otherwise, so i always lands on the
      // start of a code point.
      for (std::size_t i = 0; i < text.size(); i += CodePointAt(text.c_str() + i) > 0xFFFF ? 2 : 1) {
        const char32_t cp = CodePointAt(text.c_str() + i);
        // Only code points in the Tulu-Tigalari block are checked; Kannada digits, blanks and
        // others pass.
        if (cp >= 0x11380 && cp <= 0x113FF) {
          EXPECT_TRUE(IsAssignedTuluTigalari(cp))
              << std::hex << static_cast<unsigned>(cp) << " from unit " << std::dec << unit;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tvl::test
