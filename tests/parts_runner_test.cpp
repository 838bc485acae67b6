// The driver that reads or writes a long run in parts, on a toy notation
// whose token loop is a few lines: the run in parts and then the token
// loop against the token loop alone, at every run length and output size,
// through the terminator, with nothing written at or past outSize.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/lookup/TextRun.h"
#include "engine/runs/PartsRunner.h"
#include "tests/random_text.h"

namespace tvl::test {
namespace {

using Units = std::basic_string<TvlUnit>;

// The toy notation: a small letter is its capital, "ab" is one token "X";
// a digit d is d stars, and "=" takes the unit after the next one with it
// (so that a token may cross a blank). "~" is held and written before the
// next token other than a blank (so that a reader may carry something past
// a blank). A blank is itself; any other unit is skipped.
class ToyReader {
 public:
  TokenStep Token(const TvlUnit* at, TvlUnit* out) {
    if (at[0] == '~') {
      m_held = true;
      out[0] = 0;
      return {1, 0};
    }
    if (!m_held || at[0] == ' ') return Bare(at, out);
    out[0] = '~';
    m_held = false;
    const TokenStep step = Bare(at, out + 1);
    return {step.consumed, step.length + 1};
  }
  bool Clean() const { return !m_held; }
  void Restart() { m_held = false; }

 private:
  static TokenStep Bare(const TvlUnit* at, TvlUnit* out) {
    const TvlUnit unit = at[0];
    if (unit == 'a' && at[1] == 'b') return Write(out, {'X'}, 2);
    if (unit >= 'a' && unit <= 'z') return Write(out, {static_cast<TvlUnit>(unit - 'a' + 'A')}, 1);
    if (unit >= '1' && unit <= '9') return Write(out, Units(unit - '0', '*'), 1);
    if (unit == '=' && at[1] != 0 && at[2] != 0) return Write(out, {'=', at[2]}, 3);
    if (unit == ' ') return Write(out, {' '}, 1);
    return Write(out, {}, 1);
  }
  static TokenStep Write(TvlUnit* out, const Units& units, int consumed) {
    std::copy(units.begin(), units.end(), out);
    out[units.size()] = 0;
    return {consumed, static_cast<int>(units.size())};
  }
  bool m_held = false;
};

// Its kernel: the small letters and "ab" are kept, each copied as a block
// of two units; it stops at anything else.
class ToyKernel {
 public:
  using In = TvlUnit;
  using Out = TvlUnit;
  static constexpr int kMostParts = 6;
  static constexpr int kMostConsumed = 2;
  static constexpr int kMostWritten = 2;

  explicit ToyKernel(ToyReader& reader) : m_reader(reader) {}
  static int TokenRoom() { return kTokenRoom; }
  static bool CutsAfterBlanks() { return true; }
  template <int K>
  int Advance(RunPart<TvlUnit, TvlUnit>* const* parts, std::ptrdiff_t& turns) {
    for (; turns > 0; --turns) {
      for (int k = 0; k < K; ++k) {
        RunPart<TvlUnit, TvlUnit>& part = *parts[k];
        const TvlUnit unit = part.at[0];
        if (unit < 'a' || unit > 'z') return k;
        const bool pair = unit == 'a' && part.at[1] == 'b';
        part.out[0] = pair ? 'X' : static_cast<TvlUnit>(unit - 'a' + 'A');
        part.out[1] = '?';  // the rest of the block, past the token
        part.out += 1;
        part.at += pair ? 2 : 1;
      }
    }
    return -1;
  }
  TokenStep Token(const TvlUnit* at, TvlUnit* out) { return m_reader.Token(at, out); }
  bool Clean() const { return m_reader.Clean(); }
  void Restart() { m_reader.Restart(); }

  static constexpr int kTokenRoom = 16;

