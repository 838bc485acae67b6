// The Latin readers reading a long run in parts cut after blanks, several
// parts' tokens at once, against the same readers reading it token by
// token: the units consumed and written and the whole output buffer, what
// lies past the terminator included, at every output size and every run
// length, for texts long enough to be cut and for texts that cannot be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formats/TvlCode_iso15919.h"
#include "engine/formats/TvlCode_iso15919_ANSI.h"
#include "engine/formats/TvlPhonetic.h"
#include "tests/random_text.h"

namespace tvl::test {
namespace {

// A reader whose parts read at once can be chosen.
template <class Reader>
class PartsProbe : public Reader {
 public:
  using Unit = TvlUnit;
  void ReadInParts(int parts) { this->m_pairReads.SetPartsAtOnce(parts); }
  PairReads::PartsRead LastPartsRead() const { return this->m_pairReads.LastPartsRead(); }
  int Run(const Unit* text, int n, TvlUnit* out, int outSize, int& written) {
    return this->ReadRun(text, n, out, outSize, written);
  }
};

template <class Encoding>
class PartsProbe<Iso15919Converter<Encoding>> : public Iso15919Converter<Encoding> {
 public:
  using Unit = typename Encoding::Unit;
  PartsProbe() { this->InitTable(); }
  void ReadInParts(int parts) { this->m_pairReads.SetPartsAtOnce(parts); }
  PairReads::PartsRead LastPartsRead() const { return this->m_pairReads.LastPartsRead(); }
  int Run(const Unit* text, int n, TvlUnit* out, int outSize, int& written) {
    return this->ReadRun(text, n, out, outSize, written);
  }
};

struct Outcome {
  int consumed;
  int written;
  std::vector<TvlUnit> buffer;  // outSize units and a guard after them
  bool operator==(const Outcome&) const = default;
};

// The buffer starts with units that no reader writes in this order, so
// that a unit left or written wrongly past the output shows.
template <class Probe>
Outcome RunIn(Probe& probe, int parts, const std::basic_string<typename Probe::Unit>& text, int n, int outSize) {
  Outcome outcome{-1, -1, std::vector<TvlUnit>(static_cast<std::size_t>(outSize) + 1)};
  for (std::size_t i = 0; i < outcome.buffer.size(); ++i) outcome.buffer[i] = static_cast<TvlUnit>(i * 37 + 11);
  probe.ReadInParts(parts);
  outcome.consumed = probe.Run(text.c_str(), n, outcome.buffer.data(), outSize, outcome.written);
  return outcome;
}

// For 2, 3 and 4 parts at once: the same as token by token.
template <class Probe>
void ExpectSameInParts(Probe& probe, const std::basic_string<typename Probe::Unit>& text, int n, int outSize) {
  const Outcome oneByOne = RunIn(probe, 1, text, n, outSize);
  ASSERT_EQ(oneByOne.buffer.back(), static_cast<TvlUnit>(outSize * 37 + 11)) << "guard, outSize " << outSize;
  for (int parts = 2; parts <= PairReads::kMostParts; ++parts) {
    const Outcome inParts = RunIn(probe, parts, text, n, outSize);
    ASSERT_EQ(inParts.consumed, oneByOne.consumed) << parts << " parts, n " << n << ", outSize " << outSize;
    ASSERT_EQ(inParts.written, oneByOne.written) << parts << " parts, n " << n << ", outSize " << outSize;
    ASSERT_TRUE(inParts.buffer == oneByOne.buffer) << parts << " parts, n " << n << ", outSize " << outSize;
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
TEST(PairReadParts, WordsReadInPartsAsTokenByToken) {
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

// Where the tokens are alike for a long stretch: a blank before each unit
// that a pair may read together with the blank, a part of units read as
// nothing, a part of control runs read from the tables, and no blank at
// all, where the run is read as one part.
TEST(PairReadParts, UnusualStretchesReadInPartsAsTokenByToken) {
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

// Words with room for all are read in parts, every cut beginning a token:
// else the comparisons above would pass on the token-by-token path alone.
TEST(PairReadParts, WordsWithRoomKeepEveryPartCut) {
  PartsProbe<TvlPhonetic> phonetic;
  PartsProbe<TvlCode_iso15919_ANSI> ansi;
  PartsProbe<TvlCode_iso15919> utf16;
  Generator random(3106);
  const auto expectAllKept = [](auto& probe, const auto& text) {
    for (int parts = 2; parts <= PairReads::kMostParts; ++parts) {
      const int size = static_cast<int>(text.size());
      RunIn(probe, parts, text, size, 4 * size + 64);
      const PairReads::PartsRead read = probe.LastPartsRead();
      EXPECT_GE(read.cut, (parts - 1) * (size / (16 * 1024) + 1)) << parts << " parts";
      EXPECT_EQ(read.kept, read.cut) << parts << " parts";
    }
  };
  for (int i = 0; i < 5; ++i) {
    const int length = i == 0 ? 40000 : random.Uniform(400, 3000);
    expectAllKept(phonetic, Words(random, length, [&] { return PhoneticPiece(random); }));
    expectAllKept(ansi, Words(random, length, [&] { return AnsiPiece(random); }));
    expectAllKept(utf16, WideWords(random, length));
  }
}

// A run of several blocks, each read in parts.
TEST(PairReadParts, LongRunsReadInPartsAsTokenByToken) {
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
