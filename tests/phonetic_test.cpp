// The phonetic reader and writer, directly and through the Grantha plugin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/ErrorDump.h"
#include "engine/formats/TvlPhonetic.h"
#include "tests/plugin_host.h"
#include "tests/scratch.h"

namespace tvl {
namespace {

using test::Grantha;
using test::Units;
using test::UnitsOf;

// Opens the protected parts for the tests.
class PhoneticProbe : public TvlPhonetic {
 public:
  using TvlPhonetic::ReadTableToken;
  using TvlPhonetic::WriteTableToken;
  // Size of the table's forward map; the three helpers below apply it to the vowel, consonant and
  // other tables.
  std::size_t Entries(const Byte2ByteTable& table) const { return table.m_forward.size(); }
  std::size_t Vowels() const { return Entries(m_vowelTable); }
  std::size_t Consonants() const { return Entries(m_consonantTable); }
  std::size_t Others() const { return Entries(m_otherTable); }
};

// Result of one conversion: consumed holds what the converter returned, which the tests compare
// with the number of input units taken, and text is the output.
struct Converted {
  int consumed;
  std::string text;
};

// Built on the first call and shared by every caller in this file, so its tables are loaded once.
PhoneticProbe& Phonetic() {
  static PhoneticProbe phonetic;
  return phonetic;
}

// Views the string's characters as TvlUnit input; the pointer is valid only while s lives
// unchanged, so callers pass it straight into a conversion.
const TvlUnit* AsUnits(const std::string& s) { return reinterpret_cast<const TvlUnit*>(s.c_str()); }

// Converts phonetic text to TvlCode in a guarded output of outSize units; a length of -1 reads up
// to the terminator, as the length tests below show.
Converted Read(const std::string& text, int length = -1, int outSize = 256) {
  const auto out = test::ConvertGuarded<TvlUnit>(outSize, [&](TvlUnit* buffer, int size) {
    return Phonetic().ToTvlCode(AsUnits(text), length, buffer, size);
  });
  return {out.result, out.text};
}

// The reverse of Read: TvlCode units to phonetic text, with the same length and output-size rules.
Converted Write(const std::string& code, int length = -1, int outSize = 256) {
  const auto out = test::ConvertGuarded<TvlUnit>(outSize, [&](TvlUnit* buffer, int size) {
    return Phonetic().FromTvlCode(AsUnits(code), length, buffer, size);
  });
  return {out.result, out.text};
}

// Phonetic spelling of a unit sequence, converted with the default length and a 256-unit output.
std::string Spelling(std::initializer_list<int> units) { return Write(Units(units)).text; }

// --- the tables -------------------------------------------------------------

TEST(PhoneticTables, HoldEveryListedSpelling) {
  // Forward entries per table; adding or removing a spelling in a table changes its count.
  EXPECT_EQ(Phonetic().Others(), 65u);
  EXPECT_EQ(Phonetic().Vowels(), 26u);
  EXPECT_EQ(Phonetic().Consonants(), 62u);
}

// Units from TVL_FIRST_PRINTABLE to 255 that write as nothing; 191 and 192 are checked first
// because they lie inside 182..199 yet have spellings.
bool HasNoSpelling(int unit) {
  const auto in = [unit](int first, int last) { return unit >= first && unit <= last; };
  if (unit == 191 || unit == 192) return false;
  return in(63, 69) || in(80, 89) || in(93, 99) || in(120, 129) || unit == 151 || unit == 160 ||
         unit == 164 || in(170, 179) || in(182, 199) || in(216, 255);
}

// Every unit with a spelling reads back from it; the others are skipped.
TEST(PhoneticTables, EverySpellingReadsBackAsItsUnit) {
  // Each printable unit is written alone, and the writer must consume it even when it writes
  // nothing.
  for (int unit = TVL_FIRST_PRINTABLE; unit < 256; ++unit) {
    const Converted written = Write(Units({unit}));
    EXPECT_EQ(written.consumed, 1) << unit;
    if (HasNoSpelling(unit)) {
      EXPECT_EQ(written.text, "") << unit;
      continue;
    }
    ASSERT_NE(written.text, "") << unit;
    const Converted read = Read(written.text);
    // Reading must give back exactly that one unit and consume the whole spelling, so no spelling
    // reads as a longer or shorter one.
    EXPECT_EQ(UnitsOf(read.text), std::vector<int>{unit}) << unit << " as " << written.text;
    EXPECT_EQ(read.consumed, static_cast<int>(written.text.size())) << unit;
  }
}

TEST(PhoneticTables, PunctuationFollowsAsciiOrderWithoutTheMarkers) {
  // Units 32 to 62 write as these 31 characters in order; digits, letters, "^" and "~" are absent,
  // so '@' at index 22 is unit 54.
  const std::string punctuation = " !\"#$%&'()*+,-./:;<=>?@[\\]_`{|}";
  for (std::size_t i = 0; i < punctuation.size(); ++i)
    EXPECT_EQ(Spelling({32 + static_cast<int>(i)}), punctuation.substr(i, 1)) << i;
  // '|' sits at index 29 of the string above, so it reads as 32 + 29 = 61; the digits follow as
  // their own run from 70.
  EXPECT_EQ(UnitsOf(Read("|").text), std::vector<int>{61});
  EXPECT_EQ(UnitsOf(Read("0123456789").text),
            (std::vector<int>{70, 71, 72, 73, 74, 75, 76, 77, 78, 79}));
}

// The consonants that take the "~" marker are exactly those whose spelling
// followed by "h" reads as one consonant.
TEST(PhoneticTables, AspirableConsonantsAreThoseThatSwallowAFollowingH) {
  // For each consonant with a spelling, appending "h" must give one unit exactly when IsAspirable
  // holds: "k" reads as 130, which is aspirable, and "kh" reads as the single unit 131.
  for (int unit = TVL_CONSONANT_FIRST; unit < TVL_CONSONANT_LIMIT; ++unit) {
    const std::string spelling = Spelling({unit});
    if (spelling.empty()) continue;
    // Counts units by string length, one character per output unit.
    const bool swallowsH = Read(spelling + "h").text.size() == 1;
    EXPECT_EQ(Phonetic().IsAspirable(unit), swallowsH) << spelling;
  }
}

// The consonants the tables make aspirable, as the notation has them.
TEST(PhoneticTables, AspirableConsonantsAreTheNotationsThirteen) {
  // Scans all 256 units, so a unit outside the consonant range that reports aspirable also fails.
  std::vector<int> aspirable;
  for (int unit = 0; unit < 256; ++unit)
    if (Phonetic().IsAspirable(unit)) aspirable.push_back(unit);
  EXPECT_EQ(aspirable, (std::vector<int>{130, 132, 135, 136, 137, 140, 142, 145, 147, 152, 154, 166, 168}));
}

// --- reading ----------------------------------------------------------------

struct ReadCase {
  const char* text;
  std::vector<int> units;
};

TEST(PhoneticReader, TakesTheLongestSpellingOfEachTable) {
  // Each table is matched greedily: "aae" is one vowel, 103, but "aai" is "aa" then "i"; "~" keeps
  // "k" and "h" apart, giving 130 then 169; "^^^" is "^^" then "^"; some letters, such as "z",
  // read as a consonant followed by 190.
  const ReadCase cases[] = {
      {"kh", {131}},
      {"k~h", {130, 169}},
      {"aae", {103}},
      {"aai", {101, 104}},
      {"ae", {102}},
      {"ai", {115}},
      {"a^^i", {100, 181, 104}},
      {"ka", {130, 100}},
      {"k", {130}},
      {"t", {145}},
      {"T", {140}},
      {"Th", {141}},
      {"khx", {131, 190}},
      {"z", {137, 190}},
      {"f", {153, 190}},
      {"Y", {157, 190}},
      {"Lx", {163}},
      {"~ru~lU", {108, 111}},
      {"eEoO", {113, 114, 117, 118}},
      {"~M~n~mMH", {90, 191, 192, 91, 92}},
      {"@om@an@lb@la@s6", {200, 207, 207, 206, 215}},
      {"^^^", {181, 180}},
      {"j~jA", {137, 139, 101}},
  };
  // Every case must also consume its whole text.
  for (const ReadCase& c : cases) {
    const Converted read = Read(c.text);
    EXPECT_EQ(UnitsOf(read.text), c.units) << c.text;
    EXPECT_EQ(read.consumed, static_cast<int>(std::string(c.text).size())) << c.text;
  }
}

TEST(PhoneticReader, SkipsBytesThatBeginNoSpelling) {
  // Bytes that begin no spelling are consumed and give nothing: high bytes, a UTF-8 sequence, "q",
  // "x", a lone "~"; "@" alone still reads as 54 because it is a spelling of its own.
  const ReadCase cases[] = {
      {"\x80k\xFF", {130}},
      {"\xE0\xA4\x95", {}},
      {"q", {}},
      {"x", {}},
      {"FQVWXZqx", {}},
      {"~", {}},
      {"~x~", {}},
      {"@", {54}},
  };
  for (const ReadCase& c : cases) {
    const Converted read = Read(c.text);
    EXPECT_EQ(UnitsOf(read.text), c.units) << c.text;
    EXPECT_EQ(read.consumed, static_cast<int>(std::string(c.text).size())) << c.text;
  }
}

TEST(PhoneticReader, HonoursLengthAndOutputSize) {
  // Both -1 and a length past the text stop at the terminator; 0 and -5 read nothing.
  EXPECT_EQ(Read("kaka", -1).consumed, 4);
  EXPECT_EQ(Read("kaka", 100).consumed, 4);
  const Converted none = Read("kaka", 0);
  EXPECT_EQ(none.consumed, 0);
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(Read("kaka", -5).consumed, 0);
  // A length of 2 stops after "ka".
  const Converted two = Read("kaka", 2);
  EXPECT_EQ(two.text, Units({130, 100}));
  EXPECT_EQ(two.consumed, 2);
  // A spelling that begins inside the length is taken whole.
  const Converted aspirate = Read("kha", 1);
  EXPECT_EQ(aspirate.text, Units({131}));
  // consumed may pass the length: 2 for a length of 1, because "kh" began at unit 0.
  EXPECT_EQ(aspirate.consumed, 2);

  // Room is outSize - 1 units: 3 holds "k" and "a" but not the next "k", and 1 holds nothing.
  const Converted cut = Read("kaka", -1, 3);
  EXPECT_EQ(cut.text, Units({130, 100}));
  EXPECT_EQ(cut.consumed, 2);
  const Converted empty = Read("kaka", -1, 1);
  EXPECT_EQ(empty.text, "");
  EXPECT_EQ(empty.consumed, 0);
}

// --- writing ----------------------------------------------------------------

struct WriteCase {
  std::vector<int> units;
  const char* text;
};

// Each int becomes one char; values above 127 keep their low byte.
std::string FromVector(const std::vector<int>& units) {
  std::string s;
  for (int u : units) s += static_cast<char>(u);
  return s;
}

TEST(PhoneticWriter, WritesTheFirstSpellingAndTheMarkers) {
  // The writer takes a unit's first spelling and adds markers where plain spellings would read
  // otherwise: 101 writes "A" though "aa" also reads as 101; 100 then 104 writes "a^^i" because
  // "ai" reads as 115; 145 then 169 needs "~" because "th" would join, while 149 is not aspirable
  // and writes "nh"; three 100s write "a^^a^^a" because "aa" would read as 101.
  const WriteCase cases[] = {
      {{145, 169}, "t~h"},
      {{149, 169}, "nh"},
      {{130, 190, 169}, "kx~h"},
      {{141, 169}, "Thh"},
      {{100, 104}, "a^^i"},
      {{104}, "i"},
      {{101}, "A"},
      {{102}, "~a"},
      {{103}, "~A"},
      {{119}, "au"},
      {{131}, "K"},
      {{153, 190}, "f"},
      {{137, 190}, "z"},
      {{165}, "v"},
      {{166}, "S"},
      {{169}, "h"},
      {{207}, "@an"},
      {{145, 190}, "t"},   // no spelling of its own: the nukta is skipped
      {{100, 181, 104}, "a^^i"},
      {{130, 100, 130}, "kak"},
      {{100, 100, 100}, "a^^a^^a"},
  };
  // consumed must equal the unit count even where a unit writes nothing, as 190 after 145 does.
  for (const WriteCase& c : cases) {
    const Converted written = Write(FromVector(c.units));
    EXPECT_EQ(written.text, c.text) << c.text;
    EXPECT_EQ(written.consumed, static_cast<int>(c.units.size())) << c.text;
  }
}

// Two letters written side by side read back as the same two letters,
// with a non-joiner between two vowels.
TEST(PhoneticWriter, AnyTwoLettersReadBackUnchanged) {
  // Gathers each letter with a spelling and, for each consonant whose spelling changes when kNukta
  // follows, the pair with kNukta; the total must be 66.
  std::vector<std::vector<int>> letters;
  for (int unit = TVL_VOWEL_FIRST; unit < TVL_CONSONANT_LIMIT; ++unit) {
    if (!IsTvlLetter(unit) || Spelling({unit}).empty()) continue;
    letters.push_back({unit});
    if (IsTvlConsonant(unit) && Spelling({unit, kNukta}) != Spelling({unit}))
      letters.push_back({unit, kNukta});
  }
  ASSERT_EQ(letters.size(), 20u + 37u + 9u);
  for (const auto& first : letters) {
    for (const auto& second : letters) {
      std::vector<int> pair = first;
      pair.insert(pair.end(), second.begin(), second.end());
      const std::string written = Write(FromVector(pair)).text;
      std::vector<int> expected = first;
      // Between two vowels the reader gives kZwnj for the writer's "^^", as "a^^i" reads back with
      // 181 in the middle.
      if (IsTvlVowel(first[0]) && IsTvlVowel(second[0])) expected.push_back(kZwnj);
      expected.insert(expected.end(), second.begin(), second.end());
      EXPECT_EQ(UnitsOf(Read(written).text), expected) << written;
    }
  }
}

TEST(PhoneticWriter, StopsBeforeATokenThatDoesNotFit) {
  // The marker belongs to the vowel's token.
  const Converted tight = Write(Units({100, 104}), -1, 3);
  EXPECT_EQ(tight.text, "");
  EXPECT_EQ(tight.consumed, 0);
  // With 4, the three units "a^^" fit, so only the first unit is consumed; the "i" would not fit.
  const Converted fits = Write(Units({100, 104}), -1, 4);
  EXPECT_EQ(fits.text, "a^^");
  EXPECT_EQ(fits.consumed, 1);
  // A length of 0 writes and consumes nothing.
  const Converted none = Write(Units({130, 100}), 0);
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.consumed, 0);
}

// --- control characters -----------------------------------------------------

std::string ControlRun(int count) {
  // Units cycle through 1..31, so a run of 40 is 1..31 then 1..9.
  std::string run;
  for (int i = 0; i < count; ++i) run += static_cast<char>(1 + i % 31);
  return run;
}

TEST(PhoneticControls, PassInTokensOfAtMost31BothWays) {
  const std::string run = ControlRun(40);
  // Both directions copy control units unchanged, in tokens of at most 31, so 40 units make tokens
  // of 31 and 9.
  for (auto convert : {&Read, &Write}) {
    const Converted whole = convert(run, -1, 256);
    EXPECT_EQ(whole.text, run);
    EXPECT_EQ(whole.consumed, 40);
    // Room for 39 units: the second token of 9 does not fit.
    const Converted first = convert(run, -1, 40);
    EXPECT_EQ(first.text, run.substr(0, 31));
    EXPECT_EQ(first.consumed, 31);
    // An output of 31 has room for 30 units, less than the first token, so nothing is taken.
    EXPECT_EQ(convert(run, -1, 31).consumed, 0);
  }
  // Tab, CR and LF pass through among letters in both directions.
  EXPECT_EQ(Read("\tka\r\n").text, Units({9, 130, 100, 13, 10}));
  EXPECT_EQ(Write(Units({9, 130, 100, 13, 10})).text, "\tka\r\n");
}

// --- the rest of the interface ----------------------------------------------

TEST(PhoneticProbes, TellWhatBeginsTheText) {
  // The probes look at the start of the text: "~ha" begins with a consonant, "M" with no letter,
  // and the empty string with none.
  PhoneticProbe& p = Phonetic();
  EXPECT_TRUE(p.StartsWithConsonant(AsUnits("~ha")));
  EXPECT_FALSE(p.StartsWithVowel(AsUnits("ka")));
  EXPECT_TRUE(p.StartsWithVowel(AsUnits("aa")));
  EXPECT_FALSE(p.StartsWithConsonant(AsUnits("a")));
  EXPECT_TRUE(p.StartsWithLetter(AsUnits("k")));
  EXPECT_TRUE(p.StartsWithLetter(AsUnits("u")));
  EXPECT_FALSE(p.StartsWithLetter(AsUnits("M")));
  EXPECT_FALSE(p.StartsWithLetter(AsUnits("")));
}

// Reads the file as raw bytes; a file that does not open gives an empty string.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The log's size before the calls marks where new lines begin; each of the two unknown table kinds
// must add one assert line and leave the token empty.
TEST(PhoneticProbes, AnUnknownTableKindIsLoggedAndMatchesNothing) {
  const std::string log = GetLogFilePath();
  LogTrace("before the unknown kind");
  const std::size_t before = ReadWholeFile(log).size();
  TvlUnit token[TvlPhonetic::kTokenSize] = {'x', 0};
  // Both calls return 0 and reset the token's first unit from the preset 'x' to 0.
  EXPECT_EQ(Phonetic().ReadTableToken(TVL_TABLE_VOWEL_SIGN, AsUnits("a"), token), 0);
  EXPECT_EQ(token[0], 0);
  token[0] = 'x';
  EXPECT_EQ(Phonetic().WriteTableToken(13, AsUnits(Units({100}).c_str()), token), 0);
  EXPECT_EQ(token[0], 0);
  const std::string added = ReadWholeFile(log).substr(before);
  std::size_t entries = 0;
  // Counts the marker lines in the new part of the log, searching again from one past each match.
  for (std::size_t at = added.find("{ASSERT} TvlPhonetic Ln: "); at != std::string::npos;
       at = added.find("{ASSERT} TvlPhonetic Ln: ", at + 1))
    ++entries;
  EXPECT_EQ(entries, 2u) << added;
}

// --- through the plugin -----------------------------------------------------

// One conversion through the plugin and the text it must give.
struct Case {
  // in and out are format names given to the plugin; they match in any case, as "phonetic" and
  // "grantha" show.
  const char* in;
  const char* out;
  std::string text;
  std::string expected;
};

TEST(PhoneticPlugin, ReadsAndWritesThroughTheNormalisation) {
  // Unlike the direct reader, the plugin normalises: "aae" gives 101, not 103; 153 then 190 writes
  // "P" because the nukta is dropped before writing; a phonetic-to-phonetic pass rewrites
  // spellings, so "kxa" becomes "ka".
  const Case cases[] = {
      {"PHONETIC", "TVLCODE", "kh", Units({131})},
      {"Grantha", "TVLCODE", "k~h", Units({130, 169})},
      {"phonetic", "TVLCODE", "aae", Units({101})},  // 103 folded
      {"PHONETIC", "TVLCODE", "a^^i", Units({100, 181, 104})},
      {"PHONETIC", "TVLCODE", "\x80q x", Units({32})},
      {"TVLCODE", "PHONETIC", Units({145, 169}), "t~h"},
      {"TVLCODE", "grantha", Units({149, 169}), "nh"},
      {"TVLCODE", "PHONETIC", Units({100, 104}), "a^^i"},
      {"TVLCODE", "PHONETIC", Units({153, 190}), "P"},  // the nukta is dropped first
      {"PHONETIC", "PHONETIC", "kxa ae e o ~n", "ka a E O M"},
  };
  for (const Case& c : cases) {
    const auto out = Grantha().Bytes(c.text, c.in, c.out);
    EXPECT_EQ(UnitsOf(out.text), UnitsOf(c.expected)) << c.text;
    // Through the plugin, result is the number of output units written.
    EXPECT_EQ(out.result, static_cast<int>(c.expected.size())) << c.text;
  }
}

TEST(PhoneticPlugin, ControlRunsAndTheOutputSize) {
  const std::string run = ControlRun(40);
  // Control runs pass through the plugin unchanged in both directions.
  EXPECT_EQ(Grantha().Bytes(run, "PHONETIC", "TVLCODE").text, run);
  EXPECT_EQ(Grantha().Bytes(run, "TVLCODE", "PHONETIC").text, run);
  // An output of 40 holds only the first 31-unit token, and result counts it.
  const auto first = Grantha().Bytes(run, "TVLCODE", "PHONETIC", 40);
  EXPECT_EQ(first.text, run.substr(0, 31));
  EXPECT_EQ(first.result, 31);
  // An output of 3 holds "ka", so result is 2.
  const auto cut = Grantha().Bytes(Units({130, 100, 130, 100}), "TVLCODE", "PHONETIC", 3);
  EXPECT_EQ(cut.text, "ka");
  EXPECT_EQ(cut.result, 2);
}

// Whether text read back from phonetic text is the expected TvlCode, but
// for non-joiners that stand for the writer's "^^" markers.
bool SameButForMarkers(const std::string& readBack, const std::string& expected) {
  // Walks readBack matching expected in order and passes over a unit only if it is kZwnj; the
  // match holds when all of expected was used up.
  std::size_t j = 0;
  for (unsigned char unit : readBack) {
    if (j < expected.size() && unit == static_cast<unsigned char>(expected[j]))
      ++j;
    else if (unit != kZwnj)
      return false;
  }
  return j == expected.size();
}

// Every unit that the plugin writes as phonetic text on its own.
std::vector<int> UnitsWithASpelling() {
  // Asks the plugin rather than HasNoSpelling, so the list follows its normalisation.
  std::vector<int> units;
  for (int unit = TVL_FIRST_PRINTABLE; unit < 256; ++unit)
    if (!Grantha().Bytes(Units({unit}), "TVLCODE", "PHONETIC").text.empty()) units.push_back(unit);
  return units;
}

// Written as phonetic text and read back, the TvlCode is the normalised
// input. Runs of joiners are the one known exception: no spelling keeps
// "^" "^" or "^" "^^" apart.
void ExpectRoundTrip(const std::string& code, int* failures) {
  if (code.find(Units({180, 180})) != std::string::npos ||
      code.find(Units({180, 181})) != std::string::npos)
    return;
  // Normalising TvlCode to TvlCode gives the reference that the round trip must reproduce.
  const std::string normalised = Grantha().Bytes(code, "TVLCODE", "TVLCODE").text;
  const std::string written = Grantha().Bytes(code, "TVLCODE", "PHONETIC").text;
  const std::string readBack = Grantha().Bytes(written, "PHONETIC", "TVLCODE").text;
  if (SameButForMarkers(readBack, normalised)) return;
  // Every failure is counted, but only the first 20 are reported.
  if (++*failures <= 20)
    ADD_FAILURE() << testing::PrintToString(UnitsOf(code)) << " written \"" << written
                  << "\" reads back as " << testing::PrintToString(UnitsOf(readBack));
}

TEST(PhoneticPlugin, EveryPairOfUnitsReadsBackFromItsSpelling) {
  const std::vector<int> units = UnitsWithASpelling();
  // At least 120 units, so the pair loop checks at least 14400 pairs.
  ASSERT_GE(units.size(), 120u);
  int failures = 0;
  for (int first : units)
    for (int second : units) ExpectRoundTrip(Units({first, second}), &failures);
  EXPECT_EQ(failures, 0);
}

// "@" spells 54 and begins the spellings of the signs ("@av", "@s1"...):
// where the next spellings would join it into such a key, the writer keeps
// them apart with "^^".
TEST(PhoneticPlugin, EveryTripleLedByTheAtSignReadsBack) {
  const std::vector<int> units = UnitsWithASpelling();
  int failures = 0;
  for (int second : units)
    for (int third : units) ExpectRoundTrip(Units({54, second, third}), &failures);
  EXPECT_EQ(failures, 0);
}

TEST(PhoneticPlugin, TheAtSignStaysApartFromTheSignsItBegins) {
  // "^^" comes only where the following spellings would form a sign key: 54, 100, 130 writes "@ak"
  // without it; 151 writes nothing, yet "@" is still kept apart from "av"; reading "@^^av" gives
  // 181 after 54.
  const Case cases[] = {
      {"TVLCODE", "PHONETIC", Units({54, 100, 165}), "@^^av"},
      {"TVLCODE", "PHONETIC", Units({54, 100, 149}), "@^^an"},
      {"TVLCODE", "PHONETIC", Units({54, 168, 71}), "@^^s1"},
      {"TVLCODE", "PHONETIC", Units({54, 100, 130}), "@ak"},
      {"TVLCODE", "PHONETIC", Units({54, 54, 100, 165}), "@@^^av"},
      {"TVLCODE", "PHONETIC", Units({54, 151, 100, 165}), "@^^av"},  // 151 has no spelling
      {"TVLCODE", "PHONETIC", Units({202}), "@av"},
      {"TVLCODE", "PHONETIC", Units({180, 180}), "^^"},  // a joiner run stays as it is
      {"PHONETIC", "TVLCODE", "@^^av", Units({54, 181, 100, 165})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitsOf(Grantha().Bytes(c.text, c.in, c.out).text), UnitsOf(c.expected))
        << testing::PrintToString(UnitsOf(c.text));
  }
  const std::u16string text = u"@\U00011305\U00011335";  // "@", A, VA with its a
  const std::string phonetic = Grantha().Convert<char>(text, "UNICODE", "PHONETIC").text;
  const std::u16string back = Grantha().Convert<char16_t>(phonetic, "PHONETIC", "UNICODE").text;
  // Through Unicode the writer's "^^" comes back as U+200C between "@" and the letters.
  EXPECT_EQ(back, u"@\u200C\U00011305\U00011335") << phonetic;
}

TEST(PhoneticPlugin, SanskritTextSurvivesTheRoundTrip) {
  const std::string text =
      "saMsk~rutam dharmaH k~ruShNa rAmAyaNam mahABAratam j~jAnam SivaH\r\n"
      "rAmaH vanam gacCati | vAg~hariH pra^^uga vEdaH kAvyam 2025 ||";
  const auto code = Grantha().Bytes(text, "PHONETIC", "TVLCODE");
  ASSERT_NE(code.text, "");
  // The leading "s" must read as 168.
  EXPECT_EQ(UnitsOf(code.text).front(), 168);
  const auto back = Grantha().Bytes(code.text, "TVLCODE", "Grantha");
  // Writing with "Grantha" as the output name must give the exact text back, and result is its
  // length.
  EXPECT_EQ(back.text, text);
  EXPECT_EQ(back.result, static_cast<int>(text.size()));
}

}  // namespace
}  // namespace tvl
