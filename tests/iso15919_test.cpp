// ISO 15919 in UTF-16 ("ISO15919") and in the 8-bit font encoding
// ("ISO15919_ANSI"): the converters directly, where the reader's raw
// TvlCode matters, and the plugin's road through the C interface.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <string>
#include <vector>

#include "common/ScriptClass.h"
#include "engine/tables/Iso15919Table.h"
#include "engine/tables/SortOrder.h"
#include "engine/lookup/LeadIndex.h"
#include "engine/shell/PluginApp.h"
#include "engine/formats/TvlCode_iso15919.h"
#include "engine/formats/TvlCode_iso15919_ANSI.h"
#include "tests/plugin_host.h"
#include "engine/shell/PluginApp.h"
#include "engine/formats/TvlCode_CollCode.h"
#include "tests/built_scripts.h"

namespace tvl {
namespace {

using test::Grantha;
using test::Units;
using test::UnitsOf;

using Codes = std::vector<int>;

// Each int becomes one char holding its low 8 bits, so codes 128 to 255 come through as the bytes
// the converters read back as TvlUnit.
std::string CodeString(const Codes& code) {
  std::string s;
  for (int u : code) s += static_cast<char>(u);
  return s;
}

// The comma expression runs InitTable on the first call only, because a static local is
// initialised once. Every test shares this one filled converter.
TvlCode_iso15919& Iso() {
  static TvlCode_iso15919 converter;
  static const bool filled = (converter.InitTable(), true);
  (void)filled;
  return converter;
}

// Built the same way as Iso(): one font-encoding converter whose table is filled on first use and
// shared by every test.
TvlCode_iso15919_ANSI& IsoAnsi() {
  static TvlCode_iso15919_ANSI converter;
  static const bool filled = (converter.InitTable(), true);
  (void)filled;
  return converter;
}

// What a direct converter call gives back: its return value and the output up to its terminator.
template <class Unit>
struct Result {
  // The converter's return value. The tests compare it with the number of input units they expect
  // to be taken.
  int consumed;
  std::basic_string<Unit> text;
};

// Runs a converter into a buffer of outSize units with a guard after it.
template <class Out, class In, class Run>
Result<Out> Into(const std::basic_string<In>& input, int outSize, Run run) {
  // There are outSize units for the converter plus one guard unit after them. All are filled with
  // 0x7F, so the guard can only change if the converter writes past outSize.
  std::vector<Out> out(static_cast<std::size_t>(outSize) + 1, Out(0x7F));
  // The input goes in NUL-terminated, from c_str().
  const int consumed = run(input.c_str(), out.data(), outSize);
  EXPECT_EQ(out.back(), Out(0x7F)) << "written past outSize";
  // The guard is turned into a terminator so the string built next stops at outSize at the latest,
  // even when the converter wrote none.
  out.back() = 0;
  // The string takes the units up to the first NUL: the converter's own terminator, or the one set
  // in the line above.
  return {consumed, out.data()};
}

// Writes TvlCode bytes as ISO 15919 UTF-16 into a 64-unit buffer unless told otherwise.
Result<char16_t> WriteIso(const Codes& code, int outSize = 64) {
  return Into<char16_t>(CodeString(code), outSize, [](const char* in, char16_t* out, int size) {
    return Iso().FromTvlCode(reinterpret_cast<const TvlUnit*>(in), -1, out, size);
  });
}

// Reads UTF-16 ISO text into TvlCode bytes, returning them as a char string.
Result<char> ReadIso(const std::u16string& text, int outSize = 64) {
  return Into<char>(text, outSize, [](const char16_t* in, char* out, int size) {
    return Iso().ToTvlCode(in, -1, reinterpret_cast<TvlUnit*>(out), size);
  });
}

// Writes TvlCode bytes in the 8-bit font encoding; input and output are both byte strings.
Result<char> WriteAnsi(const Codes& code, int outSize = 64) {
  return Into<char>(CodeString(code), outSize, [](const char* in, char* out, int size) {
    return IsoAnsi().FromTvlCode(reinterpret_cast<const TvlUnit*>(in), -1,
                                 reinterpret_cast<TvlUnit*>(out), size);
  });
}

// Reads font-encoded bytes into TvlCode bytes.
Result<char> ReadAnsi(const std::string& bytes, int outSize = 64) {
  return Into<char>(bytes, outSize, [](const char* in, char* out, int size) {
    return IsoAnsi().ToTvlCode(reinterpret_cast<const TvlUnit*>(in), -1,
                               reinterpret_cast<TvlUnit*>(out), size);
  });
}

// --- UTF-16, directly -------------------------------------------------------

void PrintCodes(const Codes& code, std::ostream* os) {
  // Prints the codes as space-separated numbers, so a failing case names its TvlCode instead of
  // raw bytes.
  for (int u : code) *os << u << ' ';
}

// One pairing of TvlCode and ISO text. The writer cases check code to text, and the reader cases
// check text to code.
struct IsoCase {
  Codes code;
  std::u16string text;
  // A friend found by argument-dependent lookup, so gtest uses it to print the parameter.
  friend void PrintTo(const IsoCase& c, std::ostream* os) { PrintCodes(c.code, os); }
};

class IsoWriter : public testing::TestWithParam<IsoCase> {};
TEST_P(IsoWriter, Writes) {
  // Uses the default 64-unit output, which is large enough for every case, so the whole input must
  // be consumed.
  const Result<char16_t> written = WriteIso(GetParam().code);
  EXPECT_EQ(written.text, GetParam().text);
  EXPECT_EQ(written.consumed, static_cast<int>(GetParam().code.size()));
}
// k followed by h (130, 169) is written k:h so it cannot read back as kh (131); ch has no
// aspirate, so 136 with 169 stays chha. Units with no text, such as 192 or the run 63, 103, 151,
// 164, 210, write nothing yet still count as consumed.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsoWriter,
    testing::Values(IsoCase{{130, 169, 100}, u"k:ha"},        // k and h, not kh
                    IsoCase{{131, 100}, u"kha"},
                    IsoCase{{100, 104}, u"a:i"},
                    IsoCase{{100, 106}, u"a:u"},
                    IsoCase{{115}, u"ai"},
                    IsoCase{{119}, u"au"},
                    IsoCase{{130, 100, 104}, u"ka:i"},         // the token beginning with a
                    IsoCase{{136, 169, 100}, u"chha"},         // ch is not aspirable
                    IsoCase{{142, 190, 169, 100}, u"ṛ:ha"},   // the nukta pair's first unit
                    IsoCase{{45}, u"-"},
                    IsoCase{{180}, u"-"},
                    IsoCase{{201}, u"Rs"},
                    IsoCase{{200}, u"ōm̐"},
                    IsoCase{{101, 105, 107}, u"āīū"},          // precomposed letters
                    IsoCase{{102, 112, 114}, u"êêē"},
                    IsoCase{{131, 190}, u"k̲h̲"},
                    IsoCase{{149, 190}, u"ṉ"},
                    IsoCase{{59, 59, 39, 39}, u"“”"},
                    IsoCase{{192}, u""},
                    IsoCase{{63, 103, 151, 164, 210}, u""},    // no text
                    IsoCase{{13, 10}, u"\r\n"}));

class IsoReader : public testing::TestWithParam<IsoCase> {};
TEST_P(IsoReader, Reads) {
  // consumed counts UTF-16 units of the input, so a decomposed letter with its combining mark
  // counts both units.
  const Result<char> read = ReadIso(GetParam().text);
  EXPECT_EQ(UnitsOf(read.text), GetParam().code);
  EXPECT_EQ(read.consumed, static_cast<int>(GetParam().text.size()));
}
// Reading takes the longest matching text, so "kha" is 131 and 100 rather than k, h, a. The quote
// becomes the avagraha 202 only right before a letter, after case folding. Units with no row, such
// as x and w in "xaw", are dropped and only a (100) remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsoReader,
    testing::Values(IsoCase{{130, 169, 100}, u"k:ha"},
                    IsoCase{{131, 100}, u"kha"},               // the longest text
                    IsoCase{{136, 169, 100}, u"chha"},
                    IsoCase{{115}, u"ai"},
                    IsoCase{{100, 104}, u"a:i"},
                    IsoCase{{200}, u"ōm̐"},
                    IsoCase{{141}, u"ṭh"},
                    IsoCase{{141}, u"t\u0323h"},               // decomposed
                    IsoCase{{101, 101}, u"\u0101a\u0304"},    // precomposed, decomposed
                    IsoCase{{131, 100}, u"KHA"},               // capitals fold
                    IsoCase{{101}, u"Ā"},
                    IsoCase{{158, 168}, u"Rs"},                // folded before the lookup
                    IsoCase{{180}, u"-"},                      // the row added first
                    IsoCase{{39}, u"’"},
                    // The quote right before a letter is the avagraha.
                    IsoCase{{168, 118, 202, 169, 100, 156}, u"sō’ham"},
                    IsoCase{{168, 118, 202, 169, 100, 156}, u"sō'ham"},
                    IsoCase{{202, 101}, u"’ā"},
                    IsoCase{{202, 130, 100}, u"’KA"},          // folded first
                    IsoCase{{59, 130, 100, 39, 32, 130}, u"‘ka’ k"},
                    IsoCase{{130, 100, 39}, u"ka'"},
                    IsoCase{{39, 202, 130}, u"’’k"},           // only the one before k
                    IsoCase{{39, 39, 130}, u"”k"},             // the double quote stays
                    IsoCase{{112}, u"ê"},
                    IsoCase{{209}, u"\u0323"},
                    IsoCase{{150, 150}, u"ṉṉ"},
                    IsoCase{{113}, u"e"},
                    IsoCase{{114}, u"ē"},
                    IsoCase{{48}, u":"},
                    IsoCase{{48, 169}, u"::h"},
                    IsoCase{{13, 10}, u"\r\n"},
                    IsoCase{{100}, u"xaw"}));                  // no row: dropped

