// The converters' kept answers (per lead unit, per pair of units) against
// the general path through the tables, on every short text and on random
// texts: a fast path may only ever give what the tables give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formats/Inscript_TvlCode.h"
#include "engine/formats/IsoAvagrahaRule.h"
#include "engine/formats/TvlCode_Braille.h"
#include "engine/formats/TvlCode_CollCode.h"
#include "engine/formats/TvlCode_iso15919.h"
#include "engine/formats/TvlCode_iso15919_ANSI.h"
#include "engine/formats/TvlPhonetic.h"
#include "engine/shell/ScriptConverters.h"
#include "platform/wide_case.h"
#include "tests/built_scripts.h"
#include "tests/random_text.h"

namespace tvl::test {
namespace {

class PhoneticProbe : public TvlPhonetic {
 public:
  using TvlPhonetic::ReadToken;
  using TvlPhonetic::ReadTokenByTables;
  using TvlPhonetic::WriteIndexedToken;
  using TvlPhonetic::WriteSpelledToken;
  using TvlPhonetic::WriteToken;
  using TvlPhonetic::WriteTokenByTables;
};

struct Token {
  TokenStep step;
  std::string units;
  bool operator==(const Token& o) const {
    return step.consumed == o.step.consumed && step.length == o.step.length && units == o.units;
  }
};

template <class Read>
Token TokenOf(const TvlUnit* text, Read read) {
  TvlUnit token[PhoneticProbe::kTokenSize];
  std::memset(token, 0x55, sizeof token);
  const TokenStep step = read(text, token);
  return {step, std::string(reinterpret_cast<const char*>(token), static_cast<std::size_t>(step.length) + 1)};
}

void ExpectSameTokens(const PhoneticProbe& probe, const std::string& text) {
  const auto* units = reinterpret_cast<const TvlUnit*>(text.c_str());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const Token fast = TokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k) { return probe.ReadToken(t, k); });
    const Token tables =
        TokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k) { return probe.ReadTokenByTables(t, k); });
    ASSERT_EQ(fast, tables) << "at " << at << " of \"" << text << "\"";
  }
}

TEST(PhoneticFastPath, EveryTextOfUpToThreeBytesReadsAsTheTablesRead) {
  const PhoneticProbe probe;
  std::string text(3, '\0');
  for (int a = 1; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      for (char c : {'\0', 'a', 'h', 'u', 'x', 'U', '~', '^', '\1'}) {
        text = {static_cast<char>(a), static_cast<char>(b), c};
        text.resize(std::strlen(text.c_str()));
        ExpectSameTokens(probe, text);
      }
}

void ExpectSameWrittenTokens(const PhoneticProbe& probe, const std::string& code) {
  const auto* units = reinterpret_cast<const TvlUnit*>(code.c_str());
  for (std::size_t at = 0; at < code.size(); ++at) {
    const Token indexed =
        TokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k) { return probe.WriteIndexedToken(t, k); });
    const Token tables =
        TokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k) { return probe.WriteSpelledToken(t, k); });
    ASSERT_EQ(indexed, tables) << "at " << at << " of TvlCode " << testing::PrintToString(code);
    const Token direct = TokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k) { return probe.WriteToken(t, k); });
    const Token whole =
        TokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k) { return probe.WriteTokenByTables(t, k); });
    ASSERT_EQ(direct, whole) << "whole token at " << at << " of TvlCode " << testing::PrintToString(code);
  }
}

