// The token splitter, on its own and as the Braille layout calls it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SplitToken.h"

namespace tvl {
namespace {

// Each call's token and return value, in call order; the loop stops on the first 0, so the last
// entry always holds 0.
struct Split {
  std::vector<std::string> tokens;
  std::vector<int> results;
};

// Splits the whole text the way the command line was split: until a call
// returns 0, every token kept and its double quotes removed.
Split SplitAll(const std::string& text, const char* delimiters, int quotes, bool dropQuotes) {
  Split split;
  const char* cursor = text.c_str();
  // kTokenMax characters plus the terminator.
  char token[kTokenMax + 1];
  char delimiter = 0;
  for (;;) {
    // Writes the next token, stores the delimiter that ended it and moves the cursor past it.
    const int result = SplitNextToken(&cursor, token, &delimiter, delimiters, quotes);
    // Kept even when the call returns 0, since the final token comes with that 0: "a b" gives
    // ("a", 1) and then ("b", 0).
    std::string t(token);
    if (dropQuotes) std::erase(t, '"');
    split.tokens.push_back(t);
    split.results.push_back(result);
    if (result == 0) break;
  }
  return split;
}

struct CommandLineCase {
  const char* name;
  std::string text;
  std::vector<std::string> expected;
};

class CommandLineSplit : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineSplit, GivesTheArguments) {
  // A blank as the only delimiter, quote grouping on and double quotes erased afterwards, as the
  // command line is split.
  EXPECT_EQ(SplitAll(GetParam().text, " ", 1, true).tokens, GetParam().expected);
}

// Every blank ends a token, so "a  b" gives "a", "", "b". Either quote sign toggles one shared
// grouping: the apostrophe in "don't" ends the group the double quote opened, and the later double
// quote groups "stop x".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineSplit,
    testing::Values(
        CommandLineCase{"Empty", "", {""}},
        CommandLineCase{"OneBlank", " ", {"", ""}},
        CommandLineCase{"TwoWords", "a b", {"a", "b"}},
        CommandLineCase{"TwoBlanks", "a  b", {"a", "", "b"}},
        CommandLineCase{"TrailingBlank", "in out ", {"in", "out", ""}},
        CommandLineCase{"TabIsNoDelimiter", "a\tb c", {"a\tb", "c"}},
        CommandLineCase{"QuotedName", "\"my file.txt\" out", {"my file.txt", "out"}},
        CommandLineCase{"QuotesInside", "ab\"c d\"ef g", {"abc def", "g"}},
        CommandLineCase{"ApostrophesStay", "'my file' x", {"'my file'", "x"}},
        CommandLineCase{"SharedFlag", "\"don't stop\" x", {"don't", "stop x"}},
        CommandLineCase{"Unbalanced", "\"a b c", {"a b c"}}),
    [](const testing::TestParamInfo<CommandLineCase>& param) { return param.param.name; });

// A token of 510 characters or more is the last one, cut to 510, whatever text follows; at 509 the
// splitting goes on.
TEST(SplitNextToken, CapsATokenAt510CharactersAndEndsTheSplitting) {
  const std::string exact(510, 'x');
  EXPECT_EQ(SplitAll(exact, " ", 1, true).tokens, std::vector<std::string>{exact});
  // 510 and a blank: the token is whole but the splitting ends there.
  EXPECT_EQ(SplitAll(exact + " next", " ", 1, true).tokens, std::vector<std::string>{exact});
  EXPECT_EQ(SplitAll(std::string(511, 'x') + " next", " ", 1, true).tokens,
            std::vector<std::string>{exact});
  const std::string shorter(509, 'x');
  EXPECT_EQ(SplitAll(shorter + " next", " ", 1, true).tokens,
            (std::vector<std::string>{shorter, "next"}));
}

TEST(SplitNextToken, ReportsTheDelimiterAndMovesPastIt) {
  const std::string text = "\tword";
  const char* cursor = text.c_str();
  char token[kTokenMax + 1];
  char delimiter = 'x';
  // A leading delimiter gives an empty token and result 1, and the cursor moves one past the tab.
  EXPECT_EQ(SplitNextToken(&cursor, token, &delimiter, " \t", 0), 1);
  EXPECT_STREQ(token, "");
  EXPECT_EQ(delimiter, '\t');
  EXPECT_EQ(cursor, text.c_str() + 1);
  // The last token returns 0, clears the delimiter and leaves the cursor on the terminator.
  EXPECT_EQ(SplitNextToken(&cursor, token, &delimiter, " \t", 0), 0);
  EXPECT_STREQ(token, "word");
  EXPECT_EQ(delimiter, 0);
  EXPECT_EQ(*cursor, '\0');
}

TEST(SplitNextToken, WithoutQuoteHandlingQuotesDoNotGroup) {
  // With quotes set to 0, a double quote is an ordinary character and stays in its token.
  EXPECT_EQ(SplitAll("\"a b\"", " ", 0, false).tokens, (std::vector<std::string>{"\"a", "b\""}));
}

TEST(SplitNextToken, EmptyDelimiterSetGivesTheWholeText) {
  const Split split = SplitAll("a b c", "", 1, false);
  EXPECT_EQ(split.tokens, std::vector<std::string>{"a b c"});
  EXPECT_EQ(split.results, std::vector<int>{0});
}

TEST(SplitNextToken, NullTextOrDelimitersGiveAnEmptyToken) {
  const char* cursor = nullptr;
  char token[kTokenMax + 1] = "junk";
  char delimiter = 'x';
  // A null text still overwrites the buffer, so the earlier "junk" is gone.
  EXPECT_EQ(SplitNextToken(&cursor, token, &delimiter, " ", 1), 0);
  EXPECT_STREQ(token, "");
  EXPECT_EQ(delimiter, 0);
  const char* text = "a b";
  EXPECT_EQ(SplitNextToken(&text, token, &delimiter, nullptr, 1), 0);
  EXPECT_STREQ(token, "");
}

}  // namespace
}  // namespace tvl