// Every unit with a text reads back from it, except where a text belongs
// to an earlier row, and the rupee sign, whose capital the reader folds.
TEST(IsoTable, EveryUnitReadsBackFromItsText) {
  // Units whose text reads back as another unit. For example, 45 writes "-", which reads as 180,
  // the row added first. 192 writes nothing, so it reads back as no units.
  const std::map<int, Codes> earlierRow = {
      {45, {180}}, {202, {39}}, {102, {112}}, {190, {209}}, {192, {}}, {201, {158, 168}}};
  // Every printable unit up to 255 is written alone and then read back.
  for (int unit = TVL_FIRST_PRINTABLE; unit < 256; ++unit) {
    const std::u16string text = WriteIso({unit}).text;
    // Units with no text are skipped, all but 192, whose empty text is kept to check that it reads
    // as nothing.
    if (text.empty() && unit != 192) continue;
    const auto tie = earlierRow.find(unit);
    EXPECT_EQ(UnitsOf(ReadIso(text).text), tie != earlierRow.end() ? tie->second : Codes{unit})
        << unit;
  }
  // 149 with the nukta 190 writes ṉ, and ṉ reads back as the single unit 150.
  EXPECT_EQ(UnitsOf(ReadIso(WriteIso({149, 190}).text).text), (Codes{150}));
}

