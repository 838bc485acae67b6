// Classification of UTF-16 text by script, and the surrogate helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "common/ScriptClass.h"

namespace tvl {
namespace {

using CharTest = int (*)(const char16_t*);

std::string Hex(std::u16string_view text) {
  std::string hex;
  char unit[8];
  for (char16_t c : text) {
    std::snprintf(unit, sizeof unit, "U+%04X ", static_cast<unsigned>(c));
    hex += unit;
  }
  return hex.empty() ? "(empty)" : hex;
}

struct Answer {
  std::u16string text;  // the position is its first unit
  int expected;
};

void ExpectAnswers(CharTest test, std::initializer_list<Answer> answers) {
  for (const Answer& answer : answers)
    EXPECT_EQ(test(answer.text.c_str()), answer.expected) << Hex(answer.text);
}

// A letter from each script's block, with its membership test and identifier.
struct ScriptSample {
  const char* name;
  CharTest test;
  int script;
  std::u16string letter;
};

const ScriptSample kSamples[] = {
    {"Kannada",     IsKannadaChar,     kScriptKannada,     u"\u0C95"},
    {"Devanagari",  IsDevanagariChar,  kScriptDevanagari,  u"\u0915"},
    {"Telugu",      IsTeluguChar,      kScriptTelugu,      u"\u0C15"},
    {"Tamil",       IsTamilChar,       kScriptTamil,       u"\u0B95"},
    {"Malayalam",   IsMalayalamChar,   kScriptMalayalam,   u"\u0D15"},
    {"Gujarati",    IsGujaratiChar,    kScriptGujarati,    u"\u0A95"},
    {"Gurmukhi",    IsGurmukhiChar,    kScriptGurmukhi,    u"\u0A15"},
    {"Bengali",     IsBengaliChar,     kScriptBengali,     u"\u0995"},
    {"Oriya",       IsOriyaChar,       kScriptOriya,       u"\u0B15"},
    {"Tulu",        IsTuluChar,        kScriptTulu,        u"\U00011395"},
    {"Sinhala",     IsSinhalaChar,     kScriptSinhala,     u"\u0D9A"},
    {"Grantha",     IsGranthaChar,     kScriptGrantha,     u"\U00011315"},
};

TEST(ScriptTests, EachTestAcceptsItsOwnLettersOnly) {
  for (const ScriptSample& letter : kSamples) {
    for (const ScriptSample& test : kSamples)
      EXPECT_EQ(test.test(letter.letter.c_str()), &test == &letter ? 1 : 0)
          << test.name << " test, " << letter.name << " letter";
    EXPECT_EQ(GetCharScript(letter.letter.c_str()), letter.script) << letter.name;
    EXPECT_EQ(IsNonIndicChar(letter.letter.c_str()), 0) << letter.name;
  }
}

TEST(ScriptTests, EveryTestAcceptsJoinersAndNeutralCharacters) {
  for (const ScriptSample& test : kSamples) {
    for (const char16_t* text : {u"\u200C", u"\u200D", u",", u" ", u"", u"\u20B9", u"\u201C"})
      EXPECT_EQ(test.test(text), 1) << test.name << " test, " << Hex(text);
    for (const char16_t* text : {u"A", u"z", u"7", u"\u00A0", u"\u2013", u"\u200E"})
      EXPECT_EQ(test.test(text), 0) << test.name << " test, " << Hex(text);
  }
}

TEST(ScriptTests, SharedVedicMarksExceptTuluAndSinhala) {
  for (const ScriptSample& test : kSamples) {
    const int expected = test.script == kScriptTulu || test.script == kScriptSinhala ? 0 : 1;
    for (const char16_t* mark : {u"\u0951", u"\u0952", u"\u1CD0", u"\u1CD2", u"\u1CDA", u"\u1CDD"})
      EXPECT_EQ(test.test(mark), expected) << test.name << " test, " << Hex(mark);
    // Other marks of the Vedic block are no shared marks.
    for (const char16_t* other : {u"\u1CD1", u"\u1CD3", u"\u1CDC"})
      EXPECT_EQ(test.test(other), 0) << test.name << " test, " << Hex(other);
  }
}

TEST(ScriptTests, Kannada) {
  ExpectAnswers(IsKannadaChar, {
      {u"\u0CAE", 1},  // ma
      {u"\u0C80", 1},  // first of the block
      {u"\u0CFF", 1},  // last of the block
      {u",", 1},
      {u"\u0951", 1},
      {u"A", 0},
      {u"7", 0},
      {u"\u0BAE", 0},  // Tamil ma
      {u"\u0D00", 0},  // first of the Malayalam block
  });
}

TEST(ScriptTests, DevanagariFurtherCharacters) {
  ExpectAnswers(IsDevanagariChar, {
      {u"\u0900", 1},
      {u"\u097F", 1},
      {u"\uA8F2", 1},  // spacing candrabindu
      {u"\uA8F7", 1},  // candrabindu avagraha
      {u"\uA8F1", 0},
      {u"\uA8F8", 0},
      {u"\u00B2", 0},
      {u"\u2083", 0},
      {u"\uA789", 0},
  });
}

TEST(ScriptTests, TamilFurtherCharacters) {
  ExpectAnswers(IsTamilChar, {
      {u"\u00B2", 1},  // superscript two
      {u"\u00B3", 1},  // superscript three
      {u"\u2074", 1},  // superscript four
      {u"\u2082", 1},  // subscript two
      {u"\u2083", 1},  // subscript three
      {u"\u2084", 1},  // subscript four
      {u"\uA789", 1},  // modifier letter colon
      {u"\u00B9", 0},  // superscript one
      {u"\u2081", 0},  // subscript one
      {u"\u2085", 0},  // subscript five
      {u"\uA8F2", 0},
  });
}

TEST(ScriptTests, TuluReadsTheCodePointAtThePosition) {
  ExpectAnswers(IsTuluChar, {
      {u"\U00011380", 1},   // first of the block
      {u"\U000113FF", 1},   // last of the block
      {u"\U0001137F", 0},   // last of the Grantha block
      {u"\U00011400", 0},
      {u"\xD804", 0},       // high surrogate before NUL
      {u"\xDF80", 0},       // lone low surrogate
      {u"\xDF80\xD804", 0}, // reversed pair
      {u"\u0951", 0},
      {u"\u200D", 1},
  });
}

TEST(ScriptTests, GranthaReadsTheCodePointAtThePosition) {
  ExpectAnswers(IsGranthaChar, {
      {u"\U0001134D", 1},  // virama
      {u"\U00011300", 1},  // first of the block
      {u"\U0001137F", 1},  // last of the block
      {u"\U00011380", 0},  // first of the Tulu block
      {u"\xD804", 0},
      {u"\xDF4D", 0},
      {u"\u1CDA", 1},
  });
}

TEST(ScriptTests, Sinhala) {
  ExpectAnswers(IsSinhalaChar, {
      {u"\u0D80", 1},
      {u"\u0DFF", 1},
      {u"\u0D7F", 0},  // last of the Malayalam block
      {u"\u0951", 0},
      {u"\u200D", 1},
  });
}

TEST(ScriptClass, NeutralCharacters) {
  ExpectAnswers(IsNeutralChar, {
      {u"", 1},        // NUL
      {u"\t", 1},
      {u" ", 1},
      {u"~", 1},
      {u"\x7F", 1},
      {u"/", 1},  {u":", 1},  {u"@", 1},  {u"[", 1},  {u"`", 1},  {u"{", 1},
      {u"0", 0},  {u"9", 0},  {u"A", 0},  {u"Z", 0},  {u"a", 0},  {u"z", 0},
      {u"\u2018", 1}, {u"\u2019", 1}, {u"\u201C", 1}, {u"\u201D", 1},
      {u"\u20A8", 1}, {u"\u20B9", 1},
      {u"\u0080", 0},
      {u"\u00A0", 0},
      {u"\u2013", 0},
      {u"\u201A", 0},
      {u"\u200D", 0},  // joiners belong to the script tests, not here
  });
}

TEST(ScriptClass, NonIndicCharacters) {
  ExpectAnswers(IsNonIndicChar, {
      {u"A", 1},
      {u",", 1},       // below U+0100, even though every script takes it
      {u"\u00B2", 1},  // below U+0100, even though Tamil takes it
      {u"\u00FF", 1},
      {u"\u0100", 1},
      {u"\u2013", 1},
      {u"\uE000", 1},
      {u"\xD804", 1},
      {u"\u0C95", 0},
      {u"\u2018", 0},
      {u"\u200C", 0},
      {u"\u0951", 0},
      {u"\u1CDD", 0},
      {u"\u2083", 0},
      {u"\uA789", 0},
      {u"\U00011305", 0},
      {u"\U00011390", 0},
  });
}

TEST(ScriptClass, ScriptOfACharacter) {
  ExpectAnswers(GetCharScript, {
      {u"\u0951", kScriptDevanagari},
      {u"\u1CD0", kScriptDevanagari},
      {u"\u1CDD", kScriptDevanagari},
      {u"\uA8F5", kScriptDevanagari},
      {u"\uA789", kScriptTamil},
      {u"\U00011305", kScriptGrantha},
      {u"\U0001137F", kScriptGrantha},
      {u"\U00011380", kScriptTulu},
      {u"\U000113FF", kScriptTulu},
      {u"\U00011400", kScriptOther},
      {u"\u200D", kScriptOther},
      {u"\u00B2", kScriptOther},
      {u"\u2083", kScriptOther},
      {u"\u20B9", kScriptOther},
      {u"\u1CD1", kScriptOther},
      {u"A", kScriptOther},
      {u"", kScriptOther},
      {u"\xD804", kScriptOther},
      {u"\xDF05\xD804", kScriptOther},
  });
}

// Each page includes both bounds, so neighbours share a unit.
struct PuaPage {
  const char* name;
  CharTest test;
  char16_t first;
  char16_t last;
};

const PuaPage kPuaPages[] = {
    {"Kannada",     IsKannadaPuaPageChar,     0xE000, 0xE100},
    {"Devanagari",  IsDevanagariPuaPageChar,  0xE100, 0xE200},
    {"Tamil",       IsTamilPuaPageChar,       0xE200, 0xE300},
    {"Telugu",      IsTeluguPuaPageChar,      0xE300, 0xE400},
    {"Malayalam",   IsMalayalamPuaPageChar,   0xE400, 0xE500},
    {"Gujarati",    IsGujaratiPuaPageChar,    0xE500, 0xE600},
    {"Gurmukhi",    IsGurmukhiPuaPageChar,    0xE600, 0xE700},
    {"Bengali",     IsBengaliPuaPageChar,     0xE700, 0xE800},
    {"Oriya",       IsOriyaPuaPageChar,       0xE800, 0xE900},
    {"Tulu",        IsTuluPuaPageChar,        0xE900, 0xEA00},
    {"Sinhala",     IsSinhalaPuaPageChar,     0xEA00, 0xEB00},
    {"Grantha",     IsGranthaPuaPageChar,     0xEB00, 0xEC00},
};

TEST(ScriptClass, PuaPagesIncludeBothBounds) {
  for (const PuaPage& page : kPuaPages) {
    const char16_t before[] = {static_cast<char16_t>(page.first - 1), 0};
    const char16_t first[] = {page.first, 0};
    const char16_t last[] = {page.last, 0};
    const char16_t after[] = {static_cast<char16_t>(page.last + 1), 0};
    EXPECT_EQ(page.test(before), 0) << page.name;
    EXPECT_EQ(page.test(first), 1) << page.name;
    EXPECT_EQ(page.test(last), 1) << page.name;
    EXPECT_EQ(page.test(after), 0) << page.name;
  }
}

TEST(ScriptClass, ScriptOfAPrivateUseUnit) {
  ExpectAnswers(GetPuaCharScript, {
      {u"\uE000", kScriptKannada},
      {u"\uE0FF", kScriptKannada},
      {u"\uE100", kScriptKannada},     // shared with Devanagari, tested first
      {u"\uE101", kScriptDevanagari},
      {u"\uE200", kScriptDevanagari},  // not Tamil
      {u"\uE201", kScriptTamil},
      {u"\uE2FF", kScriptTamil},
      {u"\uE300", kScriptTelugu},      // Telugu is tested before Tamil
      {u"\uE400", kScriptTelugu},      // not Malayalam
      {u"\uE401", kScriptMalayalam},
      {u"\uE500", kScriptMalayalam},
      {u"\uE600", kScriptGujarati},
      {u"\uE700", kScriptGurmukhi},
      {u"\uE800", kScriptBengali},
      {u"\uE900", kScriptOriya},
      {u"\uE920", kScriptTulu},        // first Tulu sort key
      {u"\uEA00", kScriptTulu},
      {u"\uEB00", kScriptSinhala},
      {u"\uEB20", kScriptGrantha},     // first Grantha sort key
      {u"\uEC00", kScriptGrantha},
      {u"\uF8FF", kScriptOther},      // the last private-use unit, no page
      {u"\xDFFF", kScriptOther},
      {u"A", kScriptOther},
  });
  // Grantha's page ends there; a script added to the list may take the
  // page after it.
  EXPECT_NE(GetPuaCharScript(u"\uEC01"), kScriptGrantha);
}

TEST(Surrogates, CodePointOfAPair) {
  EXPECT_EQ(SurrogatesToCodePoint(0xD800, 0xDC00), 0x10000u);
  EXPECT_EQ(SurrogatesToCodePoint(0xDBFF, 0xDFFF), 0x10FFFFu);
  EXPECT_EQ(SurrogatesToCodePoint(0xD804, 0xDF4D), 0x1134Du);
}

TEST(Surrogates, CountCodePoints) {
  struct Count {
    std::u16string text;
    std::uint32_t expected;
  };
  const Count counts[] = {
      {u"", 0},
      {u"a\U00011380b", 3},
      {u"\xDC00\xD800", 2},      // reversed pair
      {u"\xD804", 1},            // lone high surrogate before NUL
      {u"\xD804\xD804\xDF80", 2},
      {u"\xDF80", 1},
      {u"\U00010000\U0010FFFF", 2},
  };
  for (const Count& count : counts)
    EXPECT_EQ(CountCodePoints(count.text.c_str()), count.expected) << Hex(count.text);
}

// Outside a high surrogate no function may look past the position: the
// positions below sit in one-unit heap blocks with nothing after them, which
// the sanitizer build checks.
TEST(Surrogates, ReadsTheNextUnitOnlyBehindAHighSurrogate) {
  const CharTest positionFunctions[] = {
      IsKannadaChar,   IsDevanagariChar, IsTeluguChar, IsTamilChar,   IsMalayalamChar,
      IsGujaratiChar,  IsGurmukhiChar,   IsBengaliChar, IsOriyaChar,  IsTuluChar,
      IsSinhalaChar,   IsGranthaChar,    IsNeutralChar, IsNonIndicChar, GetCharScript,
      GetPuaCharScript};
  for (const char16_t unit : {u'\u0C95', char16_t{0xDF80}, u'\u200D', u'\uEB20', u'\u0100'}) {
    const auto block = std::make_unique<char16_t[]>(1);
    block[0] = unit;
    for (const CharTest function : positionFunctions) EXPECT_GE(function(block.get()), 0);
  }
}

}  // namespace
}  // namespace tvl
