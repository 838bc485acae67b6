// String arrays, ISO 15919 to IAST, dates, running windows and the session.
#include <gtest/gtest.h>

#include <ctime>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include "common/StringOps.h"

namespace tvl {
namespace {

// Returns 1 only when it swaps. "a" and "A" count as equal without case, so they stay put and the
// result is 0.
TEST(StringArrayOps, SwapIfGreaterComparesWithoutCase) {
  StringArray array{"b", "A"};
  EXPECT_EQ(SwapIfGreater(array, 0), 1);
  EXPECT_EQ(array, (StringArray{"A", "b"}));

  array = {"a", "A"};
  EXPECT_EQ(SwapIfGreater(array, 0), 0);
  EXPECT_EQ(array, (StringArray{"a", "A"}));
}

TEST(StringArrayOps, SwapIfGreaterIgnoresIndicesWithoutASuccessor) {
  StringArray array{"b", "a"};
  // -1, the last index and indices past the end have no successor: each returns 0 and leaves the
  // array alone.
  for (int i : {-1, 1, 2, 1000}) EXPECT_EQ(SwapIfGreater(array, i), 0) << i;
  EXPECT_EQ(array, (StringArray{"b", "a"}));
  StringArray empty;
  EXPECT_EQ(SwapIfGreater(empty, 0), 0);
}

// Duplicates are found by exact comparison, so "b" is added beside "B", and a second "B" is
// refused with 0.
TEST(StringArrayOps, AddUniqueComparesExactly) {
  StringArray array{"a", "B"};
  EXPECT_EQ(AddUniqueFront(array, "b"), 1);
  EXPECT_EQ(array, (StringArray{"b", "a", "B"}));
  EXPECT_EQ(AddUniqueFront(array, "B"), 0);
  EXPECT_EQ(AddUniqueBack(array, "c"), 1);
  EXPECT_EQ(array, (StringArray{"b", "a", "B", "c"}));

  StringArray one{"a"};
  EXPECT_EQ(AddUniqueBack(one, "a"), 0);
  EXPECT_EQ(one, (StringArray{"a"}));
}

// Popping from an empty array gives "" and leaves it empty.
TEST(StringArrayOps, PopTakesFromEachEndAndEmptyGivesEmpty) {
  StringArray array{"x", "y", "z"};
  EXPECT_EQ(PopFront(array), "x");
  EXPECT_EQ(PopBack(array), "z");
  EXPECT_EQ(array, (StringArray{"y"}));
  EXPECT_EQ(PopBack(array), "y");
  EXPECT_EQ(PopFront(array), "");
  EXPECT_EQ(PopBack(array), "");
  EXPECT_TRUE(array.empty());
}

// Strings equal without case keep their input order: "Beta", "BETA", "beta" stay in that order,
// and "alpha" stays before "Alpha".
TEST(StringArrayOps, SortIsAscendingWithoutCaseAndStable) {
  StringArray array{"b", "A", "a", "C"};
  SortStringArray(array);
  EXPECT_EQ(array, (StringArray{"A", "a", "b", "C"}));

  array = {"zeta", "Beta", "alpha", "BETA", "beta", "Alpha"};
  SortStringArray(array);
  EXPECT_EQ(array, (StringArray{"alpha", "Alpha", "Beta", "BETA", "beta", "zeta"}));

  StringArray none;
  SortStringArray(none);
  EXPECT_TRUE(none.empty());
}

// Empty pieces from leading, trailing or doubled separators are dropped. Only the given separator
// splits, so "x;y,z" on ';' keeps "y,z".
TEST(StringArrayOps, SplitDropsEmptyPiecesAndReplacesTheArray) {
  struct Case {
    std::string text;
    char separator;
    StringArray expected;
  };
  const Case cases[] = {
      {",a,,b,", ',', {"a", "b"}},
      {"abc",    ',', {"abc"}},
      {"",       ',', {}},
      {",,,",    ',', {}},
      {"a b  c", ' ', {"a", "b", "c"}},
      {"x;y,z",  ';', {"x", "y,z"}},
  };
  for (const Case& c : cases) {
    // Starts non-empty to show that the split replaces the contents rather than appending to them.
    StringArray array{"old", "entries"};
    SplitString(array, c.text, c.separator);
    EXPECT_EQ(array, c.expected) << '"' << c.text << '"';
  }
}

// The long vowels must be replaced first, or the short rule would match their first two code
// points and leave the macron behind; the combined case checks that order inside one word.
TEST(IsoToIast, WideRulesReplaceLongVowelsBeforeShort) {
  struct Case {
    std::u16string iso;
    std::u16string iast;
  };
  const Case cases[] = {
      {u"r\u0325\u0304",             u"\u1E5D"},         // r̥̄ -> ṝ
      {u"r\u0325",                   u"\u1E5B"},         // r̥ -> ṛ
      {u"l\u0325\u0304",             u"\u1E39"},         // l̥̄ -> ḹ
      {u"l\u0325",                   u"\u1E37"},         // l̥ -> ḷ
      {u"\u0113\u014D\u1E41",        u"eo\u1E43"},       // ē ō ṁ
      {u"kr\u0325\u0304tr\u0325l\u0325", u"k\u1E5Dt\u1E5B\u1E37"},
      {u"\u0112\u1E43r\u0304",       u"\u0112\u1E43r\u0304"},  // Ē, ṃ and r̄ stay
      {u"R\u0325",                   u"R\u0325"},        // only the small letter
      {u"",                          u""},
  };
  for (const Case& c : cases) EXPECT_EQ(IsoToIastW(c.iso.c_str()), c.iast);
  EXPECT_EQ(IsoToIastW(nullptr), u"");
}

// The output bytes of the first two checks, given back as input in the third, pass through
// unchanged.
TEST(IsoToIast, AnsiRulesMapByteForByte) {
  EXPECT_EQ(IsoToIastAnsi("\xBB\xBC"), "\xB8\xB9");
  EXPECT_EQ(IsoToIastAnsi("\xA3\xB5\xAF\xAB\xAC"), "eo\xAE\xA9\xD8");
  EXPECT_EQ(IsoToIastAnsi("e\xB8\xB9\xD8 plain"), "e\xB8\xB9\xD8 plain");
  EXPECT_EQ(IsoToIastAnsi(""), "");
  EXPECT_EQ(IsoToIastAnsi(nullptr), "");
}

struct LocalDate {
  int year, month, day, hour, minute, second;
  bool operator==(const LocalDate&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LocalDate& d) {
  return out << d.year << '-' << d.month << '-' << d.day << ' ' << d.hour << ':' << d.minute << ':'
             << d.second;
}

// Reads the value as local time, matching ParseDate, so the expected fields hold in any time zone.
LocalDate LocalDateOf(TimeValue value) {
  const std::time_t seconds = static_cast<std::time_t>(value);
  std::tm fields{};
  localtime_r(&seconds, &fields);
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
          fields.tm_hour, fields.tm_min, fields.tm_sec};
}

// The day is checked only against 1 to 31, so 30 February 2023 rolls two days into March; fields
// are read as atoi reads them, skipping blanks and a sign and stopping at the first other
// character.
TEST(ParseDate, ReadsLocalMidnightAndRollsPastTheMonthEnd) {
  struct Case {
    std::string text;
    LocalDate expected;
  };
  const Case cases[] = {
      {"2024-05-17",   {2024, 5, 17, 0, 0, 0}},
      {"2023-02-30",   {2023, 3, 2, 0, 0, 0}},
      {"2024-02-29",   {2024, 2, 29, 0, 0, 0}},
      {" 2024- 7-+9x", {2024, 7, 9, 0, 0, 0}},  // read as the C runtime's atoi does
      {"2024-05-17-3", {2024, 5, 17, 0, 0, 0}},  // the day stops at the "-"
      {"2999-12-31",   {2999, 12, 31, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalDateOf(ParseDate(c.text)), c.expected) << c.text;
}

// Each case here gets local midnight of 1 January 2000: a month or day out of range, a year before
// 1970 or of 3001, a missing part or a number too large.
TEST(ParseDate, FallsBackToTheFirstOf2000) {
  const LocalDate fallback{2000, 1, 1, 0, 0, 0};
  for (const char* text : {"", "2024-13-01", "2024-00-10", "2024-05-00", "2024-05-32",
                           "1969-05-17", "1969-12-31", "2024", "2024-05", "-05-17", "abc",
                           "3001-01-02", "99999999999999999999-01-01", "-2147483648-01-01", "2024--17"}) {
    EXPECT_EQ(LocalDateOf(ParseDate(text)), fallback) << '"' << text << '"';
  }
}

// The result is 0 on a match and 1 otherwise. The title must contain the product name in its exact
// case, and the text also case-sensitively; a name beyond the first 511 title characters is not
// seen.
TEST(RunningWindow, MatchesTitlesHoldingTheProductNameAndTheText) {
  struct Case {
    std::string title;
    std::string text;
    bool matches;
  };
  const Case cases[] = {
      {"Tavilo Writer",       "",       true},
      {"Tavilo Writer - doc", "doc",    true},
      {"Writer - doc",        "doc",    false},
      {"tavilo writer",       "",       false},
      {"Tavilo Writer",       "writer", false},
      {std::string(600, ' ') + "Tavilo", "", false},  // past the 511 characters read
  };
  int window = 0;
  for (const Case& c : cases)
    EXPECT_EQ(FindWindowEnumProc(&window, c.title, c.text), c.matches ? 0 : 1) << c.title;
}

TEST(RunningWindow, NoWindowSystemFindsNone) {
  int window = 0;
  // The title matches, so this stores a find in window, which the two calls below must not reuse.
  ASSERT_EQ(FindWindowEnumProc(&window, "Tavilo", ""), 0);
  // Each search starts afresh, whatever an earlier one found.
  EXPECT_EQ(ActivateRunningWindow(""), nullptr);
  EXPECT_EQ(ActivateRunningWindow("Tavilo"), nullptr);
}

TEST(SessionInfo, AnswersWhatLinuxKnows) {
  int id = -2;
  // The session id is the one getsid(0) gives for the calling process.
  GetSessionInfoInt(kSessionInfoSessionId, &id);
  EXPECT_EQ(id, static_cast<int>(getsid(0)));

  std::string user = "unset";
  GetSessionInfoString(kSessionInfoUserName, user);
  // The user name is checked only when the passwd database has an entry for the effective user.
  if (const passwd* entry = getpwuid(geteuid())) {
    EXPECT_EQ(user, entry->pw_name);
  }
}

TEST(SessionInfo, UnknownClassesReportErrorAndMinusOne) {
  // Asking for a number with the user-name class, or with any class not handled, writes -1; the
  // string calls below write "error" in the same way.
  for (int infoClass : {-1, 0, 3, 6, 99, kSessionInfoUserName}) {
    int number = 7;
    GetSessionInfoInt(infoClass, &number);
    EXPECT_EQ(number, -1) << infoClass;
  }
  for (int infoClass : {-1, 0, 3, 6, 99, kSessionInfoSessionId}) {
    std::string text = "unset";
    GetSessionInfoString(infoClass, text);
    EXPECT_EQ(text, "error") << infoClass;
  }
  GetSessionInfoInt(kSessionInfoSessionId, nullptr);  // must not crash
}

}  // namespace
}  // namespace tvl