// The second text of each letter: the decomposed form, or :i :u :h.
TEST(IsoTable, DecomposedFormsReadAsTheirLetters) {
  // Each entry holds the other spelling of a letter: a base letter with a combining mark, or the
  // colon forms :i, :u, :h.
  const std::vector<IsoCase> cases = {
      {{91}, u"m\u0307"},    {{92}, u"h\u0323"},    {{101}, u"a\u0304"},  {{104}, u":i"},
      {{105}, u"i\u0304"},   {{106}, u":u"},        {{107}, u"u\u0304"},  {{112}, u"e\u0302"},
      {{114}, u"e\u0304"},   {{116}, u"o\u0302"},   {{118}, u"o\u0304"},  {{134}, u"n\u0307"},
      {{139}, u"n\u0303"},   {{140}, u"t\u0323"},   {{141}, u"t\u0323h"}, {{142}, u"d\u0323"},
      {{143}, u"d\u0323h"},  {{144}, u"n\u0323"},   {{150}, u"n\u0331"},  {{159}, u"r\u0331"},
      {{162}, u"l\u0323"},   {{163}, u"l\u0331"},   {{166}, u"s\u0301"},  {{167}, u"s\u0323"},
      {{169}, u":h"},        {{191}, u"m\u0323"},   {{203}, u"k\u0331"},  {{135, 190}, u"c\u0302"},
      {{132, 190}, u"g\u0307"}, {{142, 190}, u"r\u0323"}, {{143, 190}, u"r\u0323h"},
      {{157, 190}, u"y\u0307"}, {{108}, u"r\u0325"}, {{109}, u"r\u0325\u0304"},
  };
  // The first code names the failing entry.
  for (const IsoCase& c : cases) EXPECT_EQ(UnitsOf(ReadIso(c.text).text), c.code) << c.code[0];
}

// Lower-casing must not follow the process locale, which a host may set.
TEST(IsoReaderCase, CapitalLettersFoldInAnyProcessLocale) {
  // Capitals whose lower-case form lies outside ASCII, with the unit or unit pair each must read
  // as.
  const std::vector<IsoCase> capitals = {
      {{101}, u"Ā"}, {{140}, u"Ṭ"}, {{166}, u"Ś"}, {{142, 190}, u"Ṛ"}, {{114}, u"Ē"},
      {{105}, u"Ī"}, {{107}, u"Ū"}, {{167}, u"Ṣ"}, {{144}, u"Ṇ"}, {{139}, u"Ñ"},
      {{134}, u"Ṅ"}, {{92}, u"Ḥ"},  {{91}, u"Ṁ"},  {{112}, u"Ê"}, {{118}, u"Ō"},
      {{162}, u"Ḷ"}, {{150}, u"Ṉ"}, {{135, 190}, u"Ĉ"}, {{157, 190}, u"Ẏ"},
  };
  for (const char* locale : {"C", "C.UTF-8", "POSIX"}) {
    // A locale the system lacks is skipped rather than failed.
    if (!std::setlocale(LC_ALL, locale)) continue;
    for (const IsoCase& c : capitals) EXPECT_EQ(UnitsOf(ReadIso(c.text).text), c.code) << locale;
  }
  // setlocale changes the whole process, so it is put back to "C" for the tests that run after
  // this one.
  std::setlocale(LC_ALL, "C");
}

TEST(IsoLimits, StopsBeforeATokenThatDoesNotFit) {
  // One unit leaves room only for the terminator, so no token is written and no input is consumed.
  EXPECT_EQ(WriteIso({130, 169, 100}, 1).consumed, 0);
  // k and the h after it form one token, k:h, of three units. With the NUL that fills 4, so the a
  // that follows does not fit. Two codes are consumed.
  const Result<char16_t> written = WriteIso({130, 169, 100}, 4);  // "k:h" needs 3 + NUL
  EXPECT_EQ(written.text, u"k:h");
  EXPECT_EQ(written.consumed, 2);
  // With 3 units, the three-unit token plus its NUL needs 4, so even k is not written.
  EXPECT_EQ(WriteIso({130, 169, 100}, 3).text, u"");
  // Two bytes hold kh (131) and its NUL. The reader takes 2 input units and stops before the a.
  const Result<char> read = ReadIso(u"kha", 2);
  EXPECT_EQ(UnitsOf(read.text), (Codes{131}));
  EXPECT_EQ(read.consumed, 2);
  EXPECT_EQ(ReadIso(u"", 8).consumed, 0);
  // One byte holds only the terminator.
  EXPECT_EQ(ReadIso(u"ka", 1).text, "");
}