 private:
  ToyReader& m_reader;
};

struct Outcome {
  int consumed;
  int written;
  Units text;  // through the terminator
  bool guardIntact;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* os) {
  *os << "consumed " << outcome.consumed << ", written " << outcome.written << ", guard "
      << outcome.guardIntact << ", \"" << std::string(outcome.text.begin(), outcome.text.end()) << '"';
}

constexpr TvlUnit kGuard = 0xEE;
constexpr int kGuardUnits = 16;

// The run through the driver (parts 0: the token loop alone), then the
// token loop to its end.
Outcome Convert(PartsRunner<TvlUnit>& runner, int parts, int fewest, const Units& text, int n, int outSize) {
  std::vector<TvlUnit> buffer(static_cast<std::size_t>(outSize) + kGuardUnits, kGuard);
  ToyReader reader;
  ToyKernel kernel(reader);
  TvlUnit* out = buffer.data();
  int consumed = 0;
  int written = 0;
  out[0] = 0;
  if (parts > 0) {
    runner.SetParts(parts, fewest);
    runner.Run(kernel, text.c_str(), n, out, outSize, consumed, written);
  }
  TvlUnit token[ToyKernel::kTokenRoom];
  ContinueTokenRun(text.c_str(), n, consumed, out, outSize, written, token,
                   [&](const TvlUnit* at, TvlUnit* t) { return reader.Token(at, t); }, [](int) { return false; });
  const bool guardIntact =
      std::all_of(buffer.begin() + outSize, buffer.end(), [](TvlUnit unit) { return unit == kGuard; });
  return {consumed, written, Units(out, out + std::min(written + 1, outSize)), guardIntact};
}

// Words of the toy notation: letters (most of them kept), now and then a
// digit, a "=", a "~" before a blank or a letter, several blanks, a stretch
// without a blank.
Units ToyText(Generator& random, int length) {
  Units text;
  while (static_cast<int>(text.size()) < length) {
    switch (random.Uniform(0, 30)) {
      case 0: text += static_cast<TvlUnit>(random.Uniform('1', '9')); break;
      case 1: text += '='; break;
      case 2: text += '~'; break;
      case 3: text += Units(static_cast<std::size_t>(random.Uniform(2, 4)), ' '); break;
      case 4: text += static_cast<TvlUnit>(random.Uniform(1, 255)); break;
      case 5:
        if (random.OneIn(8)) text += Units(static_cast<std::size_t>(random.Uniform(300, 900)), 'q');
        break;
      default:
        for (int k = random.Uniform(1, 8); k > 0; --k) text += random.OneIn(4) ? Units{'a', 'b'} : Units(1, static_cast<TvlUnit>(random.Uniform('a', 'z')));
        text += ' ';
        break;
    }
  }
  text.resize(static_cast<std::size_t>(length));
  std::replace(text.begin(), text.end(), TvlUnit{0}, TvlUnit{' '});
  return text;
}

void ExpectAsTokenLoop(PartsRunner<TvlUnit>& runner, int parts, int fewest, const Units& text, int n, int outSize) {
  const Outcome tokens = Convert(runner, 0, fewest, text, n, outSize);
  ASSERT_TRUE(tokens.guardIntact);
  ASSERT_EQ(Convert(runner, parts, fewest, text, n, outSize), tokens)
      << parts << " parts of at least " << fewest << ", run of " << n << ", outSize " << outSize;
}

// Every run length and output size, in one loop and in every number of parts.
TEST(PartsRunner, EveryRunLengthAndOutSizeAsTheTokenLoop) {
  Generator random(5101);
  PartsRunner<TvlUnit> runner;
  for (int i = 0; i < 3; ++i) {
    const Units text = ToyText(random, 1500);
    const int size = static_cast<int>(text.size());
    for (int parts = 1; parts <= PartsRunner<TvlUnit>::kMostParts; ++parts) {
      for (int n = 0; n <= size; n += 1 + (n > 200) * 6) {
        ExpectAsTokenLoop(runner, parts, 16, text, n, 12 * n + 64);
        if (HasFatalFailure()) return;
      }
      for (int outSize = 1; outSize <= 2 * size; outSize += 1 + (outSize > 100) * 4) {
        ExpectAsTokenLoop(runner, parts, 16, text, size, outSize);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Runs of several windows, with parts as long as they are by default.
TEST(PartsRunner, LongRunsAsTheTokenLoop) {
  Generator random(5102);
  PartsRunner<TvlUnit> runner;
  const Units text = ToyText(random, 4 * PartsRunner<TvlUnit>::kWindowUnits + 999);
  const int size = static_cast<int>(text.size());
  for (int k = 0; k < 10; ++k) {
    const int parts = random.Uniform(2, PartsRunner<TvlUnit>::kMostParts);
    ExpectAsTokenLoop(runner, parts, PartsRunner<TvlUnit>::kFewestPartUnits, text, random.Uniform(size / 2, size), 12 * size);
    ExpectAsTokenLoop(runner, parts, PartsRunner<TvlUnit>::kFewestPartUnits, text, size, random.Uniform(size / 2, 3 * size));
    if (HasFatalFailure()) return;
  }
}

// Words of kept letters with room for all: every later part is joined,
// else the comparisons above would pass on the one loop alone.
TEST(PartsRunner, PartsOfPlainWordsAllJoin) {
  Generator random(5103);
  PartsRunner<TvlUnit> runner;
  Units text;
  while (text.size() < 3 * PartsRunner<TvlUnit>::kWindowUnits) {
    for (int k = random.Uniform(1, 8); k > 0; --k) text += static_cast<TvlUnit>(random.Uniform('a', 'z'));
    text += ' ';
  }
  const int size = static_cast<int>(text.size());
  for (int parts = 2; parts <= PartsRunner<TvlUnit>::kMostParts; ++parts) {
    ExpectAsTokenLoop(runner, parts, PartsRunner<TvlUnit>::kFewestPartUnits, text, size, 2 * size);
    EXPECT_EQ(runner.JoinedParts(), (parts - 1) * (size / PartsRunner<TvlUnit>::kWindowUnits)) << parts;
  }
}

// A part whose reader carries something past its cut, or whose token
// crosses it, is not joined: the one loop goes on from where the part
// before ended.
TEST(PartsRunner, PartsAfterACarryOrACrossingTokenAreNotJoined) {
  PartsRunner<TvlUnit> runner;
  for (const Units& stop : {Units{'~', ' '}, Units{'=', ' ', 'x'}}) {
    Units text;
    while (text.size() < 2000) text += Units{'k', 'a', ' '};
    text += stop;
    while (text.size() < 4000) text += Units{'k', 'a', ' '};
    const int size = static_cast<int>(text.size());
    ExpectAsTokenLoop(runner, 2, 64, text, size, 2 * size);
    // The cut after a blank nearest the middle falls in the stop, or not:
    // either way the output is the token loop's.
    for (int n = 1900; n < 2100; ++n) ExpectAsTokenLoop(runner, 2, 64, text, 2 * n, 2 * size);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace tvl::test
