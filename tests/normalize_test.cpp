// The normalisation pass with the Grantha table.
#include <gtest/gtest.h>

#include <string>

#include "engine/formats/Normalize.h"
#include "tests/plugin_host.h"
#include "engine/shell/ScriptConverters.h"
#include "tests/built_scripts.h"

namespace tvl {
namespace {

using test::Units;

// The table is built on the first call and kept in a function-local static that every test shares;
// it is const, so no test can change another's rows.
const TvlCode_Normalize& GranthaTable() {
  static const TvlCode_Normalize table = [] {
    TvlCode_Normalize t;
    FillScriptNormalize(kGranthaScript, t);
    return t;
  }();
  return table;
}

struct Normalised {
  int consumed;
  std::string text;
};

// A length of -1 reads the input to its NUL (the cases below consume all of in.size()). outSize
// counts the terminator, so 64 holds at most 63 units of output.
Normalised NormalizeText(const std::string& in, int length = -1, int outSize = 64) {
  const auto out = test::ConvertGuarded<TvlUnit>(outSize, [&](TvlUnit* buffer, int size) {
    return Normalize(GranthaTable(), reinterpret_cast<const TvlUnit*>(in.c_str()), length, buffer,
                     size);
  });
  return {out.result, out.text};
}

// The fold cases below delete 190 and 192, so the two-unit key comes first, then those deletions,
// and the other rows after them.
TEST(Normalize, TableOrderPutsTheTwoUnitKeyFirstThenDeletions) {
  const auto& forward = GranthaTable().m_forward;
  ASSERT_EQ(forward.size(), 10u);
  EXPECT_EQ(forward[0].keyLen, 2);
  EXPECT_EQ(forward[1].key[0], 190);
  EXPECT_EQ(forward[2].key[0], 192);
  EXPECT_EQ(forward[3].key[0], 102);
  EXPECT_EQ(forward[9].key[0], 191);
}

struct FoldCase {
  std::string in;
  std::string out;
};

class GranthaFolds : public testing::TestWithParam<FoldCase> {};

// Each case must consume its whole input, and its output must be a fixed point: folding it again
// gives the same text.
TEST_P(GranthaFolds, Fold) {
  const Normalised result = NormalizeText(GetParam().in);
  EXPECT_EQ(test::UnitsOf(result.text), test::UnitsOf(GetParam().out));
  EXPECT_EQ(result.consumed, static_cast<int>(GetParam().in.size()));
  EXPECT_EQ(NormalizeText(result.text).text, result.text);  // a second pass changes nothing
}

// The next-to-last case passes unchanged, and the empty case writes nothing and consumes nothing.
INSTANTIATE_TEST_SUITE_P(
    Grantha, GranthaFolds,
    testing::Values(FoldCase{Units({102, 103, 112, 113, 116, 117}), Units({100, 101, 114, 114, 118, 118})},
                    FoldCase{Units({165, 190, 100}), Units({165, 100})},
                    FoldCase{Units({130, 190, 100}), Units({130, 100})},
                    FoldCase{Units({190}), ""},
                    FoldCase{Units({191, 192, 91}), Units({91, 91})},
                    FoldCase{Units({13, 10, 150, 159, 163}), Units({13, 10, 150, 159, 163})},
                    FoldCase{"", ""}));

// Long stretches fold by blocks of units and a block with a longer fold in
// it piece by piece: each case at every place in a longer text folds as it
// does alone, and an output cut anywhere keeps a whole prefix.
TEST_P(GranthaFolds, FoldsAsAloneAnywhereInALongText) {
  // 130 and 131 pass unchanged, so they frame each case. Trimming 0 to 20 units from the front
  // moves the case across 21 places.
  const std::string before(40, static_cast<char>(130));
  const std::string after(40, static_cast<char>(131));
  for (std::size_t shift = 0; shift <= 20; ++shift) {
    const std::string in = before.substr(shift) + GetParam().in + after;
    const std::string expected = before.substr(shift) + GetParam().out + after;
    const Normalised whole = NormalizeText(in, -1, 256);
    ASSERT_EQ(test::UnitsOf(whole.text), test::UnitsOf(expected)) << "shift " << shift;
    ASSERT_EQ(whole.consumed, static_cast<int>(in.size()));
    // Here every written piece is one unit, so a cut output holds exactly outSize - 1 units. For
    // example, outSize 8 keeps the first 7 units of expected.
    for (int outSize = 1; outSize <= static_cast<int>(expected.size()); outSize += 7) {
      const Normalised cut = NormalizeText(in, -1, outSize);
      ASSERT_EQ(cut.text.size(), static_cast<std::size_t>(outSize - 1)) << "out size " << outSize;
      ASSERT_EQ(cut.text, expected.substr(0, cut.text.size())) << "out size " << outSize;
    }
  }
}

// With outSize 1 there is room only for the NUL, so 130 is not consumed, while the two deletions
// write nothing and are both consumed. With outSize 3 the run stops before 131.
TEST(Normalize, StopsBeforeAPieceThatDoesNotFit) {
  EXPECT_EQ(NormalizeText(Units({130, 100}), -1, 1).consumed, 0);
  const Normalised deletedOnly = NormalizeText(Units({190, 192}), -1, 1);
  EXPECT_EQ(deletedOnly.consumed, 2);
  EXPECT_EQ(deletedOnly.text, "");
  const Normalised two = NormalizeText(Units({130, 100, 131}), -1, 3);
  EXPECT_EQ(two.consumed, 2);
  EXPECT_EQ(two.text, Units({130, 100}));
}

// Length 1 still consumes the two-unit key 165,190 whole and writes 165. Length 0 consumes
// nothing.
TEST(Normalize, AKeyMayReachPastTheRequestedLength) {
  const Normalised result = NormalizeText(Units({165, 190}), 1);
  EXPECT_EQ(result.consumed, 2);
  EXPECT_EQ(result.text, Units({165}));
  EXPECT_EQ(NormalizeText(Units({130, 100}), 0).consumed, 0);
}

}  // namespace
}  // namespace tvl