TEST(IsoLimits, ControlRunsPassAsTokensOf31) {
  // Codes(40, 10) is forty line feeds, and all of them pass into a 100-unit output.
  EXPECT_EQ(WriteIso(Codes(40, 10), 100).text, std::u16string(40, u'\n'));
  EXPECT_EQ(ReadIso(std::u16string(40, u'\n'), 100).text, std::string(40, '\n'));
  // The forty line feeds go as a token of 31 and then one of 9. After 31 units, the 9 more plus
  // the NUL would need 41 of the 35, so only 31 are written.
  EXPECT_EQ(ReadIso(std::u16string(40, u'\n'), 35).text, std::string(31, '\n'));
}

// --- 8-bit font encoding, directly -------------------------------------------

struct AnsiCase {
  Codes code;
  std::string bytes;
  friend void PrintTo(const AnsiCase& c, std::ostream* os) { PrintCodes(c.code, os); }
};

// Shorthand for a byte string given as numbers, for bytes above 127.
std::string B(std::initializer_list<int> bytes) { return Units(bytes); }

class AnsiWriter : public testing::TestWithParam<AnsiCase> {};
TEST_P(AnsiWriter, Writes) {
  const Result<char> written = WriteAnsi(GetParam().code);
  // Both sides go through UnitsOf so bytes above 127 compare as numbers.
  EXPECT_EQ(UnitsOf(written.text), UnitsOf(GetParam().bytes));
  EXPECT_EQ(written.consumed, static_cast<int>(GetParam().code.size()));
}
// In this encoding s and ś take the colon before h too, and ch:ha keeps its colon, unlike UTF-16's
// chha. Multi-unit codes come out as single bytes, such as 190 for ś (166) and 184 for 142 with
// the nukta.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiWriter,
    testing::Values(AnsiCase{{130, 169, 100}, "k:ha"},
                    AnsiCase{{168, 169, 100}, "s:ha"},         // s and ś are aspirable here
                    AnsiCase{{166, 169, 100}, B({190, 58, 104, 97})},
                    AnsiCase{{136, 169, 100}, "ch:ha"},
                    AnsiCase{{100, 104}, "a:i"},
                    AnsiCase{{100, 106}, "a:u"},
                    AnsiCase{{201}, "rs"},
                    AnsiCase{{118, 90}, B({181, 176})},
                    AnsiCase{{180}, B({196})},
                    AnsiCase{{169}, "h"},
                    AnsiCase{{192}, B({202})},
                    AnsiCase{{59, 39, 202}, "`''"},
                    AnsiCase{{142, 190, 169, 100}, B({184, 58, 104, 97})},
                    AnsiCase{{13, 10}, "\r\n"},
                    AnsiCase{{63, 151, 164, 210}, ""}));

class AnsiReader : public testing::TestWithParam<AnsiCase> {};
TEST_P(AnsiReader, Reads) {
  // The whole byte string must be consumed, including bytes that give no units, such as capitals.
  const Result<char> read = ReadAnsi(GetParam().bytes);
  EXPECT_EQ(UnitsOf(read.text), GetParam().code);
  EXPECT_EQ(read.consumed, static_cast<int>(GetParam().bytes.size()));
}
// "sha" reads as s and h because the encoding has no sha letter. "rs" reads as the rupee sign 201.
// The apostrophe becomes 202 only before a lower-case letter, since capitals are dropped and count
// as no letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiReader,
    testing::Values(AnsiCase{{168, 169, 100}, "s:ha"},
                    AnsiCase{{168, 169, 100}, "sha"},          // no sha letter
                    AnsiCase{{100, 104}, "a:i"},
                    AnsiCase{{115}, "ai"},
                    AnsiCase{{119}, "au"},
                    AnsiCase{{131}, "kh"},
                    AnsiCase{{201}, "rs"},                     // the rupee sign, not r and s
                    AnsiCase{{200}, B({181, 176})},
                    AnsiCase{{141}, B({191, 104})},
                    AnsiCase{{143}, B({162, 104})},
                    AnsiCase{{143, 190}, B({184, 104})},
                    AnsiCase{{104, 106, 169}, ":i:u:h"},
                    AnsiCase{{169}, B({210})},
                    AnsiCase{{45}, "-"},
                    AnsiCase{{112}, B({164})},                 // the row added first
                    AnsiCase{{39}, "'"},
                    // The apostrophe right before a letter is the avagraha.
                    AnsiCase{{168, 118, 202, 169, 100, 156}, "s\xB5'ham"},
                    AnsiCase{{202, 101}, "'\xA1"},
                    AnsiCase{{130, 100, 39, 32, 130}, "ka' k"},
                    AnsiCase{{130, 100, 39}, "ka'"},
                    AnsiCase{{39}, "'K"},                      // a capital is no letter here
                    AnsiCase{{}, "KA"},                        // capitals are dropped
                    AnsiCase{{}, "xw"},
                    AnsiCase{{13, 10}, "\r\n"}));