TEST(PhoneticFastPath, EveryCodeOfUpToThreeUnitsWritesAsTheTablesWrite) {
  const PhoneticProbe probe;
  std::string code;
  for (int a = 1; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      for (int c : {0, 1, 100, 101, 110, 130, 169, 181, 190, 59, 61}) {
        code = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        code.resize(std::strlen(code.c_str()));
        ExpectSameWrittenTokens(probe, code);
      }
}

TEST(PhoneticFastPath, RandomCodeWritesAsTheTablesWrite) {
  const PhoneticProbe probe;
  Generator random(99);
  for (int i = 0; i < 3000; ++i) {
    std::string code;
    for (int k = random.Uniform(0, 150); k > 0; --k)
      code += static_cast<char>(random.OneIn(4) ? random.Uniform(1, 255) : random.Uniform(100, 170));
    ExpectSameWrittenTokens(probe, code);
  }
}

// A run through the converter's own loop against the same loop taking
// every token from the tables: the outputs, the units consumed and the
// units written, for an output of room and for every truncated size.
// A run of n units (-1: all) may stop before the text does, as a piece of
// a longer text does.
template <class InUnit, class OutUnit, class RunFast, class TokenByTables>
void ExpectSameRun(const std::basic_string<InUnit>& text, int outSize, RunFast runFast,
                   TokenByTables tokenByTables, int n = -1) {
  if (n < 0) n = static_cast<int>(text.size());
  std::vector<OutUnit> fast(static_cast<std::size_t>(outSize) + 1, OutUnit{0x55});
  std::vector<OutUnit> tables(fast);
  const auto sentinelKept = [&] { return fast.back() == OutUnit{0x55}; };
  int fastWritten = -1;
  int tablesWritten = -1;
  const int fastConsumed = runFast(text.c_str(), n, fast.data(), outSize, fastWritten);
  OutUnit token[2 * kConvStringMax + 4];
  const int tablesConsumed =
      ConvertTokenRun(text.c_str(), n, tables.data(), outSize, token, tokenByTables, tablesWritten);
  ASSERT_TRUE(sentinelKept()) << "outSize " << outSize << " of " << testing::PrintToString(text);
  ASSERT_EQ(fastConsumed, tablesConsumed) << "outSize " << outSize << " of " << testing::PrintToString(text);
  ASSERT_EQ(fastWritten, tablesWritten) << "outSize " << outSize << " of " << testing::PrintToString(text);
  // What lies past the terminator is no part of the output; nothing is
  // written past outSize.
  fast.resize(static_cast<std::size_t>(fastWritten) + 1);
  tables.resize(fast.size());
  ASSERT_EQ(fast, tables) << "outSize " << outSize << " of " << testing::PrintToString(text);
  ASSERT_EQ(fast.back(), OutUnit{0});
}

// Room for everything, then sizes that cut the output anywhere.
template <class Check>
void ForOutSizes(Generator& random, int full, Check check) {
  check(full);
  for (int k = 0; k < 4; ++k) check(random.Uniform(1, full));
}

// Mostly letters, now and then any unit.
std::basic_string<TvlUnit> RandomCode(Generator& random, int maxLength) {
  std::basic_string<TvlUnit> code;
  for (int k = random.Uniform(0, maxLength); k > 0; --k)
    code += static_cast<TvlUnit>(random.OneIn(4) ? random.Uniform(1, 255) : random.Uniform(100, 170));
  return code;
}

class PhoneticRunProbe : public PhoneticProbe {
 public:
  int Run(const TvlUnit* code, int n, TvlUnit* out, int outSize, int& written) {
    return WriteRun(code, n, out, outSize, written);
  }
};

TEST(PhoneticFastPath, RandomCodeRunsWriteAsTheTablesWriteAtEveryOutSize) {
  PhoneticRunProbe probe;
  Generator random(2026);
  for (int i = 0; i < 1500; ++i) {
    const std::basic_string<TvlUnit> code = RandomCode(random, 150);
    ForOutSizes(random, 8 * static_cast<int>(code.size()) + 64, [&](int outSize) {
      ExpectSameRun<TvlUnit, TvlUnit>(
          code, outSize,
          [&](const TvlUnit* c, int n, TvlUnit* o, int size, int& w) { return probe.Run(c, n, o, size, w); },
          [&](const TvlUnit* at, TvlUnit* t) { return probe.WriteTokenByTables(at, t); });
    });
  }
}

class PhoneticReadProbe : public PhoneticProbe {
 public:
  int Run(const TvlUnit* text, int n, TvlUnit* out, int outSize, int& written) {
    return ReadRun(text, n, out, outSize, written);
  }
};

// The pairs kept whole (two tokens in one look) must never take a unit from
// past the run's end, nor change what a cut output keeps.
TEST(PhoneticFastPath, RandomPhoneticRunsReadAsTheTablesReadAtEveryOutSizeAndCut) {
  PhoneticReadProbe probe;
  Generator random(1214);
  for (int i = 0; i < 3000; ++i) {
    const std::string narrow = Narrow(random.Text(false, 240));
    const std::basic_string<TvlUnit> text(narrow.begin(), narrow.end());
    const int size = static_cast<int>(text.size());
    const int n = random.OneIn(2) ? size : random.Uniform(0, size);
    ForOutSizes(random, 4 * size + 64, [&](int outSize) {
      ExpectSameRun<TvlUnit, TvlUnit>(
          text, outSize,
          [&](const TvlUnit* t, int count, TvlUnit* o, int room, int& w) { return probe.Run(t, count, o, room, w); },
          [&](const TvlUnit* at, TvlUnit* t) { return probe.ReadTokenByTables(at, t); }, n);
    });
  }
}

TEST(PhoneticFastPath, RandomPhoneticTextReadsAsTheTablesRead) {
  const PhoneticProbe probe;
  Generator random(4242);
  for (int i = 0; i < 3000; ++i) ExpectSameTokens(probe, Narrow(random.Text(false, 200)));
}

}  // namespace
}  // namespace tvl::test

// --- the Unicode converters' kept answers -----------------------------------

