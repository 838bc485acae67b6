// The Unicode converter with the Grantha table: directly, where the reader's
// raw TvlCode matters, and through the plugin.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/ErrorDump.h"
#include "common/Utf.h"
#include "tests/plugin_host.h"
#include "engine/shell/ScriptConverters.h"
#include "tests/built_scripts.h"

namespace tvl {
namespace {

using test::Units;
using test::UnitsOf;
using test::W;

// Every code point here except ZWNJ lies above U+FFFF, so W turns each into a surrogate pair of
// two UTF-16 units; KA and virama therefore take four units, and reader counts such as 6 for KA
// NUKTA SIGN_I follow from this.
constexpr char32_t KA = 0x11315, NA = 0x11328, RA = 0x11330, LLA = 0x11333;
constexpr char32_t VIRAMA = 0x1134D, NUKTA = 0x1133C;
constexpr char32_t A = 0x11305, SIGN_AA = 0x1133E, SIGN_I = 0x1133F;
constexpr char32_t ZWNJ = 0x200C;

// Exposes the table operations a script subclass uses.
class Probe : public ScriptUnicode {
 public:
  // The Probe is built on the Grantha script definition, and the using declarations only make the
  // base's protected table operations callable from the tests.
  Probe() : ScriptUnicode(kGranthaScript) {}
  using TvlCode_UNICODE::AddKindConv;
  using TvlCode_UNICODE::FindKindConv;
  using TvlCode_UNICODE::FindKindConvRev;
  using ScriptUnicode::IsConsonant;
};

// One shared converter for the direct tests. Tests that add rows build their own Probe, so these
// tables stay as the script defines them.
Probe& Grantha() {
  static Probe converter;
  return converter;
}

// consumed is the converter's return value, the number of TvlCode units it took. text holds what
// it wrote, up to the terminator.
struct Written {
  int consumed;
  std::u16string text;
};

// Here consumed counts UTF-16 units of the input, so a supplementary letter counts 2.
struct Read {
  int consumed;
  std::string code;
};

// With length -1 the whole code is taken, up to its terminator, as each Writes case consumes
// code.size(). With 0 or -5 nothing is taken. outSize includes the terminator.
Written Write(const std::string& code, int length = -1, int outSize = 256) {
  const auto out = test::ConvertGuarded<char16_t>(outSize, [&](char16_t* buffer, int size) {
    // The cast is needed because the code is held in a std::string of char, while the converter
    // takes TvlUnit.
    return Grantha().FromTvlCode(reinterpret_cast<const TvlUnit*>(code.c_str()), length, buffer,
                                 size);
  });
  return {out.result, out.text};
}

// Mirrors Write in the other direction. length and outSize have the same meaning, but length
// counts UTF-16 units.
Read ReadText(const std::u16string& text, int length = -1, int outSize = 256) {
  const auto out = test::ConvertGuarded<TvlUnit>(outSize, [&](TvlUnit* buffer, int size) {
    return Grantha().ToTvlCode(text.c_str(), length, buffer, size);
  });
  return {out.result, out.text};
}

// A test name from a case's description.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
  // gtest accepts only letters, digits and underscores in test names, so each other character
  // becomes '_'. "nukta, virama, vowel" becomes "nukta__virama__vowel". Descriptions must stay
  // distinct after this mapping.
  std::string name = param.param.what;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// --- writer -----------------------------------------------------------------

struct WriteCase {
  const char* what;
  std::string code;
  std::u16string text;
};

// Makes gtest print the description instead of the raw bytes of the code.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.what; }

class GranthaWriter : public testing::TestWithParam<WriteCase> {};

TEST_P(GranthaWriter, Writes) {
  const Written result = Write(GetParam().code);
  EXPECT_EQ(result.text, GetParam().text);
  // The whole code must be consumed, even where units are dropped, so a dropped unit never stalls
  // the writer.
  EXPECT_EQ(result.consumed, static_cast<int>(GetParam().code.size()));
}

// Points to note: 130 alone gets an explicit virama, while 130 100 is the bare letter. 151 has no
// pair, so it disappears and the following 100 is written as independent A. Three 61s give the
// double danda first and then a single one, so the longer key wins. Quotes pair up as single or
// double by repetition.
INSTANTIATE_TEST_SUITE_P(
    Grantha, GranthaWriter,
    testing::Values(
        WriteCase{"dead consonant", Units({130}), W({KA, VIRAMA})},
        WriteCase{"inherent vowel", Units({130, 100}), W({KA})},
        WriteCase{"vowel sign", Units({130, 101}), W({KA, SIGN_AA})},
        WriteCase{"sign of vocalic l", Units({149, 110}), W({NA, 0x11362})},
        WriteCase{"conjunct", Units({130, 130, 101}), W({KA, VIRAMA, KA, SIGN_AA})},
        WriteCase{"joiner after consonant", Units({130, 181}), W({KA, VIRAMA, ZWNJ})},
        WriteCase{"dead consonant before vowel", Units({130, 181, 100}), W({KA, VIRAMA, ZWNJ, A})},
        WriteCase{"independent vowel", Units({100}), W({A})},
        WriteCase{"nukta consonant", Units({150}), W({NA, NUKTA, VIRAMA})},
        WriteCase{"rra and llla", Units({159, 100, 163, 101}), W({RA, NUKTA, LLA, NUKTA, SIGN_AA})},
        WriteCase{"consonant without pair", Units({151, 100}), W({A})},
        // 102 has no sign: the consonant stays bare and 102 is dropped.
        WriteCase{"vowel without sign", Units({130, 102}), W({KA})},
        WriteCase{"unpaired units dropped", Units({65, 191, 102, 255}), u""},
        WriteCase{"quotes", Units({59, 39}), W({0x2018, 0x2019})},
        WriteCase{"double quotes", Units({59, 59, 39, 39}), W({0x201C, 0x201D})},
        WriteCase{"dandas", Units({61, 61, 61}), W({0x0965, 0x0964})},
        WriteCase{"om and avagraha", Units({200, 202}), W({0x11350, 0x1133D})},
        WriteCase{"common signs", Units({201, 203, 215}), W({0x20B9, 0x0B83, 0xA8F7})},
        WriteCase{"digits", Units({70, 79}), W({0x0BE6, 0x0BEF})},
        WriteCase{"nasal signs", Units({130, 100, 91, 92, 90}), W({KA, 0x11302, 0x11303, 0x11301})},
        WriteCase{"controls", Units({13, 10, 9}), u"\r\n\t"},
        WriteCase{"empty", "", u""}),
    CaseName<WriteCase>);

// outSize counts the terminator. KA and virama need 4 units plus 1. In the last case, KA (2) plus
// terminator fits in 4, but the next token needs 2 more, so the writer stops after 2 consumed
// units rather than split a token.
TEST(GranthaUnicode, WriterStopsBeforeATokenThatDoesNotFit) {
  const Written none = Write(Units({130}), -1, 1);
  EXPECT_EQ(none.consumed, 0);
  EXPECT_EQ(none.text, u"");
  EXPECT_EQ(Write(Units({130}), -1, 4).consumed, 0);  // KA and virama are four units
  const Written fits = Write(Units({130}), -1, 5);
  EXPECT_EQ(fits.consumed, 1);
  EXPECT_EQ(fits.text, W({KA, VIRAMA}));
  const Written first = Write(Units({130, 100, 131, 100}), -1, 4);
  EXPECT_EQ(first.consumed, 2);
  EXPECT_EQ(first.text, W({KA}));
}

// The length 1 cuts between 130 and its vowel 101, yet the vowel is taken as well (consumed 2).
// The next consonant 131 is not.
TEST(GranthaUnicode, WriterTakesAConsonantWithItsVowelBeyondTheLength) {
  const Written result = Write(Units({130, 101, 131}), 1);
  EXPECT_EQ(result.consumed, 2);
  EXPECT_EQ(result.text, W({KA, SIGN_AA}));
  EXPECT_EQ(Write(Units({130, 101}), 0).text, u"");
  EXPECT_EQ(Write(Units({130, 101}), -5).consumed, 0);
}

// Control runs are cut into tokens of 31 units, so an output of 31 units
// and its terminator takes exactly the first token.
TEST(GranthaUnicode, ControlRunsPassAsTokensOf31) {
  // 40 units make one token of 31 and one of 9. An outSize of 32 takes exactly the first token
  // with its terminator; 31 leaves no room, so nothing is consumed, in both directions.
  const std::string controls(40, '\x01');
  const std::u16string wide(40, u'\x01');
  EXPECT_EQ(Write(controls).text, wide);
  EXPECT_EQ(Write(controls, -1, 32).consumed, 31);
  EXPECT_EQ(Write(controls, -1, 31).consumed, 0);
  EXPECT_EQ(ReadText(wide).code, controls);
  EXPECT_EQ(ReadText(wide, -1, 32).consumed, 31);
  EXPECT_EQ(ReadText(wide, -1, 31).consumed, 0);
}

// --- reader -----------------------------------------------------------------

struct ReadCase {
  const char* what;
  std::u16string text;
  std::string code;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class GranthaReader : public testing::TestWithParam<ReadCase> {};

TEST_P(GranthaReader, Reads) {
  const Read result = ReadText(GetParam().text);
  EXPECT_EQ(UnitsOf(result.code), UnitsOf(GetParam().code));
  // Here consumed is in UTF-16 units, so each supplementary letter counts 2 toward text.size().
  EXPECT_EQ(result.consumed, static_cast<int>(GetParam().text.size()));
}

// Points to note: a bare consonant reads with an explicit 100, and a virama removes it. A virama
// before an independent vowel reads as 181, keeping the vowel separate. A virama before a sign
// drops the sign. NA with nukta reads as the single unit 150, and further nuktas stay as 190.
// Characters the table lacks, and stray surrogates, are dropped, yet each still counts as
// consumed.
INSTANTIATE_TEST_SUITE_P(
    Grantha, GranthaReader,
    testing::Values(
        ReadCase{"consonant alone", W({KA}), Units({130, 100})},
        ReadCase{"consonant and virama", W({KA, VIRAMA}), Units({130})},
        ReadCase{"consonant and sign", W({KA, SIGN_I}), Units({130, 104})},
        ReadCase{"virama then vowel", W({KA, VIRAMA, A}), Units({130, 181, 100})},
        ReadCase{"virama then last vowel", W({KA, VIRAMA, 0x11361}), Units({130, 181, 111})},
        ReadCase{"virama then sign", W({KA, VIRAMA, SIGN_AA}), Units({130, 181})},
        ReadCase{"conjunct", W({KA, VIRAMA, KA, SIGN_AA}), Units({130, 130, 101})},
        ReadCase{"orphan sign", W({SIGN_AA}), ""},
        ReadCase{"unassigned sign code point", W({KA, 0x11345}), Units({130})},
        // A nukta after a consonant belongs to it; sign and virama follow it.
        ReadCase{"nukta", W({KA, NUKTA}), Units({130, 190, 100})},
        ReadCase{"nukta then sign", W({KA, NUKTA, SIGN_I}), Units({130, 190, 104})},
        ReadCase{"nukta then virama", W({KA, NUKTA, VIRAMA}), Units({130, 190})},
        ReadCase{"nukta, virama, vowel", W({KA, NUKTA, VIRAMA, A}), Units({130, 190, 181, 100})},
        ReadCase{"lone nukta", W({NUKTA}), Units({190})},
        // Consonants the table pairs with the nukta take it as one letter.
        ReadCase{"na with nukta", W({NA, NUKTA}), Units({150, 100})},
        ReadCase{"na with nukta and sign", W({NA, NUKTA, SIGN_I}), Units({150, 104})},
        ReadCase{"na with two nuktas", W({NA, NUKTA, NUKTA}), Units({150, 190, 100})},
        ReadCase{"rra and llla", W({RA, NUKTA, VIRAMA, LLA, NUKTA}), Units({159, 163, 100})},
        ReadCase{"dropped characters", u"a1Z9^|~" + W({0x0950, 0x093D}), ""},
        ReadCase{"om and avagraha", W({0x11350, 0x1133D}), Units({200, 202})},
        ReadCase{"quotes", W({0x0060, 0x2018, 0x0027, 0x2019}), Units({59, 59, 39, 39})},
        ReadCase{"double quotes", W({0x201C, 0x201D}), Units({59, 59, 39, 39})},
        ReadCase{"dandas", W({0x0965, 0x0964}), Units({61, 61, 61})},
        ReadCase{"punctuation", u" !(/:@[_{}", Units({32, 33, 40, 47, 48, 54, 55, 58, 60, 62})},
        ReadCase{"digits", W({0x0BE6, 0x0BEF}), Units({70, 79})},
        ReadCase{"joiners", W({0x200D, ZWNJ}), Units({180, 181})},
        ReadCase{"carriage return, line feed", u"\r\n", Units({13, 10})},
        ReadCase{"unknown supplementary", W({0x11400, KA}), Units({130, 100})},
        ReadCase{"lone high surrogate at end", W({KA}) + u"\xD804", Units({130, 100})},
        ReadCase{"lone high surrogate alone", u"\xD804", ""},
        ReadCase{"high surrogate before a pair", u"\xD804" + W({KA}), Units({130, 100})},
        ReadCase{"lone low surrogate", u"\xDF15" + W({KA}), Units({130, 100})},
        ReadCase{"virama alone", W({VIRAMA}), ""},
        // The decomposed signs read as the precomposed ones; the longest
        // sequence wins over sign E alone.
        ReadCase{"decomposed sign o", W({KA, 0x11347, SIGN_AA}), Units({130, 118})},
        ReadCase{"decomposed sign au", W({KA, 0x11347, 0x11357}), Units({130, 119})},
        ReadCase{"sign e alone", W({KA, 0x11347, KA}), Units({130, 114, 130, 100})},
        ReadCase{"nukta, decomposed o", W({KA, NUKTA, 0x11347, SIGN_AA}), Units({130, 190, 118})},
        ReadCase{"orphan decomposed o", W({0x11347, SIGN_AA}), ""},
        ReadCase{"empty", u"", ""}),
    CaseName<ReadCase>);

TEST(GranthaUnicode, ReaderStopsBeforeATokenThatDoesNotFit) {
  // KA reads as 130 100, which with the terminator needs 3 units, so an outSize of 2 consumes
  // nothing.
  const Read none = ReadText(W({KA}), -1, 2);  // 130 100 and the terminator need 3
  EXPECT_EQ(none.consumed, 0);
  EXPECT_EQ(none.code, "");
  const Read fits = ReadText(W({KA}), -1, 3);
  EXPECT_EQ(fits.consumed, 2);
  EXPECT_EQ(fits.code, Units({130, 100}));
  // The first token 130 190 104 plus terminator fills 4 exactly. KA, NUKTA and SIGN_I are 2 UTF-16
  // units each, giving 6 consumed, and the last KA does not fit.
  const Read first = ReadText(W({KA, NUKTA, SIGN_I, KA}), -1, 4);
  EXPECT_EQ(first.consumed, 6);
  EXPECT_EQ(first.code, Units({130, 190, 104}));
}

TEST(GranthaUnicode, ReaderLengthCountsUtf16Units) {
  // The text is 6 UTF-16 units. A length of 2 ends after the first KA's pair.
  const std::u16string text = W({KA, KA, SIGN_AA});
  EXPECT_EQ(ReadText(text, 2).code, Units({130, 100}));
  // A sign beyond the length still belongs to its consonant.
  const Read half = ReadText(text, 3);
  // A length of 3 ends inside the second KA's surrogate pair, yet the reader takes the whole pair
  // and its sign, consuming all 6 units.
  EXPECT_EQ(half.code, Units({130, 100, 130, 101}));
  EXPECT_EQ(half.consumed, 6);
  EXPECT_EQ(ReadText(text, 0).code, "");
}

// Every syllable the table can write reads back to the same TvlCode.
TEST(GranthaUnicode, EverySyllableRoundTrips) {
  // 151, 160 and 164 are left out of this list. The writer cases show that 151 has no pair and is
  // dropped, so it could not read back.
  const std::vector<int> consonants = {130, 131, 132, 133, 134, 135, 136, 137, 138, 139,
                                       140, 141, 142, 143, 144, 145, 146, 147, 148, 149,
                                       150, 152, 153, 154, 155, 156, 157, 158, 159, 161,
                                       162, 163, 165, 166, 167, 168, 169};
  // 102 is left out because it has no sign and the writer drops it. The other skipped vowels are
  // not tested here.
  const std::vector<int> vowels = {100, 101, 104, 105, 106, 107, 108,
                                   109, 110, 111, 114, 115, 118, 119};
  for (int consonant : consonants) {
    for (int vowel : vowels) {
      const std::string code = Units({consonant, vowel});
      const std::u16string text = Write(code).text;
      EXPECT_EQ(UnitsOf(ReadText(text).code), UnitsOf(code)) << consonant << " " << vowel;
      EXPECT_EQ(UnitsOf(ReadText(Write(Units({vowel})).text).code), std::vector<int>{vowel});
    }
    // A consonant followed by 130 100 writes a conjunct. Reading it back must split it into the
    // same two consonants.
    const std::string dead = Units({consonant, 130, 100});
    EXPECT_EQ(UnitsOf(ReadText(Write(dead).text).code), UnitsOf(dead)) << consonant;
  }
}

TEST(GranthaUnicode, ConsonantRangeIsTheScriptsConsonants) {
  // 0x11315 and 0x11339 count as consonants and their outer neighbours 0x11314 and 0x1133A do not,
  // which pins both ends of the range. A lone high surrogate is never a consonant.
  EXPECT_TRUE(Grantha().IsConsonant(W({0x11315}).c_str()));
  EXPECT_TRUE(Grantha().IsConsonant(W({0x11339}).c_str()));
  EXPECT_FALSE(Grantha().IsConsonant(W({0x11314}).c_str()));
  EXPECT_FALSE(Grantha().IsConsonant(W({0x1133A}).c_str()));
  EXPECT_FALSE(Grantha().IsConsonant(u"\xD804"));
}

// --- tables -------------------------------------------------------------------

std::string LastLogEntry() {
  // Reads the whole log as bytes. Each entry starts with "\r\n[", so the last such mark begins the
  // newest entry; without one, the whole text is returned.
  std::ifstream file(GetLogFilePath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t at = text.rfind("\r\n[");
  return at == std::string::npos ? text : text.substr(at);
}

TEST(GranthaUnicodeTables, PairOfTheWrongClassIsLoggedAndStillAdded) {
  struct Case {
    int kind;
    int unit;
    int line;
  };
  // Each case puts a unit into a table of another class, such as consonant 130 into vowel kind 10
  // or 200 into the sign kind. The number with each case is the position the assertion logs.
  const Case cases[] = {{10, 130, 42}, {11, 200, 46}, {12, 100, 50}, {15, 104, 54}};
  Probe probe;
  for (const Case& c : cases) {
    const TvlUnit code[] = {static_cast<TvlUnit>(c.unit), 0};
    // The row is logged as wrong but kept, so FindKindConv below must still find it, consuming one
    // key unit.
    probe.AddKindConv(c.kind, code, u"\uE000", CONV_BOTH);
    EXPECT_TRUE(LastLogEntry().ends_with("{ASSERT} TvlCode_UNICODE Ln: " + std::to_string(c.line) +
                                         " "))
        << LastLogEntry();
    char16_t text[8];
    EXPECT_EQ(probe.FindKindConv(c.kind, code, text), 1) << c.kind;
    EXPECT_EQ(std::u16string(text), u"\uE000");
  }
}

TEST(GranthaUnicodeTables, UnknownKindsAddAndFindNothing) {
  Probe probe;
  const TvlUnit code[] = {130, 0};
  // 13 is none of the table kinds 10, 11, 12 or 15. Adding to it logs an assertion and keeps
  // nothing.
  probe.AddKindConv(13, code, u"\uE000", CONV_BOTH);
  EXPECT_TRUE(LastLogEntry().ends_with("{ASSERT} TvlCode_UNICODE Ln: 58 ")) << LastLogEntry();
  // The output buffers start with 'x' so the test can see that a failed lookup still clears the
  // first unit to 0.
  char16_t text[8] = u"x";
  EXPECT_EQ(probe.FindKindConv(13, code, text), 0);
  EXPECT_EQ(text[0], 0);
  TvlUnit out[8] = {'x', 0};
  EXPECT_EQ(probe.FindKindConvRev(13, u"\uE000", out), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_TRUE(LastLogEntry().ends_with("{ASSERT} TvlCode_UNICODE Ln: 156 ")) << LastLogEntry();
}

TEST(GranthaUnicodeTables, FindsTheLongestKeyAndTheFirstAddedText) {
  char16_t text[8];
  const TvlUnit quotes[] = {59, 59, 59, 0};
  // Three 59s match the two-unit key first (returning 2) and give the double quote. The remaining
  // 59 then matches alone and gives the single quote.
  EXPECT_EQ(Grantha().FindKindConv(TVL_TABLE_OTHER, quotes, text), 2);
  EXPECT_EQ(std::u16string(text), W({0x201C}));
  EXPECT_EQ(Grantha().FindKindConv(TVL_TABLE_OTHER, quotes + 2, text), 1);
  EXPECT_EQ(std::u16string(text), W({0x2018}));
  TvlUnit code[8];
  // NA plus NUKTA is 4 UTF-16 units, and the consonant table maps the pair to the single unit 150.
  EXPECT_EQ(Grantha().FindKindConvRev(TVL_TABLE_CONSONANT, W({NA, NUKTA}).c_str(), code), 4);
  EXPECT_EQ(UnitsOf(reinterpret_cast<const char*>(code)), std::vector<int>{150});
  // The common signs' Devanagari forms are gone in both directions.
  EXPECT_EQ(Grantha().FindKindConvRev(TVL_TABLE_OTHER, W({0x0950}).c_str(), code), 0);
  // 0x11350 is one supplementary letter, 2 UTF-16 units, and it reads as 200.
  EXPECT_EQ(Grantha().FindKindConvRev(TVL_TABLE_OTHER, W({0x11350}).c_str(), code), 2);
  EXPECT_EQ(code[0], 200);
  // The inherent vowel's empty sign is never read.
  EXPECT_EQ(Grantha().FindKindConvRev(TVL_TABLE_VOWEL_SIGN, u"", code), 0);
}

}  // namespace

// --- through the plugin ---------------------------------------------------------

namespace test {
namespace {

// Grantha() here resolves to the plugin host declared in namespace test rather than the Probe
// above, so these calls run the plugin's whole conversion. Unlike the direct reader, it drops a
// nukta on KA (130 190 becomes 130 100) and folds what follows.
TEST(PluginUnicode, ReadsIntoNormalisedTvlCode) {
  struct Case {
    std::u16string text;
    std::string code;
  };
  const Case cases[] = {
      {W({KA, NUKTA}), Units({130, 100})},
      {W({KA, NUKTA, SIGN_I}), Units({130, 104})},
      {W({KA, NUKTA, VIRAMA, KA}), Units({130, 130, 100})},
      {W({NA, NUKTA, SIGN_AA}), Units({150, 101})},
      {W({KA, VIRAMA, A}), Units({130, 181, 100})},
      {u"ab1" + W({0x0950, 0x11350}), Units({200})},
      {u"\r\n", Units({13, 10})},
  };
  for (const Case& c : cases) {
    const auto out = Grantha().Convert<char>(c.text, "UNICODE", "TVLCODE");
    EXPECT_EQ(UnitsOf(out.text), UnitsOf(c.code)) << out.text.size();
    // result is the number of TvlCode units written, without the terminator.
    EXPECT_EQ(out.result, static_cast<int>(c.code.size()));
  }
}

TEST(PluginUnicode, WritesNormalisedTvlCode) {
  struct Case {
    std::string code;
    std::u16string text;
  };
  const Case cases[] = {
      {Units({130}), W({KA, VIRAMA})},
      {Units({130, 190, 104}), W({KA, SIGN_I})},  // the nukta is folded away first
      {Units({130, 102}), W({KA})},               // 102 is folded into the inherent vowel
      {Units({150, 100}), W({NA, NUKTA})},
      {Units({130, 130, 101}), W({KA, VIRAMA, KA, SIGN_AA})},
  };
  for (const Case& c : cases) {
    const auto out = Grantha().Wide(c.code, "TVLCODE", "UNICODE");
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.result, static_cast<int>(c.text.size()));  // counted in UTF-16 units
  }
  // As with the direct writer, KA with virama needs 4 units plus the terminator. With 4 nothing is
  // written and 0 is returned; with 5 the result is 4.
  EXPECT_EQ(Grantha().Wide(Units({130}), "TVLCODE", "UNICODE", 4).result, 0);
  EXPECT_EQ(Grantha().Wide(Units({130}), "TVLCODE", "UNICODE", 5).result, 4);
}

// Decomposed (NFD) Grantha is the same text as the composed one: KA with
// sign O or AU in either form reads as the same syllable and is written
// back composed.
TEST(PluginUnicode, DecomposedSignsReadAsTheComposedOnes) {
  // Both strings hold KA with sign O, a space, then KA with sign AU. The decomposed one spells
  // each sign as two code points.
  const std::u16string composed = W({KA, 0x1134B, 0x20, KA, 0x1134C});
  const std::u16string decomposed = W({KA, 0x11347, SIGN_AA, 0x20, KA, 0x11347, 0x11357});
  EXPECT_EQ(UnitsOf(Grantha().Convert<char>(decomposed, "UNICODE", "TVLCODE").text),
            UnitsOf(Units({130, 118, 32, 130, 119})));
  EXPECT_EQ(Grantha().Convert<char16_t>(decomposed, "UNICODE", "UNICODE").text, composed);
  EXPECT_EQ(Grantha().Convert<char>(decomposed, "UNICODE", "PHONETIC").text, "kO kau");
}

// Replaces every precomposed sign O and AU by its canonical decomposition.
std::u16string Decomposed(const std::u16string& text) {
  // Each composed sign is 2 UTF-16 units and its decomposition 4, so the string grows by 2 per
  // replacement.
  const std::pair<std::u16string, std::u16string> decompositions[] = {
      {W({0x1134B}), W({0x11347, SIGN_AA})},
      {W({0x1134C}), W({0x11347, 0x11357})},
  };
  std::u16string out = text;
  // The next search starts after the inserted parts, so a replacement is never searched again.
  for (const auto& [composed, parts] : decompositions)
    for (std::size_t at = out.find(composed); at != std::u16string::npos;
         at = out.find(composed, at + parts.size()))
      out.replace(at, composed.size(), parts);
  return out;
}

TEST(PluginUnicode, DecomposedSampleReadsAsTheComposedSample) {
  std::ifstream file(TVL_SAMPLES_DIR "/grantha_phonetic.txt", std::ios::binary);
  const std::string phonetic((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A missing sample file reads as empty, and this stops the test early instead of comparing two
  // empty texts.
  ASSERT_FALSE(phonetic.empty());
  const std::u16string composed = Grantha().Wide(phonetic, "PHONETIC", "UNICODE").text;
  const std::u16string decomposed = Decomposed(composed);
  // Equal strings would mean the sample has neither sign, and the comparison below would then
  // prove nothing.
  ASSERT_NE(decomposed, composed);  // the sample has signs O and AU
  EXPECT_EQ(Grantha().Convert<char>(decomposed, "UNICODE", "TVLCODE").text,
            Grantha().Convert<char>(composed, "UNICODE", "TVLCODE").text);
  EXPECT_EQ(Grantha().Convert<char16_t>(decomposed, "UNICODE", "UNICODE").text, composed);
}

std::string ReadWholeFile(const std::string& path) {
  // A file that cannot be opened yields an empty string, because the stream iterators then meet at
  // once.
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// TvlCode as decimal units, a line break after each 10 (line feed).
std::string UnitListing(const std::string& code) {
  std::string listing;
  // unsigned char keeps units above 127 positive. The units 130 100 10 list as "130 100 10"
  // followed by a line break.
  for (unsigned char unit : code) {
    listing += std::to_string(unit);
    listing += unit == 10 ? '\n' : ' ';
  }
  return listing;
}

// The bundled sample's whole output, against files checked by hand once:
// its Grantha script (as UTF-8) and its TvlCode. A changed or swapped row of
// the phonetic or the Unicode table changes one of them, even when both
// tables change alike.
TEST(PluginUnicode, BundledSampleGivesItsGoldenOutput) {
  // The phonetic sample is written to Grantha and read back. Each step is compared with its golden
  // file, so a change in either table shows in one of the two files.
  const std::string phonetic = ReadWholeFile(TVL_SAMPLES_DIR "/grantha_phonetic.txt");
  ASSERT_FALSE(phonetic.empty());
  const std::u16string grantha = Grantha().Wide(phonetic, "PHONETIC", "UNICODE").text;
  EXPECT_EQ(Utf16ToUtf8(grantha), ReadWholeFile(TVL_GOLDEN_DIR "/grantha_sample.txt"));
  const std::string code = Grantha().Convert<char>(grantha, "UNICODE", "TVLCODE").text;
  EXPECT_EQ(UnitListing(code), ReadWholeFile(TVL_GOLDEN_DIR "/grantha_sample.tvlcode"));
}

TEST(PluginUnicode, GranthaTextRoundTrips) {
  // The text holds om, a conjunct, NA with nukta and sign I, a nasal sign, a double danda, CR LF
  // and two digits. All of these are already in the plugin's own spelling, so writing it back must
  // return it unchanged.
  const std::u16string text =
      W({0x11350, 0x20, KA, VIRAMA, 0x11337, 0x11341, 0x20, NA, NUKTA, SIGN_I, 0x11302, 0x0965}) +
      u"\r\n" + W({0x0BE7, 0x0BE8});
  EXPECT_EQ(Grantha().Convert<char16_t>(text, "UNICODE", "UNICODE").text, text);
}

}  // namespace
}  // namespace test
}  // namespace tvl