// Every byte above 127: what it stands for, or nothing.
TEST(AnsiTable, BytesAbove127) {
  // The table of high bytes. Some stand for a unit pair, such as 165 for 132 with the nukta 190.
  const std::map<int, Codes> meaning = {
      {161, {101}}, {162, {142}}, {163, {114}}, {164, {112}}, {165, {132, 190}}, {166, {92}},
      {167, {105}}, {168, {131, 190}}, {169, {162}}, {170, {163}}, {171, {110}}, {172, {111}},
      {174, {191}}, {175, {91}}, {176, {90}}, {177, {134}}, {178, {139}}, {179, {144}},
      {180, {150}}, {181, {118}}, {182, {116}}, {184, {142, 190}}, {186, {159}}, {187, {108}},
      {188, {109}}, {189, {167}}, {190, {166}}, {191, {140}}, {192, {107}}, {193, {157, 190}},
      {196, {180}}, {197, {181}}, {198, {207}}, {199, {204}}, {200, {205}}, {202, {192}},
      {205, {135, 190}}, {208, {203}}, {210, {169}}, {213, {206}}, {214, {209}}, {215, {208}},
  };
  // A byte missing from the map must read as no units at all.
  for (int byte = 128; byte < 256; ++byte) {
    const auto known = meaning.find(byte);
    EXPECT_EQ(UnitsOf(ReadAnsi(B({byte})).text), known != meaning.end() ? known->second : Codes{})
        << byte;
  }
}

TEST(AnsiTable, EveryUnitReadsBackFromItsBytes) {
  // Units whose bytes belong to an earlier row. 102 comes back as 112, and 202 comes back as 39
  // when read alone.
  const std::map<int, Codes> earlierRow = {{102, {112}}, {202, {39}}};
  for (int unit = TVL_FIRST_PRINTABLE; unit < 256; ++unit) {
    const std::string bytes = WriteAnsi({unit}).text;
    // Units with no bytes are skipped. Unlike in UTF-16, 192 writes byte 202, so it is checked
    // like the rest.
    if (bytes.empty()) continue;
    const auto tie = earlierRow.find(unit);
    EXPECT_EQ(UnitsOf(ReadAnsi(bytes).text), tie != earlierRow.end() ? tie->second : Codes{unit})
        << unit;
  }
}

TEST(AnsiLimits, StopsBeforeATokenThatDoesNotFit) {
  // One byte leaves room only for the terminator, so nothing is written.
  EXPECT_EQ(WriteAnsi({130, 100}, 1).text, "");
  EXPECT_EQ(WriteAnsi({130, 100}, 1).consumed, 0);
  // ś (byte 190) and :h take 3 bytes plus the NUL, which fills 4, so the a is left out.
  EXPECT_EQ(WriteAnsi({166, 169, 100}, 4).text, B({190, 58, 104}));
  EXPECT_EQ(ReadAnsi("", 8).consumed, 0);
  // Control runs go as tokens of 31 here too: 31 line feeds and a NUL fit in 35, and the next 9
  // would not.
  EXPECT_EQ(ReadAnsi(std::string(40, '\n'), 35).text, std::string(31, '\n'));
}

// --- the first-unit index ---------------------------------------------------

// The index must give every token a search of the whole array gives: for
// every pair of the units that begin or continue a lookup string, and
// units that do neither.
template <class Policy>
void ExpectIndexAgreesWithArray(const ConvArray<Policy>& array) {
  using Unit = typename Policy::Unit;
  // Seed units: NUL, tab, line feed, a capital, a small letter, space, 0x7F and the all-ones unit.
  std::set<Unit> units = {0, 9, 10, 'A', 'a', ' ', Unit(0x7F), Unit(~Unit{0})};
  // Adds every unit that appears anywhere in a lookup string, so every lead and continuation is
  // tried.
  for (const auto& record : array)
    for (int i = 0; i < Policy::LookupLen(record); ++i) units.insert(Policy::Lookup(record)[i]);
  // For byte tables all 255 non-zero values are tried as well.
  if constexpr (sizeof(Unit) == 1)
    for (int u = 1; u < 256; ++u) units.insert(static_cast<Unit>(u));
  LeadIndex<Policy> index;
  index.Build(array);
  for (Unit first : units) {
    // A zero first unit would be empty text, which has no token to compare.
    if (first == 0) continue;
    for (Unit second : units) {
      // As long as any lookup string, so no comparison reads past it.
      const Unit text[kConvStringMax + 1] = {first, second, second ? Unit('h') : Unit(0)};
      typename Policy::OtherUnit expected[40], actual[40];
      // The reference result comes from searching the whole array. A found record is copied as the
      // expected token.
      TokenStep want = TakeRecord<Policy>(array.Find(text), expected);
      // When no record matches, the reference falls back to passing or skipping control units,
      // which the index must do as well.
      if (!want.consumed) want = SkipOrPassControls(text, expected);
      const TokenStep got = index.Token(array, text, actual);
      // ASSERT ends the test at the first disagreement rather than reporting every pair that
      // follows.
      ASSERT_EQ(got.consumed, want.consumed) << int(first) << ' ' << int(second);
      ASSERT_EQ(got.length, want.length) << int(first) << ' ' << int(second);
      ASSERT_EQ(std::basic_string_view(actual), std::basic_string_view(expected))
          << int(first) << ' ' << int(second);
    }
  }
}