namespace tvl::test {
namespace {

template <class Script>
class UnicodeProbe : public Script {
 public:
  using Script::AddKindConv;
  using Script::PrepareLookups;
  using Script::ReadToken;
  using Script::ReadTokenByTables;
  using Script::WriteToken;
  using Script::WriteTokenByTables;
  UnicodeProbe() { PrepareLookups(); }
};

template <class Unit>
struct UnicodeToken {
  TokenStep step;
  std::basic_string<Unit> units;
  bool operator==(const UnicodeToken& o) const {
    return step.consumed == o.step.consumed && step.length == o.step.length && units == o.units;
  }
};

template <class Unit>
void PrintTo(const UnicodeToken<Unit>& token, std::ostream* os) {
  *os << "consumed " << token.step.consumed << ", units";
  for (Unit unit : token.units) *os << ' ' << std::hex << static_cast<unsigned>(unit) << std::dec;
}

// Token buffers as large as the converters' own, filled with a marker so a
// missing terminator shows.
template <class Unit, class Read>
UnicodeToken<Unit> UnicodeTokenOf(Read read) {
  Unit token[2 * kConvStringMax + 4];
  std::fill(std::begin(token), std::end(token), static_cast<Unit>(0x55));
  const TokenStep step = read(token);
  return {step, std::basic_string<Unit>(token, static_cast<std::size_t>(step.length) + 1)};
}

template <class Probe>
void ExpectSameWriteTokens(const Probe& probe, const std::string& code) {
  const auto* units = reinterpret_cast<const TvlUnit*>(code.c_str());
  for (std::size_t at = 0; at < code.size(); ++at) {
    const auto kept = UnicodeTokenOf<char16_t>([&](char16_t* t) { return probe.WriteToken(units + at, t); });
    const auto tables =
        UnicodeTokenOf<char16_t>([&](char16_t* t) { return probe.WriteTokenByTables(units + at, t); });
    ASSERT_EQ(kept, tables) << "at " << at << " of TvlCode " << testing::PrintToString(code);
  }
}

template <class Probe>
void ExpectSameReadTokens(const Probe& probe, const std::u16string& text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto kept = UnicodeTokenOf<TvlUnit>([&](TvlUnit* t) { return probe.ReadToken(text.c_str() + at, t); });
    const auto tables =
        UnicodeTokenOf<TvlUnit>([&](TvlUnit* t) { return probe.ReadTokenByTables(text.c_str() + at, t); });
    ASSERT_EQ(kept, tables) << "at " << at << " of " << testing::PrintToString(text);
  }
}

// The writer's run against the tables' tokens, for an output of room and
// for truncated sizes.
template <class Probe>
void ExpectSameWriteRuns(Probe& probe, Generator& random, const std::basic_string<TvlUnit>& code) {
  ForOutSizes(random, 8 * static_cast<int>(code.size()) + 64, [&](int outSize) {
    ExpectSameRun<TvlUnit, char16_t>(
        code, outSize,
        [&](const TvlUnit* c, int n, char16_t* o, int size, int& w) { return probe.WriteRun(c, n, o, size, w); },
        [&](const TvlUnit* at, char16_t* t) { return probe.WriteTokenByTables(at, t); });
  });
}

std::u16string Utf16(char32_t codePoint) {
  char16_t units[2];
  return std::u16string(units, static_cast<std::size_t>(CodePointToUtf16(codePoint, units)));
}

// Code points whose answers are kept or that sit next to them: ASCII and
// controls, the script's block and its neighbours, the shared signs, and
// surrogate halves on their own.
std::vector<std::u16string> CodePointsOf(char32_t blockFirst) {
  std::vector<std::u16string> points;
  for (char32_t c = 1; c < 0x100; ++c) points.push_back(Utf16(c));
  for (char32_t c = blockFirst - 0x10; c < blockFirst + 0x90; ++c) points.push_back(Utf16(c));
  for (char32_t c : {0x0950, 0x093D, 0x0964, 0x0965, 0x0B83, 0x0BE6, 0x0BEF, 0x0951, 0x0952,
                     0x1CD0, 0x1CDA, 0x1CDD, 0x200C, 0x200D, 0x2018, 0x2019, 0x201C, 0x201D,
                     0x20B9, 0xA8F2, 0xA8F7, 0xD804, 0xDF15, 0xFFFF, 0x10000})
    points.push_back(Utf16(c));
  return points;
}

// A script's Unicode converter as a type, for the typed tests.
template <const ScriptDefinition& kScript>
struct UnicodeOf : ScriptUnicode {
  UnicodeOf() : ScriptUnicode(kScript) {}
};

template <class Script>
struct ScriptOf;
template <>
struct ScriptOf<UnicodeOf<kGranthaScript>> {
  static constexpr char32_t kBlock = 0x11300;
};
template <>
struct ScriptOf<UnicodeOf<kTuluScript>> {
  static constexpr char32_t kBlock = 0x11380;
};

template <class Script>
class UnicodeFastPath : public testing::Test {
 protected:
  static const UnicodeProbe<Script>& Probe() {
    static const UnicodeProbe<Script> probe;
    return probe;
  }
  static const std::vector<std::u16string>& Points() {
    static const std::vector<std::u16string> points = CodePointsOf(ScriptOf<Script>::kBlock);
    return points;
  }
};

using UnicodeScripts = testing::Types<UnicodeOf<kGranthaScript>, UnicodeOf<kTuluScript>>;
TYPED_TEST_SUITE(UnicodeFastPath, UnicodeScripts);

TYPED_TEST(UnicodeFastPath, EveryCodeOfUpToThreeUnitsWritesAsTheTablesWrite) {
  std::string code;
  for (int a = 1; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      for (int c : {0, 100, 101, 110, 130, 181, 190, 59, 61}) {
        code = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        code.resize(std::strlen(code.c_str()));
        ExpectSameWriteTokens(this->Probe(), code);
      }
}

// The danda, which begins the double danda's key, and control units, whose
// runs go on while control units follow: the pairs they begin are kept
// only where the two units decide the token, whatever unit comes third.
TYPED_TEST(UnicodeFastPath, DandaAndControlTokensWriteAsTheTablesWrite) {
  std::vector<int> leads = {kDanda};
  for (int control = 1; control < TVL_FIRST_PRINTABLE; ++control) leads.push_back(control);
  std::string code;
  for (int a : leads)
    for (int b = 1; b < 256; ++b)
      for (int c : {int{kDanda}, 0, int{'\t'}, int{'\n'}, int{kSpace}, int{kKa}}) {
        code = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        code.resize(std::strlen(code.c_str()));
        ExpectSameWriteTokens(this->Probe(), code);
      }
}

class IsoProbe : public TvlCode_iso15919 {
 public:
  IsoProbe() { InitTable(); }
  using TvlCode_iso15919::WriteToken;
  using TvlCode_iso15919::WriteTokenByTables;
};

// After the pair: the vowels and HA that take a colon, the inherent vowel,
// a sign, a consonant, a control unit, the end.
TEST(IsoFastPath, EveryCodeOfUpToThreeUnitsWritesAsTheTableWrites) {
  const IsoProbe probe;
  std::string code;
  for (int a = 1; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      for (int c : {0, 1, 100, 101, 104, 106, 130, 169, 181, 190, 91}) {
        code = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        code.resize(std::strlen(code.c_str()));
        ExpectSameWriteTokens(probe, code);
      }
}

// A writer that reports no count of what it wrote: the units up to the
// terminator, where it left one.
template <class Unit>
int WrittenBefore(const Unit* out, int outSize) {
  int length = 0;
  while (length < outSize && out[length] != 0) ++length;
  return length;
}

template <class Encoding>
class IsoRunProbe : public Iso15919Converter<Encoding> {
 public:
  using Unit = typename Encoding::Unit;
  IsoRunProbe() { this->InitTable(); }
  int Run(const TvlUnit* code, int n, Unit* out, int outSize, int& written) {
    const int consumed = this->FromTvlCode(code, n, out, outSize);
    written = WrittenBefore(out, outSize);
    return consumed;
  }
  TokenStep ByTables(const TvlUnit* code, Unit* token) const { return this->WriteTokenByTables(code, token); }
};

// Whole runs with the units kept per unit, a unit's neighbour deciding
// its separator: codes rich in the letters that take one (a before i and
// u, the stops before ha) and in nukta pairs, cut at every size.
template <class Encoding>
void ExpectIsoRunsAsTheTableWrites(unsigned seed) {
  IsoRunProbe<Encoding> probe;
  using Unit = typename Encoding::Unit;
  Generator random(seed);
  constexpr TvlUnit kNear[] = {kA, kI, kU, kHa, kKa, kGa, kCha, kSha, kSa, kNukta, kAvagraha, 10, 32};
  for (int i = 0; i < 1500; ++i) {
    std::basic_string<TvlUnit> code = RandomCode(random, 150);
    for (TvlUnit& unit : code)
      if (random.OneIn(3)) unit = kNear[random.Index(std::size(kNear))];
    ForOutSizes(random, 8 * static_cast<int>(code.size()) + 64, [&](int outSize) {
      ExpectSameRun<TvlUnit, Unit>(
          code, outSize,
          [&](const TvlUnit* c, int n, Unit* o, int size, int& w) { return probe.Run(c, n, o, size, w); },
          [&](const TvlUnit* at, Unit* t) { return probe.ByTables(at, t); });
    });
  }
}

TEST(IsoFastPath, RandomCodeRunsWriteAsTheTableWritesAtEveryOutSize) {
  ExpectIsoRunsAsTheTableWrites<Iso15919Utf16>(1591);
}

TEST(IsoAnsiFastPath, RandomCodeRunsWriteAsTheTableWritesAtEveryOutSize) {
  ExpectIsoRunsAsTheTableWrites<Iso15919Ansi>(1592);
}

class CollCodeRunProbe : public ScriptCollCode {
 public:
  CollCodeRunProbe() : ScriptCollCode(kGranthaScript) {}
  int Run(const TvlUnit* code, int n, char16_t* out, int outSize, int& written) {
    const int consumed = FromTvlCode(code, n, out, outSize);
    written = WrittenBefore(out, outSize);
    return consumed;
  }
  // Every token through the key table's search.
  TokenStep ByTable(const TvlUnit* code, char16_t* token) const {
    const TokenStep step = TakeRecord<LookupByBytes>(m_keyTable.m_forward.Find(code), token);
    return step.consumed ? step : SkipOrPassControls(code, token);
  }
};

TEST(CollCodeFastPath, RandomCodeRunsWriteAsTheTableWritesAtEveryOutSize) {
  CollCodeRunProbe probe;
  Generator random(1300);
  for (int i = 0; i < 1500; ++i) {
    const std::basic_string<TvlUnit> code = RandomCode(random, 150);
    ForOutSizes(random, 2 * static_cast<int>(code.size()) + 64, [&](int outSize) {
      ExpectSameRun<TvlUnit, char16_t>(
          code, outSize,
          [&](const TvlUnit* c, int n, char16_t* o, int size, int& w) { return probe.Run(c, n, o, size, w); },
          [&](const TvlUnit* at, char16_t* t) { return probe.ByTable(at, t); });
    });
  }
}

class BrailleProbe : public TvlCode_Braille {
 public:
  explicit BrailleProbe(bool kept) {
    InitTable();
    if (!kept) m_letterCells.fill({});
  }
};

// Braille written with the cells kept per unit against every token from
// the tables: letters, the signs around numbers (digits, the hyphen, the
// full stop, quotes) and words, under each option, whole and cut at any
// size, and written a piece at a time as a long text is.
TEST(BrailleFastPath, RandomCodeWritesAsTheTablesWriteUnderEveryOption) {
  constexpr TvlUnit kNear[] = {kA,      kI,        kAa,         kKa,    kSsa,       kJa,   kNya,
                               kNukta,  kDigitOne, kDigitNine,  kHyphen, kFullStop, kComma, kQuotationMark,
                               kSpace,  kSpace,    kAnusvara,   kVisarga, kDanda,   kZwj,  kColon,
                               kApostrophe, kGraveAccent, 10, kAvagraha, kAe};
  const PropertyMap options[] = {{},
                                 {{TVL_KEY_BRL_NEMETH, "TRUE"}},
                                 {{TVL_KEY_BRL_SUBSCRIPT, "TRUE"}},
                                 {{TVL_KEY_BRL_SUPERSCRIPT, "TRUE"}, {TVL_KEY_BRL_NEMETH, "TRUE"}}};
  BrailleProbe kept(true);
  BrailleProbe tables(false);
  Generator random(1731);
  for (int i = 0; i < 3000; ++i) {
    std::basic_string<TvlUnit> code = RandomCode(random, 150);
    for (TvlUnit& unit : code)
      if (random.OneIn(2)) unit = kNear[random.Index(std::size(kNear))];
    const PropertyMap& properties = options[random.Index(std::size(options))];
    const int full = 8 * static_cast<int>(code.size()) + 64;
    const int outSize = random.OneIn(3) ? random.Uniform(1, full) : full;
    const int piece = random.OneIn(2) ? static_cast<int>(code.size()) : random.Uniform(1, 60);
    std::vector<char> a(static_cast<std::size_t>(outSize) + 1, 0x55);
    std::vector<char> b(a);
    kept.BeginConversion(properties);
    tables.BeginConversion(properties);
    for (int at = 0; at < static_cast<int>(code.size());) {
      const int n = std::min(piece, static_cast<int>(code.size()) - at);
      const int keptConsumed = kept.Write(code.c_str() + at, n, a.data(), outSize);
      const int tablesConsumed = tables.Write(code.c_str() + at, n, b.data(), outSize);
      ASSERT_EQ(a.back(), 0x55) << "outSize " << outSize << " of " << testing::PrintToString(code);
      ASSERT_EQ(keptConsumed, tablesConsumed) << "at " << at << " of " << testing::PrintToString(code);
      ASSERT_STREQ(a.data(), b.data()) << "at " << at << " of " << testing::PrintToString(code);
      if (keptConsumed == 0) break;
      at += keptConsumed;
    }
    EXPECT_EQ(kept.FinishText(a.data(), outSize), tables.FinishText(b.data(), outSize));
  }
}

// A row a script may add to read: a code point of its block alone (in
// Grantha, the au length mark) read as the au sign.
// The kept answers come from the rule, so the reader, its syllable loop
// included, reads it as the tables do, after a consonant and elsewhere.
TYPED_TEST(UnicodeFastPath, ANewReadRowReadsAsTheTablesRead) {
  UnicodeProbe<TypeParam> probe;
  const char32_t block = ScriptOf<TypeParam>::kBlock;
  const TvlUnit au[] = {kAu, 0};
  const std::u16string lengthMark = Utf16(block + 0x57);
  probe.AddKindConv(TVL_TABLE_VOWEL_SIGN, au, lengthMark.c_str(), CONV_REVERSE_ONLY);
  probe.PrepareLookups();
  const auto& points = this->Points();
  const std::u16string ka = Utf16(block + 0x15);
  for (const auto& before : {ka, ka + Utf16(block + 0x3C), std::u16string(u" ")})
    for (const auto& after : points) ExpectSameReadTokens(probe, before + lengthMark + after);
  Generator random(2207);
  for (int i = 0; i < 200; ++i) {
    std::u16string text;
    while (text.size() < 300) text += (random.OneIn(3) ? lengthMark : points[random.Index(points.size())]);
    ForOutSizes(random, 4 * static_cast<int>(text.size()) + 64, [&](int outSize) {
      ExpectSameRun<char16_t, TvlUnit>(
          text, outSize,
          [&](const char16_t* t, int n, TvlUnit* o, int size, int& w) { return probe.ReadRun(t, n, o, size, w); },
          [&](const char16_t* at, TvlUnit* t) { return probe.ReadTokenByTables(at, t); });
    });
    if (this->HasFatalFailure()) return;
  }
}

TYPED_TEST(UnicodeFastPath, EveryPairOfCodePointsReadsAsTheTablesRead) {
  const auto& points = this->Points();
  const char32_t block = ScriptOf<TypeParam>::kBlock;
  // After the second code point: the script's virama, signs and vowels,
  // the nukta, the end of the text.
  std::vector<std::u16string> thirds = {u""};
  for (char32_t c = block; c < block + 0x80; c += 5) thirds.push_back(Utf16(c));
  thirds.push_back(Utf16(block + 0x4D));
  thirds.push_back(Utf16(block + 0x3C));
  for (const auto& first : points)
    for (const auto& second : points)
      for (const auto& third : {thirds[0], thirds[1 + (first.size() + second[0]) % (thirds.size() - 1)]})
        ExpectSameReadTokens(this->Probe(), first + second + third);
}

TYPED_TEST(UnicodeFastPath, RandomRunsConvertAsTheTablesConvertAtEveryOutSize) {
  const auto& points = this->Points();
  auto& probe = const_cast<UnicodeProbe<TypeParam>&>(this->Probe());
  // Mostly the script's syllables, as real text has them.
  std::vector<std::u16string> letters;
  for (char32_t c = ScriptOf<TypeParam>::kBlock; c < ScriptOf<TypeParam>::kBlock + 0x80; ++c)
    letters.push_back(Utf16(c));
  Generator random(606);
  for (int i = 0; i < 1500; ++i) {
    std::u16string text;
    const int length = random.Uniform(0, 160);
    while (static_cast<int>(text.size()) < length)
      text += random.OneIn(5) ? points[random.Index(points.size())] : letters[random.Index(letters.size())];
    if (random.OneIn(3)) text.resize(static_cast<std::size_t>(length));  // may cut a pair
    std::erase(text, u'\0');
    ForOutSizes(random, 4 * length + 64, [&](int outSize) {
      ExpectSameRun<char16_t, TvlUnit>(
          text, outSize,
          [&](const char16_t* t, int n, TvlUnit* o, int size, int& w) { return probe.ReadRun(t, n, o, size, w); },
          [&](const char16_t* at, TvlUnit* t) { return probe.ReadTokenByTables(at, t); });
    });
    ExpectSameWriteRuns(probe, random, RandomCode(random, 120));
  }
}

// Runs long enough that the writer's loop meets the end of an output of
// any size while many tokens remain.
TYPED_TEST(UnicodeFastPath, LongRunsWriteAsTheTablesWriteAtEveryOutSize) {
  auto& probe = const_cast<UnicodeProbe<TypeParam>&>(this->Probe());
  Generator random(1512);
  for (int i = 0; i < 200; ++i) {
    ExpectSameWriteRuns(probe, random, RandomCode(random, 1500));
  }
}

// Every code point of the block after a consonant and after a consonant
// with its virama, with runs of control units (tokens of up to 31) in
// between: whatever the size of the output, the run stops before the
// same token the token loop stops before.
TYPED_TEST(UnicodeFastPath, RunsStopAtTheSameTokenAtEveryOutSize) {
  auto& probe = const_cast<UnicodeProbe<TypeParam>&>(this->Probe());
  const char32_t block = ScriptOf<TypeParam>::kBlock;
  // Consonants of both blocks, the viramas of both, and more.
  const char32_t consonants[] = {block + 0x15, block + 0x20, block + 0x28, block + 0x30, block + 0x33};
  const std::u16string viramas = Utf16(block + 0x4D) + Utf16(block + 0x4E);
  std::u16string text;
  for (char32_t c = block; c < block + 0x80; ++c) {
    const std::u16string consonant = Utf16(consonants[c % std::size(consonants)]);
    text += consonant + Utf16(c) + consonant + viramas + Utf16(c);
    if (c % 16 == 0) text += std::u16string(40, u'\n');
  }
  const int full = 4 * static_cast<int>(text.size()) + 64;
  for (int outSize = 1; outSize <= full; ++outSize) {
    ExpectSameRun<char16_t, TvlUnit>(
        text, outSize,
        [&](const char16_t* t, int n, TvlUnit* o, int size, int& w) { return probe.ReadRun(t, n, o, size, w); },
        [&](const char16_t* at, TvlUnit* t) { return probe.ReadTokenByTables(at, t); });
  }
}

// Syllables thick with the marks other tools write (a length mark alone,
// a second anusvara, a repha, the script's own dandas, a nukta or virama
// anywhere), of both scripts, in runs and token by token.
TYPED_TEST(UnicodeFastPath, MarksOtherToolsWriteReadAsTheTablesRead) {
  auto& probe = const_cast<UnicodeProbe<TypeParam>&>(this->Probe());
  const char32_t block = ScriptOf<TypeParam>::kBlock;
  const char32_t marks[] = {0x11300, 0x11357, 0x1133C, 0x1134D, 0x1134C, 0x11347, 0x1135D,
                            0x113C9, 0x113C2, 0x113D1, 0x113D2, 0x113D4, 0x113D5, 0x113CE, 0x113D0, 0x20};
  const char32_t letters[] = {block + 0x15, block + 0x28, block + 0x30, block + 0x12, block + 0x25,
                              block + 0x2C, block + 0x05, block + 0x02};
  Generator random(1357);
  for (int i = 0; i < 1500; ++i) {
    std::u16string text;
    for (int k = random.Uniform(0, 60); k > 0; --k)
      text += Utf16(random.OneIn(2) ? marks[random.Index(std::size(marks))]
                                    : letters[random.Index(std::size(letters))]);
    ExpectSameReadTokens(this->Probe(), text);
    ForOutSizes(random, 4 * static_cast<int>(text.size()) + 64, [&](int outSize) {
      ExpectSameRun<char16_t, TvlUnit>(
          text, outSize,
          [&](const char16_t* t, int n, TvlUnit* o, int size, int& w) { return probe.ReadRun(t, n, o, size, w); },
          [&](const char16_t* at, TvlUnit* t) { return probe.ReadTokenByTables(at, t); });
    });
  }
}

TYPED_TEST(UnicodeFastPath, RandomTextsConvertAsTheTablesConvert) {
  const auto& points = this->Points();
  Generator random(77);
  for (int i = 0; i < 2000; ++i) {
    std::u16string text;
    const int length = random.Uniform(0, 120);
    while (static_cast<int>(text.size()) < length) text += points[random.Index(points.size())];
    if (random.OneIn(3)) text.resize(static_cast<std::size_t>(length));  // may cut a pair
    ExpectSameReadTokens(this->Probe(), text);
    std::string code;
    for (int k = random.Uniform(0, 120); k > 0; --k)
      code += static_cast<char>(random.OneIn(4) ? random.Uniform(1, 255) : random.Uniform(100, 170));
    ExpectSameWriteTokens(this->Probe(), code);
  }
}

}  // namespace
}  // namespace tvl::test

// --- the keyboard readers' lead-unit indexes --------------------------------

namespace tvl::test {
namespace {

class KbdProbe : public LayoutKeyboard {
 public:
  using TvlKbd_TvlCode::ReadIndexedKbdToken;
  using TvlKbd_TvlCode::ReadKbdToken;
};

struct KbdToken {
  Token token;
  KbdTokenClass tokenClass;
  bool operator==(const KbdToken& o) const { return token == o.token && tokenClass == o.tokenClass; }
};

template <class Read>
KbdToken KbdTokenOf(const TvlUnit* text, Read read) {
  KbdTokenClass tokenClass = KBD_TOKEN_CONTROL;
  const Token token = TokenOf(text, [&](const TvlUnit* t, TvlUnit* k) { return read(t, k, &tokenClass); });
  return {token, tokenClass};
}

void ExpectSameKbdTokens(const KbdProbe& probe, const std::string& text) {
  const auto* units = reinterpret_cast<const TvlUnit*>(text.c_str());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const KbdToken indexed = KbdTokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k, KbdTokenClass* c) {
      return probe.ReadIndexedKbdToken(t, k, c);
    });
    const KbdToken tables = KbdTokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k, KbdTokenClass* c) {
      return probe.ReadKbdToken(t, k, c);
    });
    ASSERT_EQ(indexed, tables) << "at " << at << " of \"" << text << "\"";
  }
}

