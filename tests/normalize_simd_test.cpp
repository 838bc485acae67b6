// The normalisation's block loops: the fastest loop this machine has and
// the portable one, against folds written out here from the scripts' fold
// rows, at every place against the blocks and at every output size.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/TvlCode.h"
#include "engine/formats/Normalize.h"
#include "engine/shell/ScriptConverters.h"
#include "tests/built_scripts.h"
#include "tests/guarded_output.h"

namespace tvl {
namespace {

using Units = std::basic_string<TvlUnit>;

TvlCode_Normalize TableOf(const ScriptDefinition& script) {
  TvlCode_Normalize table;
  FillScriptNormalize(script, table);
  return table;
}

const TvlCode_Normalize& Grantha() {
  static const TvlCode_Normalize table = TableOf(kGranthaScript);
  return table;
}
const TvlCode_Normalize& Tulu() {
  static const TvlCode_Normalize table = TableOf(kTuluScript);
  return table;
}

// What a unit folds to, as the rows say it; -1 drops it. va before the
// nukta gives va, which is the nukta dropped.
int RowFold(TvlUnit unit, bool tulu) {
  switch (unit) {
    case kAe: return kA;
    case kAae: return kAa;
    case kCandraE: return kEe;
    case kCandraO: return kOo;
    case kE: return kEe;
    case kO: return kOo;
    case kNukta: return -1;
    case kFurtherNasal: return kAnusvara;
    case kSecondFurtherNasal: return -1;
    case kNnna: return tulu ? kNa : kNnna;
    default: return unit;
  }
}

struct Result {
  int consumed = 0;
  int written = 0;
  Units text;
  bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Result& r) {
  os << "consumed " << r.consumed << ", written " << r.written << ", units";
  for (TvlUnit unit : r.text) os << ' ' << int(unit);
  return os;
}

// The rows applied a piece at a time, stopping before the first piece
// that does not fit with the NUL.
Result Expected(const Units& text, int outSize, bool tulu) {
  Result r;
  const int n = static_cast<int>(text.size());
  while (r.consumed < n) {
    const TvlUnit unit = text[r.consumed];
    const bool vaNukta = unit == kVa && r.consumed + 1 < n && text[r.consumed + 1] == kNukta;
    const int fold = RowFold(unit, tulu);
    const int pieceLen = fold < 0 ? 0 : 1;
    if (r.written + pieceLen + 1 > outSize) break;
    if (pieceLen) r.text += static_cast<TvlUnit>(fold);
    r.written += pieceLen;
    r.consumed += vaNukta ? 2 : 1;
  }
  return r;
}

Result Folded(const TvlCode_Normalize& table, const Units& text, int outSize, FoldLoop loop) {
  test::GuardedOutput<TvlUnit> out(outSize);
  Result r;
  r.consumed = NormalizeRun(table, text.c_str(), static_cast<int>(text.size()), out.data(), outSize,
                            r.written, loop);
  EXPECT_TRUE(out.GuardsIntact()) << "written outside the output of " << outSize << " units";
  r.text.assign(out.data(), out.data() + r.written);
  EXPECT_EQ(out.data()[r.written], 0) << "no NUL after the output";
  return r;
}

// A loop this machine cannot run gives way to the portable one.
constexpr FoldLoop kLoops[] = {FoldLoop::kFastest, FoldLoop::kPortable, FoldLoop::kAvx2,
                               FoldLoop::kAvx512Vbmi};
const char* NameOf(FoldLoop loop) {
  switch (loop) {
    case FoldLoop::kFastest: return "fastest";
    case FoldLoop::kPortable: return "portable";
    case FoldLoop::kAvx2: return "AVX2";
    case FoldLoop::kAvx512Vbmi: return "AVX-512 VBMI";
  }
  return "?";
}

struct FoldCase {
  Units in;
  Units out;
  bool tulu = false;
};

const FoldCase kFoldCases[] = {
    {{kAe}, {kA}},
    {{kAae}, {kAa}},
    {{kCandraE}, {kEe}},
    {{kCandraO}, {kOo}},
    {{kE}, {kEe}},
    {{kO}, {kOo}},
    {{kVa, kNukta}, {kVa}},
    {{kKa, kNukta}, {kKa}},
    {{kNukta}, {}},
    {{kNukta, kNukta, kNukta}, {}},
    {{kFurtherNasal}, {kAnusvara}},
    {{kSecondFurtherNasal}, {}},
    {{kFurtherNasal, kSecondFurtherNasal}, {kAnusvara}},
    {{kVa, kA, kVa}, {kVa, kA, kVa}},  // va before anything but the nukta stays
    {{kVa, kVa, kNukta, kVa}, {kVa, kVa, kVa}},
    {{kNnna}, {kNnna}},
    {{kNnna, kE}, {kNa, kEe}, true},
};

// Filler the loops take whole: va (which begins a longer key) before
// plain units, so a case may follow a va at a block's last lane.
Units Filler(int length) {
  static const TvlUnit kCycle[] = {kKa, kA, kVa, kMa, kI, ' ', kVa};
  Units filler;
  for (int i = 0; i < length; ++i) filler += kCycle[i % std::size(kCycle)];
  return filler;
}

// Each case at every place of a text longer than two 64-unit blocks,
// whole and at every output size.
TEST(NormalizeLoops, EachFoldAtEveryPlaceAndOutputSize) {
  for (const FoldCase& c : kFoldCases) {
    const TvlCode_Normalize& table = c.tulu ? Tulu() : Grantha();
    for (int place = 0; place <= 140; ++place) {
      const Units in = Filler(place) + c.in + Filler(150 - place);
      const Units whole = Filler(place) + c.out + Filler(150 - place);
      for (FoldLoop loop : kLoops) {
        const Result got = Folded(table, in, static_cast<int>(in.size()) + 1, loop);
        ASSERT_EQ(got.text, whole) << NameOf(loop) << " case at " << place << ": " << got;
        ASSERT_EQ(got.consumed, static_cast<int>(in.size())) << NameOf(loop) << " at " << place;
        for (int outSize = 1; outSize <= static_cast<int>(in.size()) + 1; ++outSize)
          ASSERT_EQ(Folded(table, in, outSize, loop), Expected(in, outSize, c.tulu))
              << NameOf(loop) << " case at " << place << ", out size " << outSize;
      }
    }
  }
}

// A key of two units that folds to other than its units do alone (ka
// before ssa to kha), so only a loop that sees the pair gets it right:
// at every place against the blocks, whole and at every output size.
TEST(NormalizeLoops, ATwoUnitKeyAtEveryPlaceAndOutputSize) {
  TvlCode_Normalize table = TableOf(kGranthaScript);
  const TvlUnit from[] = {kKa, kSsa, 0};
  const TvlUnit to[] = {kKha, 0};
  AddConv(table, from, to, CONV_BOTH, INSERT_BY_LENGTH);
  for (int place = 0; place <= 140; ++place) {
    const Units in = Filler(place) + Units{kKa, kSsa} + Filler(150 - place);
    const Units whole = Filler(place) + Units{kKha} + Filler(150 - place);
    for (FoldLoop loop : kLoops) {
      for (int outSize = 1; outSize <= static_cast<int>(whole.size()) + 1; ++outSize) {
        // Every piece is one unit; the pair's consumes two.
        Result expected;
        expected.written = std::min(outSize - 1, static_cast<int>(whole.size()));
        expected.text = whole.substr(0, static_cast<std::size_t>(expected.written));
        expected.consumed = expected.written + (expected.written > place ? 1 : 0);
        ASSERT_EQ(Folded(table, in, outSize, loop), expected)
            << NameOf(loop) << " pair at " << place << ", out size " << outSize;
      }
    }
  }
}

// Units the folds touch, and plain ones between them.
const TvlUnit kFolded[] = {kAe, kAae, kCandraE, kCandraO, kE, kO, kVa, kNukta,
                           kFurtherNasal, kSecondFurtherNasal, kNnna};

Units RandomText(std::mt19937& rng, int length, int foldedInHundred) {
  std::uniform_int_distribution<int> percent(0, 99), any(1, 255),
      folded(0, static_cast<int>(std::size(kFolded)) - 1);
  Units text;
  for (int i = 0; i < length; ++i)
    text += percent(rng) < foldedInHundred ? kFolded[folded(rng)] : static_cast<TvlUnit>(any(rng));
  return text;
}

// Random texts, some thick with folds and some with a fold now and then,
// both loops against the rows at every output size.
TEST(NormalizeLoops, RandomTextsAtEveryOutputSize) {
  std::mt19937 rng(20261215);
  std::uniform_int_distribution<int> length(0, 300);
  for (int round = 0; round < 120; ++round) {
    const bool tulu = round % 2 == 1;
    const TvlCode_Normalize& table = tulu ? Tulu() : Grantha();
    const int density = round % 3 == 0 ? 2 : round % 3 == 1 ? 30 : 80;
    const Units in = RandomText(rng, length(rng), density);
    for (int outSize = 1; outSize <= static_cast<int>(in.size()) + 2; ++outSize) {
      const Result expected = Expected(in, outSize, tulu);
      for (FoldLoop loop : kLoops)
        ASSERT_EQ(Folded(table, in, outSize, loop), expected)
            << NameOf(loop) << " round " << round << ", out size " << outSize;
    }
  }
}

// A long text with a fold now and then goes through whole blocks.
TEST(NormalizeLoops, LongTextsWithRareFolds) {
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    const Units in = RandomText(rng, 5000 + round, round % 4);
    const int outSize = static_cast<int>(in.size()) + 1;
    for (FoldLoop loop : kLoops)
      ASSERT_EQ(Folded(Grantha(), in, outSize, loop), Expected(in, outSize, false)) << NameOf(loop);
  }
}

// The piece loop's one pass: text that would come out as it is (va
// included, which begins a longer key) is left where it is and out stays
// untouched; other text comes out as NormalizeRun gives it.
TEST(NormalizeLoops, NormalizeIfChangedLeavesUnchangedTextWhereItIs) {
  std::mt19937 rng(99);
  for (int round = 0; round < 300; ++round) {
    const Units in = round % 2 ? RandomText(rng, round, round % 5) : Filler(round);
    const int n = static_cast<int>(in.size());
    const Result expected = Expected(in, n + 1, false);
    for (FoldLoop loop : kLoops) {
      test::GuardedOutput<TvlUnit> out(n + 1);
      int written = -1;
      const bool changed = NormalizeIfChanged(Grantha(), in.c_str(), n, out.data(), n + 1, written, loop);
      ASSERT_EQ(changed, expected.text != in) << NameOf(loop) << " round " << round;
      ASSERT_EQ(written, expected.written) << NameOf(loop) << " round " << round;
      ASSERT_TRUE(out.GuardsIntact());
      if (changed)
        ASSERT_EQ(Units(out.data(), out.data() + written), expected.text) << NameOf(loop);
      else
        ASSERT_EQ(out.data()[0], test::GuardedOutput<TvlUnit>::Guard()) << "out was written";
    }
  }
}

TEST(NormalizeLoops, NormalizeIfChangedWithoutRoomFoldsAsNormalizeRun) {
  const Units in = Filler(100);
  for (int outSize = 1; outSize <= 100; ++outSize) {
    test::GuardedOutput<TvlUnit> out(outSize);
    int written = -1;
    EXPECT_TRUE(NormalizeIfChanged(Grantha(), in.c_str(), 100, out.data(), outSize, written));
    EXPECT_EQ(written, outSize - 1);
    EXPECT_EQ(Units(out.data(), out.data() + written), in.substr(0, written));
    EXPECT_TRUE(out.GuardsIntact());
  }
}

// The folds are made once per build of the table: a row added after the
// table was used folds from the next call on.
TEST(NormalizeLoops, ARowAddedAfterUseFolds) {
  TvlCode_Normalize table = TableOf(kGranthaScript);
  const Units in = Filler(100) + Units{kKa};
  for (FoldLoop loop : kLoops) EXPECT_EQ(Folded(table, in, 200, loop).text, in);
  const TvlUnit from[] = {kKa, 0};
  const TvlUnit to[] = {kKha, 0};
  AddConv(table, from, to, CONV_BOTH, INSERT_BY_LENGTH);
  Units expected = in;
  for (TvlUnit& unit : expected)
    if (unit == kKa) unit = kKha;
  for (FoldLoop loop : kLoops) EXPECT_EQ(Folded(table, in, 200, loop).text, expected) << NameOf(loop);
}

// Threads that start on a fresh table at once share the folds made once.
TEST(NormalizeLoops, ThreadsStartingAtOnceFoldAlike) {
  const TvlCode_Normalize table = TableOf(kTuluScript);
  std::mt19937 rng(3);
  const Units in = RandomText(rng, 4000, 10);
  const Result expected = Expected(in, 4001, true);
  std::vector<Result> results(4);
  std::vector<std::thread> threads;
  for (Result& result : results)
    threads.emplace_back([&] {
      Units out(4001, 0);
      result.consumed = NormalizeRun(table, in.c_str(), 4000, out.data(), 4001, result.written);
      result.text = out.substr(0, static_cast<std::size_t>(result.written));
    });
  for (std::thread& thread : threads) thread.join();
  for (const Result& result : results) EXPECT_EQ(result, expected);
}

}  // namespace
}  // namespace tvl