// Both directions of both ISO tables are checked, plus a sort-key table.
TEST(LeadIndex, AgreesWithTheRowsOfEveryTable) {
  Byte2WordTable iso;
  FillIso15919Rows(iso);
  // The forward and reverse arrays are each checked separately.
  ExpectIndexAgreesWithArray(iso.m_forward);
  ExpectIndexAgreesWithArray(iso.m_reverse);
  Byte2ByteTable ansi;
  FillIso15919AnsiRows(ansi);
  ExpectIndexAgreesWithArray(ansi.m_forward);
  ExpectIndexAgreesWithArray(ansi.m_reverse);
  Byte2WordTable keys;
  // Builds the collation-key table from the sort-order rows, inserted by length as AddConvW is
  // told here.
  for (const CollKeyRow& row : SortOrderRows()) {
    // One-unit NUL-terminated strings for AddConvW.
    const TvlUnit unit[] = {row.unit, 0};
    const char16_t key[] = {row.key, 0};
    AddConvW(keys, unit, key, CONV_BOTH, INSERT_BY_LENGTH);
  }
  ExpectIndexAgreesWithArray(keys.m_forward);
  ExpectIndexAgreesWithArray(keys.m_reverse);
}

// The look after an apostrophe stays within the length the reader is
// given, as it must for a piece of a longer text.
TEST(IsoAvagraha, LooksNoFurtherThanTheLengthGiven) {
  // The length 3 covers only "ka’". The k after the quote lies beyond it, so the quote must stay
  // 39 and not become the avagraha.
  const std::u16string text = u"ka’ka";
  // 16 units of 0x7F. The checks below read up to the NUL the converter writes.
  std::vector<TvlUnit> out(16, 0x7F);
  // Returns 3, the units it was given.
  EXPECT_EQ(Iso().ToTvlCode(text.c_str(), 3, out.data(), 16), 3);
  EXPECT_EQ(UnitsOf(reinterpret_cast<const char*>(out.data())), (Codes{130, 100, 39}));
  const std::string bytes = "ka'ka";
  // The same check for the font encoding, with the ASCII apostrophe.
  EXPECT_EQ(IsoAnsi().ToTvlCode(reinterpret_cast<const TvlUnit*>(bytes.c_str()), 3, out.data(), 16), 3);
  EXPECT_EQ(UnitsOf(reinterpret_cast<const char*>(out.data())), (Codes{130, 100, 39}));
}

// --- through the plugin -----------------------------------------------------

TEST(PluginIso, PhoneticSpellingsBecomeIsoLetters) {
  // The phonetic "k~ha" (k, then h) becomes the ISO k:ha, while "kha" is the aspirate.
  EXPECT_EQ(Grantha().Wide("k~ha", "PHONETIC", "ISO15919").text, u"k:ha");
  EXPECT_EQ(Grantha().Wide("kha", "PHONETIC", "ISO15919").text, u"kha");
  EXPECT_EQ(Grantha().Bytes("k~ha", "PHONETIC", "ISO15919_ANSI").text, "k:ha");
}

TEST(PluginIso, ReadsIntoNormalisedTvlCode) {
  // Capitals fold on reading, so KHA gives 131 and 100.
  const auto read = Grantha().Convert<char>(std::u16string(u"KHA"), "ISO15919", "TVLCODE");
  EXPECT_EQ(UnitsOf(read.text), (Codes{131, 100}));
  // The result is 2, the number of units written.
  EXPECT_EQ(read.result, 2);
  // e is read as 113 and folded to 114, so it comes back as ē; o as ō.
  EXPECT_EQ(Grantha().Convert<char16_t>(std::u16string(u"e"), "ISO15919", "ISO15919").text, u"ē");
  EXPECT_EQ(Grantha().Convert<char16_t>(std::u16string(u"o"), "iso15919", "iso15919").text, u"ō");
  // e is folded to ē, written as byte 163, which the high-byte table reads as 114.
  EXPECT_EQ(Grantha().Bytes("e", "ISO15919_ANSI", "ISO15919_ANSI").text, B({163}));
}

TEST(PluginIso, FontEncodingThroughThePlugin) {
  // ś, h and a become 190, then colon, h and a, and the result 4 counts those bytes.
  const auto written = Grantha().Bytes(Units({166, 169, 100}), "TVLCODE", "ISO15919_ANSI");
  EXPECT_EQ(UnitsOf(written.text), (Codes{190, 58, 104, 97}));
  EXPECT_EQ(written.result, 4);
  // Bytes 181 and 176 read back as the single unit 200.
  EXPECT_EQ(UnitsOf(Grantha().Bytes(B({181, 176}), "ISO15919_ANSI", "TVLCODE").text), (Codes{200}));
}

