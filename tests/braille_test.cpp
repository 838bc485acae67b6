// The Braille writer: directly, for its word and piece handling, and
// through the Grantha plugin with its options set and unset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formats/TvlCode_Braille.h"
#include "tests/plugin_host.h"

namespace tvl {
namespace {

using test::Grantha;
using test::Units;

struct BrailleCase {
  std::vector<int> code;
  const char* braille;
};

std::string CodeOf(const std::vector<int>& units) {
  std::string code;
  for (int u : units) code += static_cast<char>(u);
  return code;
}

// The plugin with the Braille options of one test; every test starts and
// ends with none set.
class BraillePlugin : public testing::Test {
 protected:
  void TearDown() override {
    for (const char* key : {TVL_KEY_BRL_NEMETH, TVL_KEY_BRL_SUBSCRIPT, TVL_KEY_BRL_SUPERSCRIPT})
      Grantha().setProperty(key, "");
  }
  static void Set(const char* key, const char* value) { Grantha().setProperty(key, value); }
  static test::Converted<char> Braille(const std::vector<int>& code, std::int32_t outSize = -1) {
    return Grantha().Bytes(CodeOf(code), "TVLCODE", "BRAILLE", outSize);
  }
  static void ExpectAll(const std::vector<BrailleCase>& cases) {
    for (const BrailleCase& c : cases) {
      const auto converted = Braille(c.code);
      EXPECT_EQ(converted.text, c.braille) << testing::PrintToString(c.code);
      EXPECT_EQ(converted.result, static_cast<int>(std::string(c.braille).size()));
    }
  }
};

TEST_F(BraillePlugin, WritesSyllablesWithASilentInherentVowel) {
  ExpectAll({
      {{130, 100}, "K"},
      {{130}, "@K"},
      {{130, 130, 100}, "@KK"},
      {{130, 167, 100}, "Q"},
      {{130, 167}, "@Q"},
      {{130, 101}, "K>"},
      {{130, 100, 104}, "KAI"},
      {{130, 100, 181}, "KA"},
      {{130, 100, 180, 130}, "KA@K"},
      {{100, 104}, "AI"},
      {{110, 111}, "L\"RL\"R"},
      {{158, 130, 168, 100}, "@R@KS"},
      {{137, 139, 101}, ":>"},
      {{130, 190, 100}, "K"},  // the nukta is folded away before the writer
      {{153, 101}, "6>"},
      {{200, 202, 201}, "O@M1,RS"},
      {{90, 91, 92}, "';,"},
      {{63, 210}, ""},
      {{1, 2, 130, 100}, "\x01\x02K"},
  });
}

TEST_F(BraillePlugin, WritesNumbersWithOneNumberSign) {
  ExpectAll({
      {{71, 72}, "#AB"},
      {{70, 79}, "#JI"},
      {{71, 46, 75}, "#A.E"},
      {{46, 75}, "4#E"},
      {{71, 44, 70, 70, 70}, "#A1JJJ"},
      {{71, 45, 72}, "#A-B"},
      {{71, 45, 45, 72}, "#A--#B"},
      {{71, 32, 72}, "#A #B"},
      {{71, 130, 100, 72}, "#AKB"},
      {{71, 181, 72}, "#A#B"},
      {{71, 180, 72}, "#A#B"},
      {{71, 61, 72}, "#A4#B"},
      {{71, 46, 130}, "#A4@K"},  // no digit after the full stop: no decimal point
      {{71, 46, 46, 72}, "#A44B"},  // the first full stop has no digit after it
  });
}

TEST_F(BraillePlugin, AlternatesDoubleQuotesWithinAConversion) {
  ExpectAll({
      {{34, 130, 100, 34}, "8K0"},
      {{34, 130, 100, 34, 32, 34}, "8K0 8"},
      {{34, 32, 34, 32, 34}, "8 0 8"},
      {{59, 59}, "8"},
      {{39, 39}, "0"},
      {{59}, ",8"},
      {{46, 46, 46}, "'''"},
      {{46, 46}, "44"},
  });
  // Every conversion starts with the opening cell.
  ExpectAll({{{34}, "8"}, {{34}, "8"}});
}

TEST_F(BraillePlugin, NemethReplacesDigitsAndSigns) {
  Set(TVL_KEY_BRL_NEMETH, "TRUE");
  ExpectAll({
      {{71, 72}, "#12"},
      {{40, 71, 41}, "(#1)"},
      {{48, 48}, ";2"},
      {{61}, "\\"},
      {{33}, "6"},  // no Nemeth cell: the ordinary sign
      {{130, 100}, "K"},
  });
  Set(TVL_KEY_BRL_NEMETH, "false");
  ExpectAll({{{71, 72}, "#AB"}});
}

TEST_F(BraillePlugin, SubscriptAndSuperscriptPrefixEveryWord) {
  Set(TVL_KEY_BRL_SUBSCRIPT, "true");
  ExpectAll({
      {{71}, ";A"},
      {{130, 100, 32, 130, 100}, ";K ;K"},
      {{}, ";"},
      {{130, 100, 32}, ";K ;"},
      {{130, 100, 13, 10, 130, 100}, ";K\r;\n;K"},
  });
  Set(TVL_KEY_BRL_SUPERSCRIPT, "TRUE");
  ExpectAll({{{71}, ";A"}});
  Set(TVL_KEY_BRL_SUBSCRIPT, "no");
  ExpectAll({{{71, 32, 130}, "^A ^@K"}});
}

// The prefix belongs to its word: a word that does not fit leaves no
// prefix behind, and the empty last word gets its prefix only with room.
TEST_F(BraillePlugin, StopsBeforeAPrefixedWordThatDoesNotFit) {
  Set(TVL_KEY_BRL_SUBSCRIPT, "TRUE");
  const struct {
    std::vector<int> code;
    std::int32_t outSize;
    const char* braille;
  } cases[] = {
      {{130, 100, 32, 130, 100}, 4, ";K "}, {{130, 100, 32, 130, 100}, 5, ";K "},
      {{130, 100, 32, 130, 100}, 6, ";K ;K"}, {{130, 100, 32}, 4, ";K "},
      {{130, 100, 32}, 5, ";K ;"}, {{}, 1, ""}, {{}, 2, ";"},
  };
  for (const auto& c : cases) {
    const auto converted = Braille(c.code, c.outSize);
    EXPECT_EQ(converted.text, c.braille) << c.outSize;
    EXPECT_EQ(converted.result, static_cast<int>(std::string(c.braille).size())) << c.outSize;
  }
}

TEST_F(BraillePlugin, NemethAloneWritesNoPrefix) {
  Set(TVL_KEY_BRL_NEMETH, "TRUE");
  Set("tvl_key_brl_subscript", "TRUE");  // keys are compared exactly
  ExpectAll({{{130, 100, 32, 71}, "K #1"}, {{}, ""}});
}

TEST_F(BraillePlugin, SeparatorsPassThroughAsTheEndOfTheirWord) {
  ExpectAll({
      {{130, 100, 13, 10, 130, 100}, "K\r\nK"},
      {{130, 9, 71}, "@K\t#A"},
      {{130, 100, 32, 32}, "K  "},
  });
}

// The fault mended: a word of any length is written whole and the words
// after it follow.
TEST_F(BraillePlugin, WritesLongWordsWhole) {
  std::vector<int> code;
  for (int i = 0; i < 1000; ++i) code.insert(code.end(), {130, 100});
  const std::vector<int> word = code;
  code.insert(code.end(), {32, 131, 100});
  const auto converted = Braille(code);
  EXPECT_EQ(converted.text, std::string(1000, 'K') + " .");
  EXPECT_EQ(converted.result, 1002);
  // A word of dead consonants takes two cells a unit.
  std::vector<int> dead(2000, 130);
  EXPECT_EQ(Braille(dead).text.size(), 4000u);
  Set(TVL_KEY_BRL_SUBSCRIPT, "TRUE");
  EXPECT_EQ(Braille(word).text, ";" + std::string(1000, 'K'));
}

TEST_F(BraillePlugin, StopsBeforeTheFirstWordThatDoesNotFit) {
  const std::vector<int> code = {130, 100, 32, 130, 100, 130, 100, 32, 130};
  const struct {
    std::int32_t outSize;
    const char* braille;
  } cases[] = {{1, ""}, {2, ""}, {3, "K "}, {5, "K "}, {6, "K KK "}, {7, "K KK "},
               {8, "K KK @K"}};
  for (const auto& c : cases) {
    const auto converted = Braille(code, c.outSize);
    EXPECT_EQ(converted.text, c.braille) << c.outSize;
    EXPECT_EQ(converted.result, static_cast<int>(std::string(c.braille).size())) << c.outSize;
  }
}

TEST_F(BraillePlugin, WritesSanskritText) {
  const auto converted = Grantha().Bytes(
      "nadyAH tIre ekaH mahAn grAmaH AsIt | kShetraM gacCati ||", "PHONETIC", "BRAILLE");
  EXPECT_EQ(converted.text, "N@DY>, T9RE EK, MH>@N @GR>M, >S9@T 4 QE@TR; G@C*TI 44");
}

// --- the writer directly ----------------------------------------------------

struct Written {
  int consumed;
  std::string text;
};

class BrailleWriter : public testing::Test {
 protected:
  BrailleWriter() { m_writer.InitTable(); }
  void Begin(const PropertyMap& properties = {}) { m_writer.BeginConversion(properties); }
  Written Write(const std::vector<int>& code, int length = -1, int outSize = 256) {
    const std::string text = CodeOf(code);
    std::vector<char> out(static_cast<std::size_t>(outSize) + 1, 0x7F);
    const int consumed = m_writer.Write(reinterpret_cast<const TvlUnit*>(text.c_str()), length,
                                        out.data(), outSize);
    EXPECT_EQ(out.back(), 0x7F) << "written past outSize";
    out.back() = 0;
    return {consumed, out.data()};
  }
  TvlCode_Braille m_writer;
};

// A text cut after a blank gives what the whole text gives: the quotes and
// the prefix of the next word carry over from one call to the next.
TEST_F(BrailleWriter, PiecesOfAConversionGiveWhatTheWholeGives) {
  Begin({{TVL_KEY_BRL_SUPERSCRIPT, "TRUE"}});
  std::string pieces = Write({34, 71, 32}).text;
  pieces += Write({72, 34, 32}).text;
  pieces += Write({130}).text;
  Begin({{TVL_KEY_BRL_SUPERSCRIPT, "TRUE"}});
  EXPECT_EQ(pieces, Write({34, 71, 32, 72, 34, 32, 130}).text);
  EXPECT_EQ(pieces, "^8A ^B0 ^@K");
}

// A word cut without a blank goes on with its number.
TEST_F(BrailleWriter, AWordCutBetweenCallsKeepsItsNumber) {
  Begin();
  std::string pieces = Write({71}).text;
  pieces += Write({72, 32, 73}).text;
  EXPECT_EQ(pieces, "#AB #C");
}

TEST_F(BrailleWriter, ReadsTheOptionsAtEveryConversion) {
  Begin({{TVL_KEY_BRL_NEMETH, "True"}, {TVL_KEY_BRL_SUPERSCRIPT, "TRUE"}});
  EXPECT_EQ(m_writer.Options(), BRL_OPT_NEMETH | BRL_OPT_SUPERSCRIPT);
  Begin({{TVL_KEY_BRL_NEMETH, "yes"}, {TVL_KEY_BRL_SUBSCRIPT, "TRUE"}});
  EXPECT_EQ(m_writer.Options(), BRL_OPT_SUBSCRIPT);
  Begin();
  EXPECT_EQ(m_writer.Options(), 0);
}

TEST_F(BrailleWriter, LengthEndsTheTextForEveryRule) {
  Begin();
  // Cut after the consonant, the vowel after it is not seen.
  EXPECT_EQ(Write({130, 101}, 1).text, "@K");
  EXPECT_EQ(Write({130, 101}, 1).consumed, 1);
  EXPECT_EQ(Write({130, 100, 104}, 2).text, "K");
  EXPECT_EQ(Write({71, 46, 72}, 2).text, "#A4");
  EXPECT_EQ(Write({130, 100}, 0).text, "");
}

TEST_F(BrailleWriter, ReturnsTheUnitsOfTheWordsWritten) {
  Begin();
  const Written written = Write({130, 100, 32, 131, 100}, -1, 3);
  EXPECT_EQ(written.text, "K ");
  EXPECT_EQ(written.consumed, 3);
  Begin();
  EXPECT_EQ(Write({130, 100}, -1, 1).consumed, 0);
}

// Units the normalisation folds still have cells for text that did not
// pass it; units without a cell are dropped.
TEST_F(BrailleWriter, WritesUnitsTheNormalisationWouldFold) {
  Begin();
  EXPECT_EQ(Write({130, 112, 113, 116, 117}).text, "K55XX");
  EXPECT_EQ(Write({130, 190, 100, 131, 190, 142, 190, 101}).text, "\"K@X]>");
  // 102 has no cell: after a consonant it is no vowel and no halant either.
  EXPECT_EQ(Write({102, 130, 102, 190, 63}).text, "K");
}

TEST_F(BrailleWriter, ControlRunsEndWithTheirWord) {
  Begin({{TVL_KEY_BRL_SUBSCRIPT, "TRUE"}});
  EXPECT_EQ(Write({1, 10, 2}).text, ";\x01\n;\x02");
}

}  // namespace
}  // namespace tvl
