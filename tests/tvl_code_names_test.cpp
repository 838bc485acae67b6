// Every named TvlCode unit against its number in the code's definition, so
// a name given a neighbour's number fails here before any table uses it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

#include "engine/TvlCode.h"

namespace tvl {
namespace {

// One row of the check: the name as text for the failure message, the value the name has when this
// file compiles, and the number the test requires it to have.
struct NamedUnit {
  const char* name;
  int unit;      // as named in TvlCode.h
  int expected;
};

// Uses the name twice, once stringized and once as an expression, so the label can never drift
// from the value it labels: TVL_UNIT(kKa, 130) becomes NamedUnit{"kKa", kKa, 130}.
#define TVL_UNIT(name, expected) NamedUnit{#name, name, expected}

// Being constexpr, every listed name must be a compile-time constant that converts to int. The
// numbers leave gaps (62 to 70, 150 to 152, 159 to 161, 163 to 165), and no name here sits in one.
// Only listed names are checked. The vowel limit 120 lies one past kAu (119), while the sign last
// 215 equals the last Vedic sign.
constexpr NamedUnit kNamedUnits[] = {
    TVL_UNIT(kSpace, 32),
    TVL_UNIT(kExclamationMark, 33),
    TVL_UNIT(kQuotationMark, 34),
    TVL_UNIT(kNumberSign, 35),
    TVL_UNIT(kDollarSign, 36),
    TVL_UNIT(kPercentSign, 37),
    TVL_UNIT(kAmpersand, 38),
    TVL_UNIT(kApostrophe, 39),
    TVL_UNIT(kLeftParenthesis, 40),
    TVL_UNIT(kRightParenthesis, 41),
    TVL_UNIT(kAsterisk, 42),
    TVL_UNIT(kPlusSign, 43),
    TVL_UNIT(kComma, 44),
    TVL_UNIT(kHyphen, 45),
    TVL_UNIT(kFullStop, 46),
    TVL_UNIT(kSlash, 47),
    TVL_UNIT(kColon, 48),
    TVL_UNIT(kSemicolon, 49),
    TVL_UNIT(kLessThanSign, 50),
    TVL_UNIT(kEqualsSign, 51),
    TVL_UNIT(kGreaterThanSign, 52),
    TVL_UNIT(kQuestionMark, 53),
    TVL_UNIT(kAtSign, 54),
    TVL_UNIT(kLeftBracket, 55),
    TVL_UNIT(kBackslash, 56),
    TVL_UNIT(kRightBracket, 57),
    TVL_UNIT(kUnderscore, 58),
    TVL_UNIT(kGraveAccent, 59),
    TVL_UNIT(kLeftBrace, 60),
    TVL_UNIT(kDanda, 61),
    TVL_UNIT(kRightBrace, 62),
    TVL_UNIT(kDigitZero, 70),
    TVL_UNIT(kDigitOne, 71),
    TVL_UNIT(kDigitTwo, 72),
    TVL_UNIT(kDigitThree, 73),
    TVL_UNIT(kDigitFour, 74),
    TVL_UNIT(kDigitFive, 75),
    TVL_UNIT(kDigitSix, 76),
    TVL_UNIT(kDigitSeven, 77),
    TVL_UNIT(kDigitEight, 78),
    TVL_UNIT(kDigitNine, 79),
    TVL_UNIT(kCandrabindu, 90),
    TVL_UNIT(kAnusvara, 91),
    TVL_UNIT(kVisarga, 92),
    TVL_UNIT(kA, 100),
    TVL_UNIT(kAa, 101),
    TVL_UNIT(kAe, 102),
    TVL_UNIT(kAae, 103),
    TVL_UNIT(kI, 104),
    TVL_UNIT(kIi, 105),
    TVL_UNIT(kU, 106),
    TVL_UNIT(kUu, 107),
    TVL_UNIT(kVocalicR, 108),
    TVL_UNIT(kVocalicRr, 109),
    TVL_UNIT(kVocalicL, 110),
    TVL_UNIT(kVocalicLl, 111),
    TVL_UNIT(kCandraE, 112),
    TVL_UNIT(kE, 113),
    TVL_UNIT(kEe, 114),
    TVL_UNIT(kAi, 115),
    TVL_UNIT(kCandraO, 116),
    TVL_UNIT(kO, 117),
    TVL_UNIT(kOo, 118),
    TVL_UNIT(kAu, 119),
    TVL_UNIT(kKa, 130),
    TVL_UNIT(kKha, 131),
    TVL_UNIT(kGa, 132),
    TVL_UNIT(kGha, 133),
    TVL_UNIT(kNga, 134),
    TVL_UNIT(kCa, 135),
    TVL_UNIT(kCha, 136),
    TVL_UNIT(kJa, 137),
    TVL_UNIT(kJha, 138),
    TVL_UNIT(kNya, 139),
    TVL_UNIT(kTta, 140),
    TVL_UNIT(kTtha, 141),
    TVL_UNIT(kDda, 142),
    TVL_UNIT(kDdha, 143),
    TVL_UNIT(kNna, 144),
    TVL_UNIT(kTa, 145),
    TVL_UNIT(kTha, 146),
    TVL_UNIT(kDa, 147),
    TVL_UNIT(kDha, 148),
    TVL_UNIT(kNa, 149),
    TVL_UNIT(kNnna, 150),
    TVL_UNIT(kPa, 152),
    TVL_UNIT(kPha, 153),
    TVL_UNIT(kBa, 154),
    TVL_UNIT(kBha, 155),
    TVL_UNIT(kMa, 156),
    TVL_UNIT(kYa, 157),
    TVL_UNIT(kRa, 158),
    TVL_UNIT(kRra, 159),
    TVL_UNIT(kLa, 161),
    TVL_UNIT(kLla, 162),
    TVL_UNIT(kLlla, 163),
    TVL_UNIT(kVa, 165),
    TVL_UNIT(kSha, 166),
    TVL_UNIT(kSsa, 167),
    TVL_UNIT(kSa, 168),
    TVL_UNIT(kHa, 169),
    TVL_UNIT(kZwj, 180),
    TVL_UNIT(kZwnj, 181),
    TVL_UNIT(kNukta, 190),
    TVL_UNIT(kFurtherNasal, 191),
    TVL_UNIT(kSecondFurtherNasal, 192),
    TVL_UNIT(kOm, 200),
    TVL_UNIT(kRupeeSign, 201),
    TVL_UNIT(kAvagraha, 202),
    TVL_UNIT(kAytham, 203),
    TVL_UNIT(kVedicUdatta, 204),
    TVL_UNIT(kVedicDoubleSvarita, 205),
    TVL_UNIT(kVedicPrenkha, 206),
    TVL_UNIT(kVedicAnudatta, 207),
    TVL_UNIT(kVedicKarshana, 208),
    TVL_UNIT(kVedicDotBelow, 209),
    TVL_UNIT(kVedicSpacingCandrabindu, 210),
    TVL_UNIT(kVedicCandrabinduVirama, 211),
    TVL_UNIT(kVedicDoubleCandrabinduVirama, 212),
    TVL_UNIT(kVedicCandrabinduTwo, 213),
    TVL_UNIT(kVedicCandrabinduThree, 214),
    TVL_UNIT(kVedicCandrabinduAvagraha, 215),
    // The classes' bounds and the table kinds.
    TVL_UNIT(TVL_VOWEL_FIRST, 100),
    TVL_UNIT(TVL_VOWEL_LIMIT, 120),
    TVL_UNIT(TVL_CONSONANT_FIRST, 130),
    TVL_UNIT(TVL_CONSONANT_LIMIT, 170),
    TVL_UNIT(TVL_SIGN_FIRST, 204),
    TVL_UNIT(TVL_SIGN_LAST, 215),
    TVL_UNIT(TVL_TABLE_VOWEL, 10),
    TVL_UNIT(TVL_TABLE_VOWEL_SIGN, 11),
    TVL_UNIT(TVL_TABLE_CONSONANT, 12),
    TVL_UNIT(TVL_TABLE_OTHER, 15),
};

#undef TVL_UNIT

// Each entry is checked on its own, so one wrong name fails just that row and names itself in the
// message.
TEST(TvlCodeNames, EachNameHasItsNumber) {
  for (const NamedUnit& named : kNamedUnits)
    EXPECT_EQ(named.unit, named.expected) << named.name;
}

// Members of a group, tested over every unit: the group holds these and no
// other.
void ExpectGroup(bool (*inGroup)(int), std::initializer_list<int> members, const char* what) {
  // Building a set turns the member list into a lookup, and a member listed twice counts once.
  const std::set<int> expected(members);
  // Every unit from 0 to 255 is asked, so the check fails both when the predicate misses a listed
  // member and when it takes in any unit that is not listed.
  for (int unit = 0; unit < 256; ++unit)
    EXPECT_EQ(inGroup(unit), expected.count(unit) == 1) << what << " of " << unit;
}

// The two groups share 142 (kDda) and 143 (kDdha), so they are checked separately rather than as
// disjoint classes.
TEST(TvlCodeNames, ConsonantGroupsHoldTheirMembers) {
  ExpectGroup(IsTvlConsonantWithPrecomposedNukta, {130, 131, 132, 137, 142, 143, 153, 157},
              "precomposed nukta");
  ExpectGroup(IsTvlConsonantWithoutHalfForm, {134, 136, 140, 141, 142, 143, 147, 169},
              "no half form");
}

}  // namespace
}  // namespace tvl