// Mostly keys of the layout, now and then any byte; up to the first NUL.
std::string RandomKeyText(Generator& random, std::string_view keys) {
  std::string text;
  for (int k = random.Uniform(0, 150); k > 0; --k)
    text += random.OneIn(20) ? static_cast<char>(random.Uniform(1, 255)) : keys[random.Index(keys.size())];
  text.resize(std::strlen(text.c_str()));
  return text;
}

// Keys that end, extend or change a consonant's token, and some that begin one.
constexpr std::string_view kKbdThirds = std::string_view("\0afxF^&kAR\1", 11);

// Every text of any two bytes, then one of thirds and one of fourths, each
// cut at its first NUL.
template <class Visit>
void ForEachFourKeyText(std::string_view thirds, std::initializer_list<char> fourths, Visit visit) {
  std::string text;
  for (int a = 1; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      for (char c : thirds)
        for (char d : fourths) {
          text = {static_cast<char>(a), static_cast<char>(b), c, d};
          text.resize(std::strlen(text.c_str()));
          visit(text);
        }
}

// The first token of every text of a printable ASCII key, any second and
// any third byte and the fourth given, cut at its first NUL: the tokens
// kept per pair of keys hold whatever byte follows the pair.
template <class Visit>
void ForEachPairBeforeAnyThirdByte(char fourth, Visit visit) {
  std::string text;
  for (int a = TVL_FIRST_PRINTABLE; a < 128; ++a)
    for (int b = 0; b < 256; ++b)
      for (int c = 0; c < 256; ++c) {
        text = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), fourth};
        text.resize(std::strlen(text.c_str()));
        visit(reinterpret_cast<const TvlUnit*>(text.c_str()), text);
      }
}

