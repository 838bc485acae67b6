// The Latin readers' kernel: a long run read in parts cut after blanks,
// several parts' tokens at once, against the same readers reading it in
// one loop: the units consumed and written and the output through its
// terminator, with nothing written at or past outSize, at every output
// size and every run length, for texts long enough to be cut and for
// texts that cannot be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/formats/TvlCode_iso15919.h"
#include "engine/formats/TvlCode_iso15919_ANSI.h"
#include "engine/formats/TvlPhonetic.h"
#include "tests/guarded_output.h"
#include "tests/random_text.h"

namespace tvl::test {
namespace {

// Parts shorter than the readers' own, so that short texts are cut too.
constexpr int kFewestPartUnits = 64;

// A reader whose parts read at once can be chosen.
template <class Reader>
class PartsProbe : public Reader {
 public:
  using Unit = TvlUnit;
  void ReadInParts(int parts) { this->m_runs.SetParts(parts, kFewestPartUnits); }
  int JoinedParts() const { return this->m_runs.JoinedParts(); }
  int Run(const Unit* text, int n, TvlUnit* out, int outSize, int& written) {
    return this->ReadRun(text, n, out, outSize, written);
  }
};

template <class Encoding>
class PartsProbe<Iso15919Converter<Encoding>> : public Iso15919Converter<Encoding> {
 public:
  using Unit = typename Encoding::Unit;
  PartsProbe() { this->InitTable(); }
  void ReadInParts(int parts) { this->m_runs.SetParts(parts, kFewestPartUnits); }
  int JoinedParts() const { return this->m_runs.JoinedParts(); }
  int Run(const Unit* text, int n, TvlUnit* out, int outSize, int& written) {
    return this->ReadRun(text, n, out, outSize, written);
  }
};

struct Outcome {
  int consumed;
  int written;
  std::vector<TvlUnit> text;  // through the terminator
  bool operator==(const Outcome&) const = default;
};

template <class Probe>
Outcome RunIn(Probe& probe, int parts, const std::basic_string<typename Probe::Unit>& text, int n, int outSize) {
  GuardedOutput<TvlUnit> output(outSize);
  Outcome outcome{-1, -1, {}};
  probe.ReadInParts(parts);
  outcome.consumed = probe.Run(text.c_str(), n, output.data(), outSize, outcome.written);
  EXPECT_TRUE(output.GuardsIntact()) << parts << " parts, n " << n << ", outSize " << outSize;
  outcome.text.assign(output.data(), output.data() + std::min(outcome.written + 1, outSize));
  return outcome;
}

constexpr int kMostParts = PairReadKernel<TokenStep (*)(const TvlUnit*, TvlUnit*)>::kMostParts;

// For 2, 3 and 4 parts at once: the same as in one loop.
template <class Probe>
void ExpectSameInParts(Probe& probe, const std::basic_string<typename Probe::Unit>& text, int n, int outSize) {
  const Outcome oneByOne = RunIn(probe, 1, text, n, outSize);
  ASSERT_FALSE(testing::Test::HasFailure());
  for (int parts = 2; parts <= kMostParts; ++parts) {
    const Outcome inParts = RunIn(probe, parts, text, n, outSize);
    ASSERT_EQ(inParts.consumed, oneByOne.consumed) << parts << " parts, n " << n << ", outSize " << outSize;
    ASSERT_EQ(inParts.written, oneByOne.written) << parts << " parts, n " << n << ", outSize " << outSize;
    ASSERT_TRUE(inParts.text == oneByOne.text) << parts << " parts, n " << n << ", outSize " << outSize;
  }
}

// Every output size up to room for all, every run length with room, and
// for a longer text, sizes now and then.
template <class Probe>
void ExpectSameEverywhere(Probe& probe, const std::basic_string<typename Probe::Unit>& text, int sizeStep = 1) {
  const int size = static_cast<int>(text.size());
  const int full = 4 * size + 64;
  for (int outSize = 1; outSize <= full; outSize += sizeStep) {
    ExpectSameInParts(probe, text, size, outSize);
    if (testing::Test::HasFatalFailure()) return;
  }
  for (int n = 0; n <= size; n += sizeStep) {
    ExpectSameInParts(probe, text, n, full);
    if (testing::Test::HasFatalFailure()) return;
  }
}

using Bytes = std::basic_string<TvlUnit>;

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Words of pieces with a blank or two after each, so that parts can be
// cut; now and then a piece read from the tables only (a run of control
// units, a quote) or one that reads as nothing.
template <class Piece>
Bytes Words(Generator& random, int length, Piece piece) {
  std::string text;
  while (static_cast<int>(text.size()) < length) {
    for (int k = random.Uniform(1, 6); k > 0; --k) text += piece();
    text += random.OneIn(8) ? "  " : " ";
  }
  return AsBytes(text);
}

std::string PhoneticPiece(Generator& random) {
  if (random.OneIn(40)) return std::string(1, static_cast<char>(random.Uniform(1, 255)));
  return kPhoneticPieces[random.Index(kPhoneticPieces.size())];
}

// Bytes of the 8-bit ISO encoding: its letters' range, its ASCII letters,
// the colon, the quote before a letter and elsewhere, a control run.
std::string AnsiPiece(Generator& random) {
  static const std::vector<std::string> common = {"a", "i", "u", "k", "h", "t", "d", "c", "s", "r", "l", "m",
                                                  "n", "e", ":", "'", "R", "-", "\n", "\r\n", "'a", "aa"};
  const int kind = random.Uniform(0, 5);
  if (kind == 0) return std::string(1, static_cast<char>(random.Uniform(1, 255)));
  if (kind == 1) return std::string(1, static_cast<char>(random.Uniform(160, 255)));
  return common[random.Index(common.size())];
}

// UTF-16 ISO text: letters with and without diacritics, capitals, marks,
// both quotes, controls and units of no row.
std::u16string WidePiece(Generator& random) {
  static const std::vector<std::u16string> pieces = {
      u"a", u"i", u"u", u"k", u"h", u"t", u"d", u"c", u"s", u"r", u"m", u"n", u"K", u"H", u":", u"'",
      u"\u2019", u"\u2019a", u"-", u"\n", u"\r\n", u"\u0101", u"\u0100", u"\u1E6D", u"\u1E0D", u"\u1E47",
      u"\u015B", u"\u1E63", u"\u1E41", u"\u1E25", u"\u0323", u"\u0304", u"\u212A", u"\u0915", u"\uFFFF"};
  return pieces[random.Index(pieces.size())];
}

std::u16string WideWords(Generator& random, int length) {
  std::u16string text;
  while (static_cast<int>(text.size()) < length) {
    for (int k = random.Uniform(1, 6); k > 0; --k) text += WidePiece(random);
    text += random.OneIn(8) ? u"  " : u" ";
  }
  return text;
}

// Each reader on words of its own notation.
TEST(PairReadParts, WordsReadInPartsAsInOneLoop) {
  PartsProbe<TvlPhonetic> phonetic;
  PartsProbe<TvlCode_iso15919_ANSI> ansi;
  PartsProbe<TvlCode_iso15919> utf16;
  Generator random(3101);
  for (int i = 0; i < 3; ++i) {
    ExpectSameEverywhere(phonetic, Words(random, 1200, [&] { return PhoneticPiece(random); }));
    ExpectSameEverywhere(ansi, Words(random, 1200, [&] { return AnsiPiece(random); }));
    ExpectSameEverywhere(utf16, WideWords(random, 1200));
    if (HasFatalFailure()) return;
  }
}

// Where the tokens are alike for long: a blank before each unit that a
// pair may read together with the blank, a part of units read as nothing,
// a part of control runs read from the tables, and no blank at all, where
// the run is read in one loop.
TEST(PairReadParts, UnusualStretchesReadInPartsAsInOneLoop) {
  PartsProbe<TvlPhonetic> phonetic;
  PartsProbe<TvlCode_iso15919_ANSI> ansi;
  Generator random(3104);
  std::vector<Bytes> texts;
  for (int unit = 1; unit < 256; unit += 7) {
    Bytes text;
    while (text.size() < 900) text += {TvlUnit{' '}, static_cast<TvlUnit>(unit), TvlUnit{'k'}, TvlUnit{'a'}};
    texts.push_back(text);
  }
  texts.push_back(AsBytes(std::string(300, 'm') + " " + std::string(300, '\x7f') + " " + std::string(400, 'q') + " ka"));
  texts.push_back(AsBytes("ka " + std::string(400, '\t') + " " + std::string(200, '\n') + " ga " + std::string(300, 'a')));
  texts.push_back(Words(random, 1000, [&] { return PhoneticPiece(random); }));
  std::erase(texts.back(), TvlUnit{' '});
  texts.push_back(AsBytes(std::string(1000, ' ')));
  for (const Bytes& text : texts) {
    ExpectSameEverywhere(phonetic, text, 3);
    ExpectSameEverywhere(ansi, text, 3);
    if (HasFatalFailure()) return;
  }
}

// Words with room for all are read in parts, every later part joined:
// else the comparisons above would pass on the one loop alone.
TEST(PairReadParts, WordsWithRoomJoinEveryPart) {
  PartsProbe<TvlPhonetic> phonetic;
  PartsProbe<TvlCode_iso15919_ANSI> ansi;
  PartsProbe<TvlCode_iso15919> utf16;
  Generator random(3106);
  const auto expectAllJoined = [](auto& probe, const auto& text) {
    for (int parts = 2; parts <= kMostParts; ++parts) {
      const int size = static_cast<int>(text.size());
      RunIn(probe, parts, text, size, 4 * size + 64);
      EXPECT_GE(probe.JoinedParts(), (parts - 1) * (size / PartsRunner<TvlUnit>::kWindowUnits)) << parts << " parts";
      EXPECT_GE(probe.JoinedParts(), parts - 1) << parts << " parts";
    }
  };
  for (int i = 0; i < 5; ++i) {
    const int length = i == 0 ? 40000 : random.Uniform(400, 3000);
    expectAllJoined(phonetic, Words(random, length, [&] { return PhoneticPiece(random); }));
    expectAllJoined(ansi, Words(random, length, [&] { return AnsiPiece(random); }));
    expectAllJoined(utf16, WideWords(random, length));
  }
}

// A run of several blocks, each read in parts.
TEST(PairReadParts, LongRunsReadInPartsAsInOneLoop) {
  PartsProbe<TvlPhonetic> phonetic;
  PartsProbe<TvlCode_iso15919_ANSI> ansi;
  PartsProbe<TvlCode_iso15919> utf16;
  Generator random(3105);
  const Bytes phoneticText = Words(random, 70000, [&] { return PhoneticPiece(random); });
  const Bytes ansiText = Words(random, 70000, [&] { return AnsiPiece(random); });
  const std::u16string wideText = WideWords(random, 70000);
  for (int k = 0; k < 40; ++k) {
    ExpectSameInParts(phonetic, phoneticText, random.Uniform(0, 70000), 300000);
    ExpectSameInParts(phonetic, phoneticText, 70000, random.Uniform(1, 300000));
    ExpectSameInParts(ansi, ansiText, random.Uniform(0, 70000), 300000);
    ExpectSameInParts(ansi, ansiText, 70000, random.Uniform(1, 300000));
    ExpectSameInParts(utf16, wideText, random.Uniform(0, 70000), 300000);
    ExpectSameInParts(utf16, wideText, 70000, random.Uniform(1, 300000));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace tvl::test
