// The Grantha plugin through its exported C interface.
#include "tests/elf_exports.h"
#include "tests/plugin_formats.h"
#include "tests/plugin_host.h"

namespace tvl::test {
namespace {

// Reads the plugin file's export table directly, so any further exported symbol fails here even
// when loading succeeds; the second check then shows the host library found all three.
TEST(PluginInterface, ExportsExactlyTheThreeFunctions) {
  EXPECT_EQ(ExportedNames(TVL_GRAAPI_PATH),
            (std::set<std::string>{"TvlConvert", "TvlGetAppVersion", "TvlSetProperty"}));
  EXPECT_TRUE(Grantha().Loaded());
}

TEST(PluginInterface, AnswersItsVersion) {
  char version[32];
  // The buffer starts full of 'x' with no zero, so the string comparison passes only if the plugin
  // wrote the whole string and its terminator inside the 32 bytes.
  std::fill(std::begin(version), std::end(version), 'x');
  Grantha().getAppVersion(version);
  EXPECT_STREQ(version, "Tavilo_10.10.1000(64bit)");
  // Passes only if a null buffer is accepted without a crash.
  Grantha().getAppVersion(nullptr);  // no buffer: nothing happens
}

TEST(PluginConvert, TvlCodeThroughTheNormalisation) {
  // The expected units are ten input units reduced to eight, so the result counts the normalised
  // output, not the input.
  const auto out = Grantha().Bytes(Units({102, 103, 112, 113, 116, 117, 165, 190, 191, 192}),
                                   "TVLCODE", "TVLCODE");
  EXPECT_EQ(UnitsOf(out.text), (std::vector<int>{100, 101, 114, 114, 118, 118, 165, 91}));
  EXPECT_EQ(out.result, 8);
}

// The sample text in an input format: written by the plugin where the
// format has a writer, the phonetic bytes themselves where it has none.
template <class In>
std::basic_string<In> SampleIn(const PluginFormat& format) {
  // Covers letters, a quoted word, a sign, digits, danda marks and the three whitespace controls,
  // so every writer meets more than letters.
  const std::string phonetic = "saMsk~rutaM kO 'kau' @av 12 || \r\n\t";
  if constexpr (sizeof(In) == 2) {
    return Grantha().Wide(phonetic, "PHONETIC", format.name).text;
  } else {
    const std::string written = Grantha().Bytes(phonetic, "PHONETIC", format.name).text;
    // An empty result means the format has no writer; the phonetic bytes then stand in as byte
    // input.
    return written.empty() ? phonetic : written;
  }
}

template <class In, class Out>
void ConvertAtEveryOutSize(const PluginFormat& in, const PluginFormat& out) {
  const std::basic_string<In> input = SampleIn<In>(in);
  // A size query first, through the default outSize of -1, then a full conversion; its result is
  // the length every cut-down call is measured against.
  const std::int32_t whole = Grantha().Convert<Out>(input, in.name, out.name).result;
  // Going two past the whole length covers sizes that are too small, exactly enough and roomier
  // than needed.
  for (std::int32_t outSize = 1; outSize <= whole + 2; ++outSize) {
    SCOPED_TRACE(testing::Message() << in.name << " -> " << out.name << ", outSize " << outSize);
    const auto cut = Grantha().Convert<Out>(input, in.name, out.name, outSize);
    // The result must stay below outSize, since one unit is always kept for the terminator.
    EXPECT_LT(cut.result, outSize);
  }
}

// Every output size from 1 to one past the whole output, for every pair of
// formats: the plugin writes inside the caller's outSize units only (the
// guarded output checks the units after them).
TEST(PluginConvert, WritesNothingPastOutSize) {
  // Each pair takes the one instantiation that matches the unit widths of its two formats.
  for (const PluginFormat& in : kPluginFormats) {
    for (const PluginFormat& out : kPluginFormats) {
      if (in.wide && out.wide) ConvertAtEveryOutSize<char16_t, char16_t>(in, out);
      if (in.wide && !out.wide) ConvertAtEveryOutSize<char16_t, char>(in, out);
      if (!in.wide && out.wide) ConvertAtEveryOutSize<char, char16_t>(in, out);
      if (!in.wide && !out.wide) ConvertAtEveryOutSize<char, char>(in, out);
    }
  }
}

TEST(PluginConvert, SizeQueryLeavesTheOutputUntouched) {
  const std::u16string input = u"\u0915\u094D\u0915";
  char16_t output[4] = {u'x', u'y', u'z', 0};
  // The size query answers 20 units per input unit plus 4096: three UTF-16 units give 20 * 3 +
  // 4096 = 4156, and the "xyz" buffer shows nothing was written.
  EXPECT_EQ(Grantha().convert(input.c_str(), "unicode", output, "grantha", 0), 4156);
  EXPECT_EQ(std::u16string(output), u"xyz");
  // An empty input still gets the fixed 4096.
  EXPECT_EQ(Grantha().convert(u"", "UNICODE", nullptr, "TVLCODE", 0), 4096);
  // Bytes are measured for 8-bit formats.
  EXPECT_EQ(Grantha().convert("abcd", "phonetic", nullptr, "TVLCODE", 0), 4176);
}

TEST(PluginConvert, RejectsUnknownFormatNamesOnStandardOutput) {
  struct Case {
    const char* in;
    const char* out;
    const char* message;
  };
  // Each case gets the same one-byte input and an 8-byte buffer holding "keep"; the printed
  // message, a result of 0 and the untouched buffer are all checked.
  const Case cases[] = {
      {"NOSUCH", "TVLCODE", "Invalid input format.\r\n"},
      {"TVLCODE", "NOSUCH", "Invalid output format.\r\n"},
      {"NOSUCH", "NOSUCH", "Invalid input format.\r\n"},  // only the first message
      {"Tulu", "TVLCODE", "Invalid input format.\r\n"},   // another plugin's script
      {nullptr, "TVLCODE", "Invalid input format.\r\n"},
      {"TVLCODE", nullptr, "Invalid output format.\r\n"},
  };
  for (const Case& c : cases) {
    char output[8] = "keep";
    testing::internal::CaptureStdout();
    // The input format is checked before the output format, so two bad names print only the input
    // message.
    const int32_t result = Grantha().convert("\x82", c.in, output, c.out, sizeof output);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(output, "keep");
  }
}

TEST(PluginConvert, AcceptsFormatNamesInAnyCase) {
  for (const char* name : {"TvlCode", "tvlcode", "TVLCODE", "tVlCoDe"})
    EXPECT_EQ(Grantha().Bytes(Units({130, 100}), name, "TVLCODE").text, Units({130, 100}));
  testing::internal::CaptureStdout();
  // The script's own name is matched without regard to case too, and the empty capture shows no
  // format message was printed.
  Grantha().Bytes("k", "gRaNtHa", "PhOnEtIc");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(PluginConvert, KnownFormatsWithoutReaderOrWriterGiveAnEmptyOutput) {
  // These names are known, so they give no unknown-format failure, yet there is no reader for
  // them: the result is 0 and the output empty.
  for (const char* in : {"BRAILLE", "ANSI"}) {
    const auto out = Grantha().Bytes("abc", in, "TVLCODE");
    EXPECT_EQ(out.result, 0) << in;
    EXPECT_EQ(out.text, "") << in;
  }
  for (const char* outFormat : {"TVLKBD", "INSCRIPT", "ANSI"}) {
    const auto out = Grantha().Bytes(Units({130, 100}), "TVLCODE", outFormat);
    EXPECT_EQ(out.result, 0) << outFormat;
    EXPECT_EQ(out.text, "") << outFormat;
  }
}

TEST(PluginConvert, StopsAtTheOutputSize) {
  const std::string input = Units({130, 100, 131, 100});
  // With outSize 1 the only unit is needed for the terminator, so nothing is written. With 3, two
  // units fit before the terminator, giving the first pair of input units and a result of 2.
  const auto one = Grantha().Bytes(input, "TVLCODE", "TVLCODE", 1);
  EXPECT_EQ(one.result, 0);
  EXPECT_EQ(one.text, "");
  const auto three = Grantha().Bytes(input, "TVLCODE", "TVLCODE", 3);
  EXPECT_EQ(three.result, 2);
  EXPECT_EQ(three.text, Units({130, 100}));
}

TEST(PluginConvert, RefusesCallsThatWouldTouchForeignMemory) {
  char output[16] = "keep";
  // Each call has a null input, a null output with a nonzero size, or a negative size, and each
  // gets 0. A null input gets 0 even as a size query, where an empty input would get 4096.
  EXPECT_EQ(Grantha().convert(nullptr, "TVLCODE", output, "TVLCODE", sizeof output), 0);
  EXPECT_EQ(Grantha().convert(nullptr, "TVLCODE", nullptr, "TVLCODE", 0), 0);
  EXPECT_EQ(Grantha().convert("\x82", "TVLCODE", nullptr, "TVLCODE", 16), 0);
  EXPECT_EQ(Grantha().convert("\x82", "TVLCODE", output, "TVLCODE", -1), 0);
  EXPECT_STREQ(output, "keep");
}

TEST(PluginConvert, RefusesInputsWhoseNeededSizeLeavesThe32BitRange) {
  // 20 * n + 4096 first exceeds INT32_MAX at n = 107,373,978.
  std::string input(107'373'977, static_cast<char>(130));
  // At n = 107,373,977: 20 * n + 4096 = 2,147,483,636, still at most INT32_MAX (2,147,483,647);
  // one more unit adds 20 and passes it.
  EXPECT_EQ(Grantha().convert(input.c_str(), "TVLCODE", nullptr, "TVLCODE", 0), 2'147'483'636);
  input += static_cast<char>(130);
  char output[4] = "xy";
  EXPECT_EQ(Grantha().convert(input.c_str(), "TVLCODE", nullptr, "TVLCODE", 0), 0);
  // Once the needed size would leave the range, a real conversion into a small buffer is refused
  // as well.
  EXPECT_EQ(Grantha().convert(input.c_str(), "TVLCODE", output, "TVLCODE", sizeof output), 0);
}

TEST(PluginConvert, GrowsItsBuffersForLongInputs) {
  std::string input;
  // 150,000 input units, far above the fixed 4096 of the size formula, so conversion has to grow
  // its working buffers. Each three-unit group maps to three units, hence the result of 150,000.
  for (int i = 0; i < 50'000; ++i) input += Units({130, 102, 191});
  const auto out = Grantha().Bytes(input, "TVLCODE", "TVLCODE");
  std::string expected;
  for (int i = 0; i < 50'000; ++i) expected += Units({130, 100, 91});
  EXPECT_EQ(out.text, expected);
  EXPECT_EQ(out.result, 150'000);
}

TEST(PluginProperties, StoresAnyKeyAndValue) {
  Grantha().setProperty("TVL_KEY_LANGUAGE", "Sanskrit");
  Grantha().setProperty("tvl_key_language", "other");
  // Null key and value are accepted. The plugin stays loaded for the whole program, so these
  // stores remain for every later test.
  Grantha().setProperty(nullptr, nullptr);
  // A stored property does not disturb conversions that do not read it.
  EXPECT_EQ(Grantha().Bytes(Units({130, 100}), "TVLCODE", "TVLCODE").text, Units({130, 100}));
}

}  // namespace
}  // namespace tvl::test

// --- Phonetic text to Grantha script and back ---------------------------------

namespace tvl::test {
namespace {

struct ScriptCase {
  const char* phonetic;
  std::u16string grantha;
};

class PhoneticToGrantha : public testing::TestWithParam<ScriptCase> {};

TEST_P(PhoneticToGrantha, WritesTheSyllables) {
  const auto out = Grantha().Wide(GetParam().phonetic, "PHONETIC", "UNICODE");
  EXPECT_EQ(out.text, GetParam().grantha);
  // The result counts UTF-16 units: each code point past U+FFFF in the expected text is a
  // surrogate pair and counts two.
  EXPECT_EQ(out.result, static_cast<int32_t>(GetParam().grantha.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Syllables, PhoneticToGrantha,
    testing::Values(ScriptCase{"ka", u"\U00011315"},
                    ScriptCase{"kkA", u"\U00011315\U0001134D\U00011315\U0001133E"},
                    ScriptCase{"k", u"\U00011315\U0001134D"},
                    ScriptCase{"k^^a", u"\U00011315\U0001134D\u200C\U00011305"},
                    ScriptCase{"saMsk~rutam", u"\U00011338\U00011302\U00011338\U0001134D"
                                              u"\U00011315\U00011343\U00011324\U0001132E\U0001134D"},
                    ScriptCase{"om | 12", u"\U00011313\U0001132E\U0001134D \u0964 \u0BE7\u0BE8"}));

TEST(PhoneticToGrantha, ADeadConsonantNeedsRoomForItsVirama) {
  // "k" needs four units, consonant and virama, both past U+FFFF. With outSize 4 there is no room
  // for the terminator as well, and the plugin writes nothing rather than a part of the syllable.
  EXPECT_EQ(Grantha().Wide("k", "PHONETIC", "UNICODE", 4).result, 0);
  EXPECT_EQ(Grantha().Wide("k", "PHONETIC", "UNICODE", 4).text, u"");
  EXPECT_EQ(Grantha().Wide("k", "PHONETIC", "UNICODE", 5).result, 4);
}

TEST(GranthaToPhonetic, MarksADeadConsonantBeforeAVowel) {
  const std::u16string text = u"\U00011315\U0001134D\U00011305";
  EXPECT_EQ(UnitsOf(Grantha().Convert<char>(text, "UNICODE", "TVLCODE").text),
            (std::vector<int>{130, 181, 100}));
  // The dead consonant before a vowel becomes "^^", the same spelling the "k^^a" case converts the
  // other way.
  EXPECT_EQ(Grantha().Convert<char>(text, "UNICODE", "PHONETIC").text, "k^^a");
}

// Grantha has one e and one o, so the text is spelled with "E" and "O".
TEST(GranthaToPhonetic, SanskritRoundTripsThroughGranthaScript) {
  const std::string words =
      "saMsk~rutam | dharmakShEtrE kurukShEtrE samavEtA yuyutsavaH |\r\n"
      "mAmakAH pANDavAScaiva kim akurvata saMjaya ||\r\n"
      "vAgarthAviva saMp~ruktau vAgarthapratipattayE | jagataH pitarau vandE pArvatIparamESvarau ||\r\n"
      "yOgaH karmasu kauSalam | OM tat sat";
  const auto grantha = Grantha().Wide(words, "PHONETIC", "UNICODE");
  ASSERT_GT(grantha.result, 0);
  // The script's own name as output format must give the same phonetic bytes as PHONETIC.
  EXPECT_EQ(Grantha().Convert<char>(grantha.text, "UNICODE", "PHONETIC").text, words);
  EXPECT_EQ(Grantha().Convert<char>(grantha.text, "UNICODE", "Grantha").text, words);
}

}  // namespace
}  // namespace tvl::test