TEST(KbdFastPath, EveryPairOfKeysBeforeAnyThirdByteReadsAsTheTablesRead) {
  const KbdProbe probe;
  ForEachPairBeforeAnyThirdByte('x', [&](const TvlUnit* units, const std::string& text) {
    const KbdToken indexed = KbdTokenOf(units, [&](const TvlUnit* t, TvlUnit* k, KbdTokenClass* c) {
      return probe.ReadIndexedKbdToken(t, k, c);
    });
    const KbdToken tables = KbdTokenOf(units, [&](const TvlUnit* t, TvlUnit* k, KbdTokenClass* c) {
      return probe.ReadKbdToken(t, k, c);
    });
    ASSERT_EQ(indexed, tables) << "of \"" << text << "\"";
  });
}

TEST(KbdFastPath, EveryTextOfUpToFourKeysReadsAsTheTablesRead) {
  const KbdProbe probe;
  ForEachFourKeyText(kKbdThirds, {'\0', 'a', 'x', 'f'},
                     [&](const std::string& text) { ExpectSameKbdTokens(probe, text); });
}

TEST(KbdFastPath, RandomKeyTextsReadAsTheTablesRead) {
  const KbdProbe probe;
  constexpr std::string_view keys = "aAiIuURExYOoVkKgGZcCjJzqQwWNtTdDnpPbBmyrlLvSXshfFMH*^&@ 1.,\n";
  Generator random(31);
  for (int i = 0; i < 3000; ++i) ExpectSameKbdTokens(probe, RandomKeyText(random, keys));
}

}  // namespace
}  // namespace tvl::test