TEST(PluginIso, SizeLimitsAndEmptyInput) {
  // A one-unit output has room for the terminator only, so nothing is converted.
  EXPECT_EQ(Grantha().Wide(Units({130, 100}), "TVLCODE", "ISO15919", 1).result, 0);
  EXPECT_EQ(Grantha().Wide(Units({130, 100}), "TVLCODE", "ISO15919", 1).text, u"");
  // Empty input gives 0 in both ISO formats.
  EXPECT_EQ(Grantha().Bytes("", "ISO15919_ANSI", "TVLCODE").result, 0);
  EXPECT_EQ(Grantha().Convert<char>(std::u16string(), "ISO15919", "TVLCODE").result, 0);
  // A size query counts UTF-16 units of the input.
  EXPECT_EQ(Grantha().convert(u"kha", "ISO15919", nullptr, "UNICODE", 0), 20 * 3 + 4096);
}

// The Grantha virama, U+1134D, written after a consonant to drop its inherent a.
constexpr char32_t VIRAMA = 0x1134D;

// Builds UTF-16 from code points. CodePointToUtf16 fills one or two units and returns how many it
// filled.
std::u16string Grantha16(std::initializer_list<char32_t> codePoints) {
  std::u16string text;
  // Two units hold any code point, including a surrogate pair.
  char16_t units[2];
  for (char32_t cp : codePoints) text.append(units, static_cast<std::size_t>(CodePointToUtf16(cp, units)));
  return text;
}

// The first line of a well-known verse, in ISO 15919 and in Grantha.
TEST(PluginIso, SanskritVerseBecomesGranthaScript) {
  const std::u16string iso = u"dharmakṣetre kurukṣetre samavetā yuyutsavaḥ |";
  const std::u16string grantha = Grantha16({
      0x11327, 0x11330, VIRAMA, 0x1132E, 0x11315, VIRAMA, 0x11337, 0x11347, 0x11324, VIRAMA,
      0x11330, 0x11347, ' ',                                               // dharmakṣetre
      0x11315, 0x11341, 0x11330, 0x11341, 0x11315, VIRAMA, 0x11337, 0x11347, 0x11324, VIRAMA,
      0x11330, 0x11347, ' ',                                               // kurukṣetre
      0x11338, 0x1132E, 0x11335, 0x11347, 0x11324, 0x1133E, ' ',           // samavetā
      0x1132F, 0x11341, 0x1132F, 0x11341, 0x11324, VIRAMA, 0x11338, 0x11335, 0x11303, ' ',
      0x0964,                                                              // yuyutsavaḥ |
  });
  // Reading ISO text yields Grantha letters. The space and danda pass through as themselves.
  EXPECT_EQ(Grantha().Convert<char16_t>(iso, "ISO15919", "UNICODE").text, grantha);
  // And back: the long e of Grantha is ē, the danda the vertical line.
  EXPECT_EQ(Grantha().Convert<char16_t>(grantha, "UNICODE", "ISO15919").text,
            u"dharmakṣētrē kurukṣētrē samavētā yuyutsavaḥ |");
}

// "mē ’cyuta" (Bhagavad Gita 1.21) in each script: the avagraha stands for
// the a elided after the ē.
struct AvagrahaVerse {
  // The name printed with a failure.
  const char* script;
  // Returns the plugin host for that script.
  test::PluginHost& (*plugin)();
  std::u16string text;
};

// The same words in Grantha and in Tulu code points, converted by each script's plugin.
std::vector<AvagrahaVerse> AvagrahaVerses() {
  return {
      {"Grantha", test::Grantha,
       Grantha16({0x1132E, 0x11347, ' ', 0x1133D, 0x1131A, 0x1134D, 0x1132F, 0x11341, 0x11324})},
      {"Tulu", test::Tulu,
       Grantha16({0x113AA, 0x113C2, ' ', 0x113B7, 0x11397, 0x113CE, 0x113AB, 0x113BB, 0x113A1})},
  };
}

// The avagraha is written as the right quote (’, byte 39 in the font
// encoding) and read back from it, so the text survives both ISO formats;
// its Braille is the avagraha's cell (1), not the apostrophe's (0').
TEST(PluginIsoAvagraha, VerseSurvivesBothIsoFormatsInBothPlugins) {
  for (const AvagrahaVerse& verse : AvagrahaVerses()) {
    test::PluginHost& plugin = verse.plugin();
    // From Unicode, the avagraha becomes the right quote ’.
    const auto iso = plugin.Convert<char16_t>(verse.text, "UNICODE", "ISO15919").text;
    EXPECT_EQ(iso, u"mē ’cyuta") << verse.script;
    EXPECT_EQ(plugin.Convert<char16_t>(iso, "ISO15919", "UNICODE").text, verse.text) << verse.script;
    const auto ansi = plugin.Convert<char>(verse.text, "UNICODE", "ISO15919_ANSI").text;
    // Byte 163 is ē, and the avagraha becomes the apostrophe, byte 39.
    EXPECT_EQ(ansi, "m\xA3 'cyuta") << verse.script;
    EXPECT_EQ(plugin.Convert<char16_t>(ansi, "ISO15919_ANSI", "UNICODE").text, verse.text)
        << verse.script;
    const std::string braille = plugin.Convert<char>(verse.text, "UNICODE", "BRAILLE").text;
    // The avagraha's cell, 1, follows the space.
    EXPECT_NE(braille.find(" 1"), std::string::npos) << braille;
    // Braille made from either ISO text matches Braille made from Unicode, so the quote was read
    // back as the avagraha.
    EXPECT_EQ(plugin.Convert<char>(iso, "ISO15919", "BRAILLE").text, braille) << verse.script;
    EXPECT_EQ(plugin.Convert<char>(ansi, "ISO15919_ANSI", "BRAILLE").text, braille) << verse.script;
  }
}

