// The Unicode writer's kernel: long runs written in parts that take turns,
// against the same writer in one loop and against the token loop: the
// units consumed and written and the output through its terminator, with
// nothing written at or past outSize, at every run length and output size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/lookup/ConvTable.h"
#include "engine/lookup/TextRun.h"
#include "engine/shell/ScriptConverters.h"
#include "engine/TvlCode.h"
#include "tests/built_scripts.h"
#include "tests/guarded_output.h"
#include "tests/random_text.h"

namespace tvl::test {
namespace {

using Code = std::basic_string<TvlUnit>;

template <const ScriptDefinition& kScript>
class PartsProbe : public ScriptUnicode {
 public:
  PartsProbe() : ScriptUnicode(kScript) { PrepareLookups(); }
  using ScriptUnicode::AddKindConv;
  using ScriptUnicode::PrepareLookups;
  using ScriptUnicode::Runs;
  using ScriptUnicode::WriteToken;
  using ScriptUnicode::WriteTokenByTables;
  static constexpr int kMaxWriteParts = 4;
};

// An output through its terminator, and whether nothing was written at or
// past outSize.
struct Output {
  int consumed = 0;
  int written = 0;
  std::u16string units;
  bool guardsIntact = false;
  bool operator==(const Output&) const = default;
};

void PrintTo(const Output& output, std::ostream* os) {
  *os << "consumed " << output.consumed << ", written " << output.written << ", guards " << output.guardsIntact
      << ", units";
  for (char16_t unit : output.units) *os << ' ' << std::hex << static_cast<unsigned>(unit) << std::dec;
}

template <class Write>
Output Guarded(int outSize, Write write) {
  GuardedOutput<char16_t> buffer(outSize);
  Output output;
  output.consumed = write(buffer.data(), output.written);
  output.units.assign(buffer.data(), buffer.data() + std::min(output.written + 1, outSize));
  output.guardsIntact = buffer.GuardsIntact();
  return output;
}

template <class Probe>
Output WriteRun(Probe& probe, int parts, const Code& code, int n, int outSize) {
  probe.Runs().SetParts(parts);
  return Guarded(outSize, [&](char16_t* out, int& written) {
    return probe.WriteRun(code.c_str(), n, out, outSize, written);
  });
}

template <class Probe>
Output TokenLoop(const Probe& probe, const Code& code, int n, int outSize) {
  return Guarded(outSize, [&](char16_t* out, int& written) {
    char16_t token[2 * kConvStringMax + 4];
    return ConvertTokenRun(code.c_str(), n, out, outSize, token,
                           [&](const TvlUnit* at, char16_t* t) { return probe.WriteToken(at, t); }, written);
  });
}

constexpr TvlUnit kConsonants[] = {kKa, kKha, kGa, kNga, kCa, kJa, kNya, kTta, kDda, kNna, kTa, kDha,
                                   kNa, kPa,  kBa, kMa,  kYa, kRa, kLa,  kLla, kVa,  kSha, kSsa, kSa, kHa};
constexpr TvlUnit kVowels[] = {kA, kAa, kI, kIi, kU, kUu, kVocalicR, kE, kEe, kAi, kO, kOo, kAu};

template <std::size_t N>
TvlUnit OneOf(Generator& random, const TvlUnit (&units)[N]) {
  return units[random.Index(N)];
}

// A word as the script's text has them: syllables of a consonant (now and
// then with its nukta) and its vowel or none, independent vowels, signs.
Code Word(Generator& random) {
  Code word;
  for (int syllables = random.Uniform(1, 5); syllables > 0; --syllables) {
    if (random.OneIn(6)) {
      word += OneOf(random, kVowels);
    } else {
      word += OneOf(random, kConsonants);
      if (random.OneIn(15)) word += kNukta;
      if (!random.OneIn(6)) word += OneOf(random, kVowels);
    }
    if (random.OneIn(10)) word += random.OneIn(2) ? kAnusvara : kVisarga;
  }
  return word;
}

// What comes between words: mostly a blank; line ends, dandas, digits,
// control runs and now and then any unit. Without blanks, none of them is.
Code Between(Generator& random, bool blanks) {
  const Code blank = blanks ? Code(1, kSpace) : Code();
  switch (random.Uniform(0, 19)) {
    case 0: return Code(1, '\n');
    case 1: return blank + Code(1, kDanda) + blank;
    case 2: return Code(2, kDanda) + Code(1, '\n');
    case 3: return Code(1, kDigitOne) + Code(1, kDigitNine) + blank;
    case 4: return Code(static_cast<std::size_t>(random.Uniform(1, 40)), '\t') + blank;
    case 5: return Code(1, static_cast<TvlUnit>(random.Uniform(1, 255))) + blank;
    default: return blanks ? blank : Code();
  }
}

Code Text(Generator& random, int length, bool blanks) {
  Code text;
  while (static_cast<int>(text.size()) < length) text += Word(random) + Between(random, blanks);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// An output of room for every token of the whole run, whatever it holds.
int FullOutSize(int n) { return 8 * n + 64; }

template <class Probe>
void ExpectPartsAsOnePart(Probe& probe, const Code& code, int n, int outSize) {
  const Output one = WriteRun(probe, 1, code, n, outSize);
  ASSERT_TRUE(one.guardsIntact) << "run of " << n << ", outSize " << outSize;
  for (int parts = 2; parts <= Probe::kMaxWriteParts; ++parts)
    ASSERT_EQ(WriteRun(probe, parts, code, n, outSize), one)
        << parts << " parts, run of " << n << ", outSize " << outSize;
}

template <class Probe>
class UnicodeWriterParts : public testing::Test {
 protected:
  static Probe& probe() {
    static Probe probe;
    return probe;
  }
};

using Probes = testing::Types<PartsProbe<kGranthaScript>, PartsProbe<kTuluScript>>;
TYPED_TEST_SUITE(UnicodeWriterParts, Probes);

// Every run length cuts the last part, and so every cut of the parts,
// somewhere else: in a word, right after a blank, before one.
TYPED_TEST(UnicodeWriterParts, WriteAsOnePartAtEveryRunLength) {
  Generator random(1215);
  for (int text = 0; text < 2; ++text) {
    const Code code = Text(random, 1400, true);
    for (int n = 0; n <= static_cast<int>(code.size()); ++n) {
      ExpectPartsAsOnePart(this->probe(), code, n, FullOutSize(n));
      ExpectPartsAsOnePart(this->probe(), code, n, random.Uniform(1, 3 * n + 64));
    }
  }
}

// Every output size, up to the one with room for all: the first part, a
// later one or what follows the parts is the first to meet the end. The
// runs end on a word that writes a unit or two, or on a blank, so that
// what the last part wrote past its end shows.
TYPED_TEST(UnicodeWriterParts, WriteAsOnePartAtEveryOutSize) {
  Generator random(1216);
  const Code endings[] = {{kSpace, kDigitOne}, {kSpace, kDanda}, {kSpace}, {kSpace, kKa, kAa}};
  for (int text = 0; text < 4; ++text) {
    const Code code = Text(random, 1300 + 400 * text, true) + endings[text];
    const int n = static_cast<int>(code.size());
    const int needed = WriteRun(this->probe(), 1, code, n, FullOutSize(n)).written;
    for (int outSize = 1; outSize <= needed + 4 * (2 * kConvStringMax + 4); ++outSize)
      ExpectPartsAsOnePart(this->probe(), code, n, outSize);
  }
}

// Long stretches without a blank, and runs with no blank at all: no part
// may begin anywhere but right after one.
TYPED_TEST(UnicodeWriterParts, RunsWithFewBlanksOrNoneWriteAsOnePart) {
  Generator random(1217);
  for (int text = 0; text < 6; ++text) {
    Code code;
    while (code.size() < 2400) {
      code += Text(random, random.Uniform(1, 900), text % 2 == 0);
      code += Code(1, kSpace);
    }
    const int n = static_cast<int>(code.size());
    for (int outSize : {FullOutSize(n), n + 2 * kConvStringMax + 5, 2 * n, random.Uniform(1, 3 * n)})
      ExpectPartsAsOnePart(this->probe(), code, n, outSize);
    for (int cut = 0; cut < 60; ++cut) {
      const int length = random.Uniform(0, n);
      ExpectPartsAsOnePart(this->probe(), code, length, FullOutSize(length));
    }
  }
}

// Runs longer than the stretch written in parts at a time: each stretch
// goes on from where the one before ended, whichever stretch or part
// meets the end of the output or of the run.
TYPED_TEST(UnicodeWriterParts, RunsOfManyStretchesWriteAsOnePart) {
  Generator random(1219);
  const Code code = Text(random, 150000, true);
  const int whole = static_cast<int>(code.size());
  const int needed = WriteRun(this->probe(), 1, code, whole, FullOutSize(whole)).written;
  ExpectPartsAsOnePart(this->probe(), code, whole, FullOutSize(whole));
  EXPECT_GT(this->probe().Runs().JoinedParts(), 0) << "no part was joined";
  for (int k = 0; k < 12; ++k) {
    const int n = random.Uniform(whole / 2, whole);
    ExpectPartsAsOnePart(this->probe(), code, n, FullOutSize(n));
    ExpectPartsAsOnePart(this->probe(), code, whole, random.Uniform(needed / 4, needed + 64));
  }
}

// A table may hold a key with a blank inside, one token across the blank:
// the parts still write what one part writes (no cut is then made, and a
// part after a token that went past its cut is never joined).
TEST(UnicodeWriterPartsTables, AKeyAcrossABlankWritesAsOnePart) {
  PartsProbe<kGranthaScript> probe;
  const TvlUnit key[] = {kDanda, kSpace, kKa, 0};
  probe.AddKindConv(TVL_TABLE_OTHER, key, u"\u0964\u00A0\u0915", CONV_FORWARD_ONLY);
  probe.PrepareLookups();
  Generator random(1220);
  Code code;
  while (code.size() < 3000) code += Word(random) + (random.OneIn(3) ? key : Code(1, kSpace));
  const int n = static_cast<int>(code.size());
  for (int length = n - 40; length <= n; ++length) ExpectPartsAsOnePart(probe, code, length, FullOutSize(length));
}

// Keys of three units that begin with a pair the writer would otherwise
// keep (the danda before a consonant, a consonant before a vowel): the
// pair's token then depends on the unit after it, and the tables write it.
TEST(UnicodeWriterPartsTables, KeysLongerThanAPairWriteAsTheTablesWrite) {
  PartsProbe<kGranthaScript> probe;
  const TvlUnit dandaKey[] = {kDanda, kKa, kKha, 0};
  const TvlUnit consonantKey[] = {kGa, kAa, kGa, 0};
  probe.AddKindConv(TVL_TABLE_OTHER, dandaKey, u"\u0964\u0915", CONV_FORWARD_ONLY);
  probe.AddKindConv(TVL_TABLE_CONSONANT, consonantKey, u"\u0917", CONV_FORWARD_ONLY);
  probe.PrepareLookups();
  for (const Code& code : {Code{kDanda, kKa, kKha}, Code{kDanda, kKa, kAa}, Code{kGa, kAa, kGa},
                           Code{kGa, kAa, kKa}, Code{kDanda, kKa}, Code{kGa, kAa}}) {
    char16_t kept[2 * kConvStringMax + 4];
    char16_t tables[2 * kConvStringMax + 4];
    const TokenStep a = probe.WriteToken(code.c_str(), kept);
    const TokenStep b = probe.WriteTokenByTables(code.c_str(), tables);
    EXPECT_EQ(a.consumed, b.consumed) << testing::PrintToString(code);
    EXPECT_EQ(std::u16string(kept, static_cast<std::size_t>(a.length) + 1),
              std::u16string(tables, static_cast<std::size_t>(b.length) + 1))
        << testing::PrintToString(code);
  }
}

// A run cut right after a consonant and its vowel sign, by its length or
// by the end of the output, or with one token more (a line end writes but
// two units in place), ends on a token of two units whose kept copy writes
// four: the writer writes what the token loop writes, and nothing at or
// past outSize, in one part and in several. The output sizes around the
// token's end: where the terminator just fits, and where the next token no
// longer fits in place.
TYPED_TEST(UnicodeWriterParts, RunsCutAfterAConsonantAndItsSignWriteWhatTheTokenLoopWrites) {
  Generator random(1218);
  auto& probe = this->probe();
  Code lines = Text(random, 1600, true);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == kSpace && i % 3 == 0) lines[i] = '\n';
  const auto isConsonant = [](TvlUnit unit) { return std::ranges::count(kConsonants, unit) != 0; };
  constexpr int kTokenCapacity = 2 * kConvStringMax + 4;
  for (const Code& code : {Text(random, 1600, true), lines}) {
    const int whole = static_cast<int>(code.size());
    int cuts = 0;
    for (int n = 2; n < whole; ++n) {
      if (!isConsonant(code[n - 2]) || code[n - 1] < kAa || code[n - 1] > kAu) continue;
      ++cuts;
      const int tokenEnd = TokenLoop(probe, code, n, FullOutSize(n)).written;
      std::vector<int> outSizes = {FullOutSize(whole)};
      for (int more = 1; more <= 6; ++more) outSizes.push_back(tokenEnd + more);
      for (int more = -4; more <= 6; ++more) outSizes.push_back(tokenEnd + kTokenCapacity + more);
      for (int length : {n, n + 1, whole})
        for (int outSize : outSizes) {
          const Output tokens = TokenLoop(probe, code, length, outSize);
          for (int parts : {1, PartsProbe<kGranthaScript>::kMaxWriteParts})
            ASSERT_EQ(WriteRun(probe, parts, code, length, outSize), tokens)
                << parts << " parts, run of " << length << " cut at " << n << ", outSize " << outSize;
        }
    }
    EXPECT_GT(cuts, 100);
  }
}

}  // namespace
}  // namespace tvl::test