namespace tvl::test {
namespace {

class InscriptProbe : public Inscript_TvlCode {
 public:
  explicit InscriptProbe(const char* language) {
    FillInscriptTables();
    PropertiesChanged({{TVL_KEY_LANGUAGE, language}});
  }
  using Inscript_TvlCode::ReadIndexedToken;
  using Inscript_TvlCode::ReadInscriptToken;
};

void ExpectSameInscriptTokens(const InscriptProbe& probe, const std::string& text) {
  const auto* units = reinterpret_cast<const TvlUnit*>(text.c_str());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const Token indexed =
        TokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k) { return probe.ReadIndexedToken(t, k); });
    const Token tables =
        TokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k) { return probe.ReadInscriptToken(t, k); });
    ASSERT_EQ(indexed, tables) << "at " << at << " of \"" << text << "\" in " << probe.Language();
  }
}

// Each language variant changes some values the indexes keep.
class InscriptFastPath : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Languages, InscriptFastPath, testing::Values("Hindi", "Marathi", "Bengali"));

TEST_P(InscriptFastPath, EveryTextOfUpToFourKeysReadsAsTheTablesRead) {
  const InscriptProbe probe(GetParam());
  constexpr std::string_view thirds = std::string_view("\0]dD@e#$^&kb\1", 13);
  ForEachFourKeyText(thirds, {'\0', ']', 'd', 'E'},
                     [&](const std::string& text) { ExpectSameInscriptTokens(probe, text); });
}