// sō'ham with the ASCII apostrophe, as typed, reads as sō, avagraha, ham.
TEST(PluginIsoAvagraha, AsciiApostropheBeforeALetter) {
  // The expected Grantha: sō, avagraha, ha, ma and a closing virama.
  const std::u16string grantha = Grantha16({0x11338, 0x1134B, 0x1133D, 0x11339, 0x1132E, VIRAMA});
  EXPECT_EQ(Grantha().Convert<char16_t>(std::u16string(u"sō'ham"), "ISO15919", "UNICODE").text,
            grantha);
  // Byte 0xB5 is ō in the font encoding.
  EXPECT_EQ(Grantha().Convert<char16_t>(std::string("s\xB5'ham"), "ISO15919_ANSI", "UNICODE").text,
            grantha);
  // ISO to ISO writes the avagraha back as the right quote ’, not as the ASCII apostrophe.
  EXPECT_EQ(Grantha().Convert<char16_t>(std::u16string(u"sō'ham"), "ISO15919", "ISO15919").text,
            u"sō’ham");
}

// A closing quote, at the end of a word or of the text, stays the quote,
// in both plugins and both formats.
TEST(PluginIsoAvagraha, ClosingQuoteStaysAQuote) {
  // Run for both the Grantha and the Tulu plugin.
  for (test::PluginHost& (*plugin)() : {test::Grantha, test::Tulu}) {
    EXPECT_EQ(plugin().Convert<char16_t>(std::u16string(u"‘ka’ ‘ga’"), "ISO15919", "ISO15919").text,
              u"‘ka’ ‘ga’");
    EXPECT_EQ(plugin().Convert<char>(std::string("`ka' `ga'"), "ISO15919_ANSI", "ISO15919_ANSI").text,
              "`ka' `ga'");
    // A quote before a line break is not followed by a letter, so it stays 39.
    EXPECT_EQ(UnitsOf(plugin().Convert<char>(std::u16string(u"ka’\r\n"), "ISO15919", "TVLCODE").text),
              (Codes{130, 100, 39, 13, 10}));
  }
  // Into Unicode the quotes come out as U+2018 and U+2019 around Grantha letters.
  EXPECT_EQ(Grantha().Convert<char16_t>(std::u16string(u"‘ka’ ga"), "ISO15919", "UNICODE").text,
            Grantha16({0x2018, 0x11315, 0x2019, ' ', 0x11317}));
}

// --- pieces -----------------------------------------------------------------

// The dispatcher cuts long input after blanks; ISO text cut anywhere after
// a blank must give what the whole text gives, to every output format.
TEST(IsoPieces, CutAfterAnyBlankGivesTheWholeTextsResult) {
  // Mixed tokens, doubled blanks, a tab, CR LF, capitals and decomposed forms, cut at many blanks.
  const std::u16string iso =
      u"ka:i k:ha  a:u\tKHA ṭh ōm̐ Rs -  dharmakṣetre kurukṣetre :h ::h \r\n ṉ ṛ:ha ";
  // The same text in the font encoding, with each non-ASCII unit replaced by byte 0xBF.
  std::string ansi;
  for (char16_t c : iso) ansi += c < 0x80 ? static_cast<char>(c) : '\xBF';
  // A piece size of 1 << 30 means the text is never cut.
  TvlPluginApp whole(kGranthaScript, 1 << 30);
  // Small piece sizes force a cut after nearly every blank.
  for (std::int32_t pieceUnits : {1, 2, 5, 11}) {
    TvlPluginApp cut(kGranthaScript, pieceUnits);
    // Every output format is compared; a row with an empty name stands for the script's own
    // Unicode output, named "Grantha".
    for (const FormatRow& out : kFormatRows) {
      const char* name = out.name.empty() ? "Grantha" : out.name.data();
      // Both buffers are filled with 0x7F so whole buffers can be compared, bytes past the
      // terminator included. The limit of 4000 stays inside the 4096.
      std::vector<char16_t> a(4096, 0x7F), b(4096, 0x7F);
      // The return values must match as well as the text.
      EXPECT_EQ(whole.Convert(iso.c_str(), "ISO15919", a.data(), name, 4000),
                cut.Convert(iso.c_str(), "ISO15919", b.data(), name, 4000));
      EXPECT_EQ(a, b) << name << " " << pieceUnits;
      // The buffers are refilled before the font-encoding run.
      a.assign(4096, 0x7F), b.assign(4096, 0x7F);
      EXPECT_EQ(whole.Convert(ansi.c_str(), "ISO15919_ANSI", a.data(), name, 4000),
                cut.Convert(ansi.c_str(), "ISO15919_ANSI", b.data(), name, 4000));
      EXPECT_EQ(a, b) << name << " " << pieceUnits;
    }
  }
}

}  // namespace
}  // namespace tvl
