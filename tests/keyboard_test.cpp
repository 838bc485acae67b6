// The keyboard and Inscript readers: directly, where the reader's raw
// TvlCode matters (the normalisation folds some units), and through the
// Grantha plugin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formats/Inscript_TvlCode.h"
#include "tests/plugin_host.h"
#include "engine/shell/ScriptConverters.h"

namespace tvl {
namespace {

using test::Grantha;
using test::Units;
using test::UnitsOf;

struct KeyCase {
  const char* keys;
  std::vector<int> code;
};

struct Read {
  int consumed;
  std::vector<int> code;
};

const TvlUnit* AsUnits(const std::string& s) { return reinterpret_cast<const TvlUnit*>(s.c_str()); }

template <class Reader>
Read ReadWith(Reader& reader, const std::string& keys, int length = -1, int outSize = 256) {
  std::vector<TvlUnit> out(static_cast<std::size_t>(outSize) + 1, 0x7F);
  const int consumed = reader.ToTvlCode(AsUnits(keys), length, out.data(), outSize);
  EXPECT_EQ(out[static_cast<std::size_t>(outSize)], 0x7F) << "written past outSize: " << keys;
  out.back() = 0;
  return {consumed, UnitsOf(reinterpret_cast<const char*>(out.data()))};
}

LayoutKeyboard& Keyboard() {
  static LayoutKeyboard keyboard;
  return keyboard;
}

struct FilledInscript : Inscript_TvlCode {
  FilledInscript() { FillInscriptTables(); }
};

Inscript_TvlCode& Inscript() {
  static FilledInscript inscript;
  return inscript;
}

// --- the keyboard -----------------------------------------------------------

TEST(KeyboardReader, ReadsKeysAsTheLayoutSays) {
  const KeyCase cases[] = {
      {"k", {130, 100}},
      {"ka", {130, 100}},
      {"kA", {130, 101}},
      {"kRx", {130, 109}},
      {"kf", {130}},
      {"kff", {130, 181}},
      {"kfa", {130, 181, 100}},
      {"k^", {130, 181}},
      {"k&", {130, 180}},
      {"kx", {130, 190, 100}},
      {"kxf", {130, 190}},
      {"tx", {145, 100}},  // no nukta key for "t": the "x" is skipped
      {"F", {}},
      {"xk", {130, 100}},
      {"f", {}},
      {"aAiIuURRxEeYOoV", {100, 101, 104, 105, 106, 107, 108, 109, 112, 114, 115, 116, 118, 119}},
      {"MH*@", {91, 92, 90, 201}},
      {"09", {70, 79}},
      {"|", {61}},
      {"\r\n", {13, 10}},
      {"\x80k", {130, 100}},
      {"", {}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(ReadWith(Keyboard(), c.keys).code, c.code) << c.keys;
}

TEST(KeyboardReader, PutsTheRephBeforeTheWholeCluster) {
  const KeyCase cases[] = {
      {"kaF", {158, 130, 100}},
      {"kF", {158, 130, 100}},
      {"kfF", {158, 130}},
      {"kfsaF", {158, 130, 168, 100}},
      {"kfsa", {130, 168, 100}},
      {"kfsfmaF", {158, 130, 168, 156, 100}},
      // The fifth dead consonant pushes the cluster out before the reph.
      {"kfkfkfkfkfkaF", {130, 130, 130, 130, 130, 158, 130, 100}},
      // Two 2-unit nukta forms fill the cluster: the next dead consonant
      // pushes it out.
      {"kxfkxfkfkaF", {130, 190, 130, 190, 130, 158, 130, 100}},
      {"kxfkfkfkaF", {158, 130, 190, 130, 130, 130, 100}},
      {"kxf", {130, 190}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(ReadWith(Keyboard(), c.keys).code, c.code) << c.keys;
}

// Whatever is not a dead consonant or a syllable writes the held cluster
// out first, in order.
TEST(KeyboardReader, WritesTheHeldClusterBeforeAnyOtherToken) {
  const KeyCase cases[] = {
      {"kfa", {130, 181, 100}},
      {"kf.", {130, 46}},
      {"kf\n", {130, 10}},
      {"kfM", {130, 91}},
      {"kf\x80", {130}},
      {"kf~", {130}},
      {"kfg^", {130, 132, 181}},
      {"kf F", {130, 32}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(ReadWith(Keyboard(), c.keys).code, c.code) << c.keys;
}

// The blank and the ASCII punctuation but "^" and "~" are the units from 32
// in ASCII order; "&", "*" and "@" are sign keys, so 38, 42 and 54 have none.
TEST(KeyboardReader, PunctuationKeysFollowAsciiOrderExceptTheSignKeys) {
  EXPECT_EQ(ReadWith(Keyboard(), " !\"#$%&'()*+,-./:;<=>?@[\\]_`{|}").code,
            (std::vector<int>{32, 33, 34, 35, 36, 37, 180, 39, 40, 41, 90,  43, 44, 45, 46, 47,
                              48, 49, 50, 51, 52, 53, 201, 55, 56, 57, 58, 59, 60, 61, 62}));
}

// A held cluster is written at the end only if it fits; the keys are
// consumed either way.
TEST(KeyboardReader, StopsBeforeWhatDoesNotFit) {
  EXPECT_EQ(ReadWith(Keyboard(), "kfsf", -1, 3).code, (std::vector<int>{130, 168}));
  EXPECT_EQ(ReadWith(Keyboard(), "kfsf", -1, 2).code, std::vector<int>{});
  EXPECT_EQ(ReadWith(Keyboard(), "kfsf", -1, 2).consumed, 4);
  const Read stopped = ReadWith(Keyboard(), "kakfsa", -1, 4);
  EXPECT_EQ(stopped.code, (std::vector<int>{130, 100}));
  EXPECT_EQ(stopped.consumed, 4);  // the held "kf" counts as read
  EXPECT_EQ(ReadWith(Keyboard(), "ka", -1, 1).code, std::vector<int>{});
  // The length ends the keys; a following cluster is not held over.
  EXPECT_EQ(ReadWith(Keyboard(), "kfkf", 2).code, std::vector<int>{130});
  EXPECT_EQ(ReadWith(Keyboard(), "kfkf", 2).consumed, 2);
  EXPECT_EQ(ReadWith(Keyboard(), "kf").code, std::vector<int>{130});
}

// --- Inscript ---------------------------------------------------------------

class InscriptReader : public testing::Test {
 protected:
  void TearDown() override { Language(""); }
  static void Language(const char* language) {
    Inscript().RefreshInscriptLanguage({{TVL_KEY_LANGUAGE, language}});
  }
};

TEST_F(InscriptReader, ReadsKeysAsTheLayoutSays) {
  const KeyCase cases[] = {
      {"k", {130, 100}},
      {"kf", {130, 104}},
      {"kd", {130}},
      {"kdd", {130, 181}},
      {"kdD", {130, 181, 100}},
      {"kdk", {130, 130, 100}},
      {"k#", {130, 158, 100}},
      {"$k", {158, 130, 100}},
      {"$f", {158, 104}},
      {"j", {158, 100}},
      {"k^", {130, 181}},
      {"k&", {130, 180}},
      {"%", {137, 139, 100}},
      {"k]", {130, 190, 100}},
      {"l]", {145, 100}},
      {">", {61}},
      {">]", {202}},
      {"X", {90}},
      {"X]", {200}},
      {"+]", {109}},
      {"k=]", {130, 109}},
      {"v]", {150, 100}},
      {"?", {157, 190, 100}},
      {"d", {}},
      {"]", {}},
      {"f", {104}},
      // Vowel-sign keys after no consonant give the independent vowel.
      {"efrgt=@zsw\\`aq", {101, 104, 105, 106, 107, 108, 112, 113, 114, 115, 116, 117, 118, 119}},
      {"=]D", {109, 100}},
      {"!", {112}},
      {"k@", {130, 112}},
      {"b", {165, 100}},
      {"k \x01\x02", {130, 100, 32, 1, 2}},
      {"\xff", {}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(ReadWith(Inscript(), c.keys).code, c.code) << c.keys;
}

TEST_F(InscriptReader, LanguageVariantsChangeTheValueRead) {
  const struct {
    const char* language;
    const char* keys;
    std::vector<int> code;
  } cases[] = {
      {"Marathi", "!", {102}},
      {"MARATHI", "k@", {130, 102}},
      {"marathi", "@", {102}},
      {"marathi", "b", {165, 100}},
      {"Bengali", "b", {154, 100}},
      {"bengali", "kb", {130, 100, 154, 100}},
      {"bengali", "!", {112}},
      {"Hindi", "!", {112}},
      {"Hindi", "b", {165, 100}},
      {"Marathi ", "!", {112}},
      {"", "b", {165, 100}},
  };
  for (const auto& c : cases) {
    Language(c.language);
    EXPECT_EQ(ReadWith(Inscript(), c.keys).code, c.code) << c.language << ": " << c.keys;
    TvlUnit value[8];
    if (std::string(c.keys) == "!") {
      EXPECT_EQ(Inscript().FindInscriptConv(TVL_TABLE_VOWEL, AsUnits(c.keys), value), 1);
      EXPECT_EQ(value[0], c.code[0]);
    }
  }
}

// The variant reads the value; the table stays as it was filled.
TEST_F(InscriptReader, VariantLeavesTheTableAsItWas) {
  Language("Bengali");
  EXPECT_EQ(ReadWith(Inscript(), "b").code, (std::vector<int>{154, 100}));
  Language("Hindi");
  EXPECT_EQ(ReadWith(Inscript(), "b").code, (std::vector<int>{165, 100}));
}

TEST_F(InscriptReader, OtherPropertiesLeaveTheLanguage) {
  Language("Bengali");
  Inscript().RefreshInscriptLanguage({{"TVL_KEY_BRL_NEMETH", "TRUE"}});
  EXPECT_EQ(Inscript().Language(), "Bengali");
  EXPECT_EQ(ReadWith(Inscript(), "b").code, (std::vector<int>{154, 100}));
}

TEST_F(InscriptReader, UnknownTableKindFindsNothing) {
  TvlUnit value[8] = {1};
  EXPECT_EQ(Inscript().FindInscriptConv(99, AsUnits("k"), value), 0);
  EXPECT_EQ(value[0], 0);
  EXPECT_EQ(Inscript().FindInscriptConv(TVL_TABLE_CONSONANT, AsUnits("%k"), value), 1);
  EXPECT_EQ(UnitsOf(reinterpret_cast<const char*>(value)), (std::vector<int>{137, 139}));
}

// --- through the plugin -----------------------------------------------------

std::vector<int> PluginCode(const std::string& keys, const char* format) {
  return UnitsOf(Grantha().Bytes(keys, format, "TVLCODE").text);
}

std::u16string PluginUnicode(const std::string& keys, const char* format) {
  return Grantha().Wide(keys, format, "UNICODE").text;
}

TEST(KeyboardPlugin, ReadsKeyboardText) {
  EXPECT_EQ(PluginCode("kfsaF", "TVLKBD"), (std::vector<int>{158, 130, 168, 100}));
  EXPECT_EQ(PluginUnicode("kfsaF", "tvlkbd"),
            (std::u16string{0xD804, 0xDF30, 0xD804, 0xDF4D, 0xD804, 0xDF15, 0xD804, 0xDF4D,
                            0xD804, 0xDF38}));
  EXPECT_EQ(PluginCode("kfkfkfkfkfkaF", "TVLKBD"),
            (std::vector<int>{130, 130, 130, 130, 130, 158, 130, 100}));
  // The reader's 112 reaches the writer folded.
  EXPECT_EQ(PluginCode("kE", "TVLKBD"), (std::vector<int>{130, 114}));
}

// The layout and the engine's readers are the same for every script.
TEST(KeyboardPlugin, TuluReadsTheSameKeys) {
  const struct {
    const char* keys;
    const char* format;
  } cases[] = {{"kfsaF", "TVLKBD"}, {"kfkfkfkfkfkaF", "TVLKBD"}, {"k#%", "INSCRIPT"}};
  for (const auto& c : cases)
    EXPECT_EQ(test::Tulu().Bytes(c.keys, c.format, "TVLCODE").text,
              Grantha().Bytes(c.keys, c.format, "TVLCODE").text)
        << c.keys;
  EXPECT_EQ(UnitsOf(test::Tulu().Bytes("kfsaF", "TVLKBD", "TVLCODE").text),
            (std::vector<int>{158, 130, 168, 100}));
}

// The cluster lives within one conversion: a conversion that ends with dead
// consonants leaves nothing for the next one.
TEST(KeyboardPlugin, EachConversionStartsWithoutACluster) {
  EXPECT_EQ(PluginCode("kfsf", "TVLKBD"), (std::vector<int>{130, 168}));
  EXPECT_EQ(PluginCode("maF", "TVLKBD"), (std::vector<int>{158, 156, 100}));
}

class InscriptPlugin : public testing::Test {
 protected:
  void TearDown() override { Grantha().setProperty("TVL_KEY_LANGUAGE", ""); }
};

TEST_F(InscriptPlugin, ReadsInscriptText) {
  EXPECT_EQ(PluginCode("k#", "INSCRIPT"), (std::vector<int>{130, 158, 100}));
  EXPECT_EQ(PluginCode("%", "INSCRIPT"), (std::vector<int>{137, 139, 100}));
  EXPECT_EQ(PluginCode("b", "INSCRIPT"), (std::vector<int>{165, 100}));
  EXPECT_EQ(PluginCode("!", "INSCRIPT"), (std::vector<int>{114}));
}

TEST_F(InscriptPlugin, FollowsTheLastLanguageStored) {
  Grantha().setProperty("TVL_KEY_LANGUAGE", "bengali");
  EXPECT_EQ(PluginCode("b", "INSCRIPT"), (std::vector<int>{154, 100}));
  Grantha().setProperty("TVL_KEY_BRL_NEMETH", "TRUE");
  Grantha().setProperty("tvl_key_language", "marathi");
  EXPECT_EQ(PluginCode("b", "INSCRIPT"), (std::vector<int>{154, 100}));
  Grantha().setProperty("TVL_KEY_BRL_NEMETH", "FALSE");
  Grantha().setProperty("TVL_KEY_LANGUAGE", "Marathi");
  EXPECT_EQ(PluginCode("b", "INSCRIPT"), (std::vector<int>{165, 100}));
  // Marathi's 102 is folded to 100 by the normalisation.
  EXPECT_EQ(PluginCode("!", "INSCRIPT"), (std::vector<int>{100}));
  Grantha().setProperty("TVL_KEY_LANGUAGE", "");
  EXPECT_EQ(PluginCode("!", "INSCRIPT"), (std::vector<int>{114}));
}

}  // namespace
}  // namespace tvl