TEST_P(InscriptFastPath, EveryPairOfKeysBeforeAnyThirdByteReadsAsTheTablesRead) {
  const InscriptProbe probe(GetParam());
  ForEachPairBeforeAnyThirdByte(']', [&](const TvlUnit* units, const std::string& text) {
    const Token indexed =
        TokenOf(units, [&](const TvlUnit* t, TvlUnit* k) { return probe.ReadIndexedToken(t, k); });
    const Token tables =
        TokenOf(units, [&](const TvlUnit* t, TvlUnit* k) { return probe.ReadInscriptToken(t, k); });
    ASSERT_EQ(indexed, tables) << "of \"" << text << "\" in " << probe.Language();
  });
}

TEST_P(InscriptFastPath, RandomKeyTextsReadAsTheTablesRead) {
  const InscriptProbe probe(GetParam());
  constexpr std::string_view keys =
      "DERFGTW!ZSAQ+efrgtwq=@zsa\\`kKiIU;:pP}'\"[{ClLoOvVhHyYc/jJnNBbMmu]d#$%xX_^&*> .,-()1\n";
  Generator random(53);
  for (int i = 0; i < 3000; ++i) ExpectSameInscriptTokens(probe, RandomKeyText(random, keys));
}

}  // namespace
}  // namespace tvl::test

// --- the ISO 15919 readers' kept answers ------------------------------------

namespace tvl::test {
namespace {

// A reader of one encoding with the way it read before it kept answers:
// token by token through the table, the UTF-16 text folded to small
// letters first, the avagraha rule on every token.
template <class Iso>
class IsoReadProbe : public Iso {
 public:
  using Unit = typename Iso::Unit;
  IsoReadProbe() { this->InitTable(); }

  int Run(const Unit* text, int n, TvlUnit* out, int outSize, int& written) {
    return this->ReadRun(text, n, out, outSize, written);
  }

  // The units read by the tables: a copy folded to small letters that ends
  // after n units, or the text itself.
  std::basic_string<Unit> AsRead(const std::basic_string<Unit>& text, int n) const {
    std::basic_string<Unit> read = text.substr(0, static_cast<std::size_t>(n));
    if constexpr (sizeof(Unit) == 2)
      for (Unit& unit : read) unit = platform::LowerCaseUnit(unit);
    else
      read = text;
    return read;
  }

  TokenStep TokenByTables(const Unit* at, const Unit* end, TvlUnit* token) const {
    const auto readToken = [this](const Unit* from, TvlUnit* tok) { return this->ReadToken(from, tok); };
    return WithAvagraha(readToken(at, token), at, end, token, readToken);
  }
};

template <class Probe>
void ExpectSameIsoRun(Probe& probe, const std::basic_string<typename Probe::Unit>& text, int n, int outSize) {
  using Unit = typename Probe::Unit;
  const std::basic_string<Unit> asRead = probe.AsRead(text, n);
  ExpectSameRun<Unit, TvlUnit>(
      text, outSize,
      [&](const Unit* t, int count, TvlUnit* o, int room, int& w) { return probe.Run(t, count, o, room, w); },
      [&](const Unit* at, TvlUnit* t) {
        // The same place in the copy the tables read.
        const Unit* from = asRead.c_str() + (at - text.c_str());
        return probe.TokenByTables(from, asRead.c_str() + n, t);
      },
      n);
}

// Letters with and without diacritics, capitals, the decomposed marks, the
// colon, both quotes, dashes, controls, blanks and units of no row.
const std::vector<std::u16string>& IsoPieces() {
  static const std::vector<std::u16string> pieces = {
      u"a", u"i", u"u", u"k", u"h", u"t", u"d", u"c", u"s", u"r", u"l", u"m", u"n", u"e", u"o",
      u"A", u"K", u"H", u"R", u"s", u"q", u"x", u":", u"'", u"\u2019", u"-", u"\u2013", u"0", u"9",
      u".", u"|", u" ", u"\n", u"\t", u"\x01", u"\u0101", u"\u0100", u"\u012B", u"\u1E6D", u"\u1E6C",
      u"\u1E0D", u"\u1E47", u"\u015B", u"\u015A", u"\u1E63", u"\u1E41", u"\u1E25", u"\u00EA", u"\u00CA",
      u"\u00F1", u"\u1E49", u"\u0323", u"\u0304", u"\u0325", u"\u0310", u"\u0307", u"\u0331", u"\u0301",
      u"\u0302", u"\u0130", u"\u212A", u"\u00C0", u"\u0915", std::u16string(1, char16_t{0xD804}),
      std::u16string(1, char16_t{0xDF15}), u"\uFFFF"};
  return pieces;
}

TEST(IsoFastPath, RandomUtf16RunsReadAsTheTableReadsAtEveryOutSizeAndCut) {
  IsoReadProbe<TvlCode_iso15919> probe;
  const auto& pieces = IsoPieces();
  Generator random(1515);
  for (int i = 0; i < 3000; ++i) {
    std::u16string text;
    for (int k = random.Uniform(0, 120); k > 0; --k) text += pieces[random.Index(pieces.size())];
    const int size = static_cast<int>(text.size());
    const int n = random.OneIn(2) ? size : random.Uniform(0, size);
    ForOutSizes(random, 4 * size + 64, [&](int outSize) { ExpectSameIsoRun(probe, text, n, outSize); });
  }
}

// Every unit, alone and before the letters that lengthen a match, and
// after each quote: each unit's class must read as the unit did.
TEST(IsoFastPath, EveryUtf16UnitReadsAsTheTableReads) {
  IsoReadProbe<TvlCode_iso15919> probe;
  for (char32_t unit = 1; unit <= 0xFFFF; ++unit) {
    const auto u = static_cast<char16_t>(unit);
    for (const std::u16string& text :
         {std::u16string{u}, std::u16string{u, u'h'}, std::u16string{u, u'i'}, std::u16string{u, u'\u0323'},
          std::u16string{u, u'\u0304', u'a'}, std::u16string{u'\'', u}, std::u16string{u'\u2019', u},
          std::u16string{u'a', u}, std::u16string{u't', u'\u0323', u}})
      ExpectSameIsoRun(probe, text, static_cast<int>(text.size()), 64);
  }
}

// Bytes mostly of the letters' range, now and then any byte.
std::basic_string<TvlUnit> RandomAnsiText(Generator& random, int maxLength) {
  static const std::string common = "aiukhtdcsrlmne:'R -\n";
  std::basic_string<TvlUnit> text;
  for (int k = random.Uniform(0, maxLength); k > 0; --k) {
    const int kind = random.Uniform(0, 3);
    text += static_cast<TvlUnit>(kind == 0   ? random.Uniform(1, 255)
                                 : kind == 1 ? random.Uniform(160, 255)
                                             : static_cast<unsigned char>(common[random.Index(common.size())]));
  }
  return text;
}

TEST(IsoFastPath, RandomAnsiRunsReadAsTheTableReadsAtEveryOutSizeAndCut) {
  IsoReadProbe<TvlCode_iso15919_ANSI> probe;
  Generator random(1616);
  for (int i = 0; i < 3000; ++i) {
    const std::basic_string<TvlUnit> text = RandomAnsiText(random, 150);
    const int size = static_cast<int>(text.size());
    const int n = random.OneIn(2) ? size : random.Uniform(0, size);
    ForOutSizes(random, 4 * size + 64, [&](int outSize) { ExpectSameIsoRun(probe, text, n, outSize); });
  }
}

TEST(IsoFastPath, EveryAnsiTextOfUpToThreeBytesReadsAsTheTableReads) {
  IsoReadProbe<TvlCode_iso15919_ANSI> probe;
  for (int a = 1; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      for (int c : {0, int{'a'}, int{'h'}, int{'i'}, int{'u'}, int{'\''}, 1, 161, 191}) {
        std::basic_string<TvlUnit> text = {static_cast<TvlUnit>(a), static_cast<TvlUnit>(b),
                                           static_cast<TvlUnit>(c)};
        text.resize(std::basic_string_view<TvlUnit>(text.c_str()).size());
        ExpectSameIsoRun(probe, text, static_cast<int>(text.size()), 64);
      }
}

}  // namespace
}  // namespace tvl::test

namespace tvl::test {
namespace {

// A length that reaches past a NUL reads up to the NUL: at every place of
// the NUL in a block of units, for the readers that measure in blocks.
template <class Unit, class Run>
void ExpectLengthStopsAtNul(const std::basic_string<Unit>& text, Run run) {
  for (std::size_t nul = 0; nul < text.size(); ++nul) {
    std::basic_string<Unit> cut = text;
    cut[nul] = 0;
    std::vector<TvlUnit> whole(4 * text.size() + 64, 0x55);
    std::vector<TvlUnit> upToNul(whole);
    const int consumedWhole = run(cut.c_str(), static_cast<int>(cut.size()), whole.data(), static_cast<int>(whole.size()));
    const int consumedUpToNul = run(cut.c_str(), static_cast<int>(nul), upToNul.data(), static_cast<int>(upToNul.size()));
    ASSERT_EQ(consumedWhole, consumedUpToNul) << "NUL at " << nul;
    ASSERT_EQ(whole, upToNul) << "NUL at " << nul;
  }
}

TEST(LatinReaders, ALengthPastANulReadsUpToTheNul) {
  IsoReadProbe<TvlCode_iso15919> iso;
  IsoReadProbe<TvlCode_iso15919_ANSI> ansi;
  PhoneticReadProbe phonetic;
  const auto& pieces = IsoPieces();
  Generator random(77);
  for (int i = 0; i < 40; ++i) {
    std::u16string wide;
    while (wide.size() < 24) wide += pieces[random.Index(pieces.size())];
    ExpectLengthStopsAtNul(wide, [&](const char16_t* t, int n, TvlUnit* o, int size) { return iso.ToTvlCode(t, n, o, size); });
    const std::basic_string<TvlUnit> bytes = RandomAnsiText(random, 24) + reinterpret_cast<const TvlUnit*>("ka");
    ExpectLengthStopsAtNul(bytes, [&](const TvlUnit* t, int n, TvlUnit* o, int size) { return ansi.ToTvlCode(t, n, o, size); });
    ExpectLengthStopsAtNul(bytes, [&](const TvlUnit* t, int n, TvlUnit* o, int size) { return phonetic.ToTvlCode(t, n, o, size); });
  }
}

}  // namespace
}  // namespace tvl::test
