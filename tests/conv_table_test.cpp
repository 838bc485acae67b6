// Conversion tables: insert order, first-match lookups, removal.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/lookup/ConvTable.h"
#include "engine/lookup/LiteralBuilders.h"

namespace tvl {
namespace {

// U and S only reinterpret the pointer between char and TvlUnit, so test literals can be passed in
// and results read back up to their first NUL.
const TvlUnit* U(const char* s) { return reinterpret_cast<const TvlUnit*>(s); }
std::string S(const TvlUnit* s) { return reinterpret_cast<const char*>(s); }

// A record's key length, value and key as strings; length 0 with empty strings stands for no
// match.
struct Lookup {
  int length;
  std::string value;
  std::string key;
};

// Maps a null record to the no-match Lookup so that tests can compare fields without checking for
// null first.
Lookup Found(const s_Byte2ByteConv* record) {
  if (!record) return {0, "", ""};
  return {record->keyLen, S(record->value), S(record->key)};
}

Lookup Fwd(const Byte2ByteTable& table, const char* text) { return Found(table.m_forward.Find(U(text))); }
Lookup Rev(const Byte2ByteTable& table, const char* text) { return Found(table.m_reverse.Find(U(text))); }

// Run with both add orders: INSERT_BY_LENGTH puts "kh" ahead of "k" either way, so "kha" meets the
// two-unit key first and "ka" falls through to "k".
TEST(ConvTable, LongestKeyWinsWhateverTheOrderAdded) {
  for (bool shortFirst : {true, false}) {
    Byte2ByteTable table;
    if (shortFirst) AddConv(table, "k", "1", CONV_BOTH, INSERT_BY_LENGTH);
    AddConv(table, "kh", "2", CONV_BOTH, INSERT_BY_LENGTH);
    if (!shortFirst) AddConv(table, "k", "1", CONV_BOTH, INSERT_BY_LENGTH);
    EXPECT_EQ(Fwd(table, "kha").length, 2);
    EXPECT_EQ(Fwd(table, "kha").value, "2");
    EXPECT_EQ(Fwd(table, "ka").length, 1);
    EXPECT_EQ(Fwd(table, "ka").value, "1");
    EXPECT_EQ(Fwd(table, "k").key, "k");  // a text shorter than a key never matches it
  }
}

// Among equal keys, by-length insertion moves past records whose value is no longer than the new
// one, giving ab, cd, long: "ab" goes before "long", and "cd" goes after "ab" but before "long".
TEST(ConvTable, SameKeyYieldsTheShortestValueThenTheFirstAdded) {
  Byte2ByteTable table;
  AddConv(table, "x", "long", CONV_BOTH, INSERT_BY_LENGTH);
  AddConv(table, "x", "ab", CONV_BOTH, INSERT_BY_LENGTH);
  AddConv(table, "x", "cd", CONV_BOTH, INSERT_BY_LENGTH);
  EXPECT_EQ(Fwd(table, "x").value, "ab");
}

// The reverse records all have the key "\x65" and are ordered by the length of their other side:
// A, then B (ties keep add order), then aa.
TEST(ConvTable, ReverseLookupYieldsTheFirstAddedShortestForm) {
  Byte2ByteTable table;
  AddConv(table, "A", "\x65", CONV_BOTH, INSERT_BY_LENGTH);
  AddConv(table, "aa", "\x65", CONV_BOTH, INSERT_BY_LENGTH);
  AddConv(table, "B", "\x65", CONV_BOTH, INSERT_BY_LENGTH);
  EXPECT_EQ(Rev(table, "\x65").value, "A");
  for (const char* form : {"A", "aa", "B"}) EXPECT_EQ(Fwd(table, form).value, "\x65") << form;
}

// A null key is stored like an empty one, so the forward array holds two records that no text can
// match.
TEST(ConvTable, EmptyKeysAreStoredButNeverFound) {
  Byte2ByteTable table;
  AddConv(table, "", "v", CONV_BOTH, INSERT_BY_LENGTH);
  AddConv(table, nullptr, "w", CONV_FORWARD_ONLY, INSERT_BY_LENGTH);
  EXPECT_EQ(table.m_forward.size(), 2u);
  EXPECT_EQ(Fwd(table, "v").length, 0);
  EXPECT_EQ(Fwd(table, "").length, 0);
  EXPECT_EQ(Rev(table, "v").value, "");  // its reverse has the key "v" and an empty value
  EXPECT_EQ(Rev(table, "v").length, 1);
}

// "ab" is shorter than the only key "abc", so the lookup finds nothing rather than a partial
// match.
TEST(ConvTable, TextShorterThanEveryKeyMatchesNothing) {
  Byte2ByteTable table;
  AddConv(table, "abc", "1", CONV_BOTH, INSERT_BY_LENGTH);
  EXPECT_EQ(table.m_forward.Find(U("ab")), nullptr);
}

// Removal compares keys without regard to case, so "Ab" removes both "ab" and "AB" from the
// forward array, while in reverse only the record keyed by the given value "1" goes.
TEST(WordTable, RemoveTakesEveryRecordOfTheKeyInAnyCase) {
  Byte2WordTable table;
  AddConvW(table, U("ab"), u"1", CONV_BOTH, INSERT_APPEND);
  AddConvW(table, U("AB"), u"2", CONV_BOTH, INSERT_APPEND);
  AddConvW(table, U("cd"), u"3", CONV_BOTH, INSERT_APPEND);
  RemoveConvW(table, U("Ab"), u"1");
  ASSERT_EQ(table.m_forward.size(), 1u);
  EXPECT_EQ(std::u16string(table.m_forward.Find(U("cd"))->word), u"3");
  EXPECT_EQ(table.m_forward.Find(U("ab")), nullptr);
  EXPECT_EQ(table.m_reverse.size(), 2u);  // only the reverse record of "1" went
  RemoveConvW(table, U("zz"), u"zz");      // absent: nothing changes
  EXPECT_EQ(table.m_forward.size(), 1u);
}

// Traced: "long" fills the empty array, "a" goes in front of it, "tail" at the end, and "b" with
// mode 7 in front again, giving b, a, long, tail.
TEST(ConvTable, InsertModesAndDirections) {
  Byte2ByteTable table;
  AddConv(table, "long", "1", CONV_FORWARD_ONLY, INSERT_BY_LENGTH);
  AddConv(table, "a", "2", CONV_FORWARD_ONLY, INSERT_AT_FRONT);
  AddConv(table, "tail", "3", CONV_FORWARD_ONLY, INSERT_APPEND);
  AddConv(table, "b", "4", CONV_FORWARD_ONLY, 7);  // an unknown mode inserts at the front
  AddConv(table, "z", "5", 3, INSERT_BY_LENGTH);   // an unknown direction adds nothing
  ASSERT_EQ(table.m_forward.size(), 4u);
  EXPECT_EQ(S(table.m_forward[0].key), "b");
  EXPECT_EQ(S(table.m_forward[1].key), "a");
  EXPECT_EQ(S(table.m_forward[3].key), "tail");
  EXPECT_EQ(table.m_reverse.size(), 0u);
  AddConv(table, "r", "6", CONV_REVERSE_ONLY, INSERT_BY_LENGTH);
  EXPECT_EQ(Rev(table, "6").value, "r");
}

TEST(ConvTable, FirstMatchFollowsArrayOrderEvenOutOfLengthOrder) {
  // A short key put at the front wins over a longer one behind it.
  Byte2ByteTable table;
  // Find takes the first record in array order whose key starts the text; it does not compare key
  // lengths across records.
  AddConv(table, "kh", "long", CONV_FORWARD_ONLY, INSERT_BY_LENGTH);
  AddConv(table, "k", "short", CONV_FORWARD_ONLY, INSERT_AT_FRONT);
  EXPECT_EQ(Fwd(table, "kh").value, "short");
}

// Key 70 units long; it is stored cut to 63, and the same 70-unit text then matches on those 63
// units.
TEST(ConvTable, TooLongStringsAreCutTo63Units) {
  Byte2ByteTable table;
  const std::string key(70, 'k');
  AddConv(table, key.c_str(), "v", CONV_BOTH, INSERT_BY_LENGTH);
  ASSERT_EQ(table.m_forward.size(), 1u);
  EXPECT_EQ(table.m_forward[0].keyLen, 63);
  EXPECT_EQ(Fwd(table, key.c_str()).length, 63);
}

// Sixteen pairs with repeated keys and values, added by length in both directions.
TEST(ConvTable, SampleOrderListsLongestKeysFirstThenShortestValues) {
  static constexpr const char* kPairs[][2] = {
      {"ccc", "bb1"}, {"cccc", "bbbb"}, {"xxx", "ss2"}, {"xxx", "ss1"},
      {"ccc", "b2"},  {"ccc", "bb"},    {"aaa", "b"},   {"aaa", "bb"},
      {"aaa", "bbb"}, {"rrr", "ss1"},   {"rrr", "ss2"}, {"ccc", "bb"},
      {"ccc", "bbb"}, {"ccc", "b"},     {"cc", "bbb"},  {"c", "b"},
  };
  Byte2ByteTable table;
  for (const auto& pair : kPairs) AddConv(table, pair[0], pair[1], CONV_BOTH, INSERT_BY_LENGTH);
  ASSERT_EQ(table.m_forward.size(), 16u);
  // The only four-unit key comes first; among three-unit keys the one-unit values "b" of aaa and
  // ccc come in add order, then "b2", the first two-unit value added.
  const std::pair<std::string, std::string> first[] = {
      {"cccc", "bbbb"}, {"aaa", "b"}, {"ccc", "b"}, {"ccc", "b2"}};
  for (std::size_t i = 0; i < std::size(first); ++i) {
    EXPECT_EQ(S(table.m_forward[i].key), first[i].first) << i;
    EXPECT_EQ(S(table.m_forward[i].value), first[i].second) << i;
  }
  EXPECT_EQ(S(table.m_reverse[0].key), "bbbb");
}

// --- 8-bit to UTF-16 ---------------------------------------------------------

TEST(WordTable, LooksUpBothDirectionsWithSurrogatePairs) {
  Byte2WordTable table;
  // Each supplementary code point takes two UTF-16 units, so unit 149 maps to a two-unit word and
  // unit 150 to a four-unit word; unit 59 gets two words of one unit each.
  AddConvW(table, MakeCodeStr(149), MakeWStr(0x11328), CONV_BOTH, INSERT_BY_LENGTH);
  AddConvW(table, MakeCodeStr(150), MakeWStr(0x11328, 0x1133C), CONV_BOTH, INSERT_BY_LENGTH);
  AddConvW(table, MakeCodeStr(59), MakeWStr(0x2018), CONV_BOTH, INSERT_BY_LENGTH);
  AddConvW(table, MakeCodeStr(59), MakeWStr(0x0060), CONV_BOTH, INSERT_BY_LENGTH);

  // The forward match reads one unit, 150, and leaves the following 100 for the next lookup.
  const s_Byte2WordConv* found = table.m_forward.Find(MakeCodeStr(150, 100));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->bytesLen, 1);
  EXPECT_EQ(std::u16string(found->word), u"\U00011328\U0001133C");
  found = table.m_forward.Find(MakeCodeStr(59));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(std::u16string(found->word), u"\u2018");  // first added of equal length

  // The reverse key of 150 covers four units, so it wins over the two-unit key of 149 on this
  // six-unit text.
  found = table.m_reverse.Find(u"\U00011328\U0001133C\U00011315");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->wordLen, 4);
  EXPECT_EQ(S(found->bytes), "\x96");
  found = table.m_reverse.Find(u"\U00011328");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->wordLen, 2);
  EXPECT_EQ(S(found->bytes), "\x95");
  found = table.m_reverse.Find(u"`");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(S(found->bytes), ";");
  // A lone high surrogate at the end of the text matches nothing.
  const char16_t lone[] = {0xD804, 0};
  // The key of 149 starts with a high surrogate, yet a text holding only that half is not matched.
  EXPECT_EQ(table.m_reverse.Find(lone), nullptr);
}

// Both forward records share the code 200, so removing by code drops both, while the reverse drops
// only the word given.
TEST(WordTable, RemoveDropsBothDirections) {
  Byte2WordTable table;
  AddConvW(table, MakeCodeStr(200), MakeWStr(0x0950), CONV_BOTH, INSERT_BY_LENGTH);
  AddConvW(table, MakeCodeStr(200), MakeWStr(0x11350), CONV_BOTH, INSERT_BY_LENGTH);
  RemoveConvW(table, MakeCodeStr(200), MakeWStr(0x0950));
  EXPECT_EQ(table.m_forward.Find(MakeCodeStr(200)), nullptr);  // both forward records
  EXPECT_EQ(table.m_reverse.Find(u"\u0950"), nullptr);
  ASSERT_NE(table.m_reverse.Find(u"\U00011350"), nullptr);
  EXPECT_EQ(table.m_reverse.Find(u"\U00011350")->wordLen, 2);
}

// The order that inserting one record at a time gives, kept here as the
// reference the one-step build must match: each record of a direction goes
// where its mode puts it among the records the array holds at that moment.
class InsertOneByOne {
 public:
  using Record = std::pair<std::string, std::string>;  // lookup, other
  // INSERT_AT_FRONT keeps at 0; by length, the record goes past longer lookups, then past equal
  // ones whose other side is no longer than its own.
  void Insert(const Record& record, int mode) {
    std::size_t at = 0;
    if (mode == INSERT_APPEND) {
      at = m_records.size();
    } else if (mode == INSERT_BY_LENGTH) {
      while (at < m_records.size() && m_records[at].first.size() > record.first.size()) ++at;
      while (at < m_records.size() && m_records[at].first.size() == record.first.size() &&
             m_records[at].second.size() <= record.second.size())
        ++at;
    }
    m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(at), record);
  }
  // Drops every record whose lookup has the same length and matches it letter by letter in any
  // case.
  void Remove(const std::string& lookup) {
    std::erase_if(m_records, [&](const Record& r) {
      if (r.first.size() != lookup.size()) return false;
      for (std::size_t i = 0; i < lookup.size(); ++i)
        if (std::tolower(r.first[i]) != std::tolower(lookup[i])) return false;
      return true;
    });
  }
  const std::vector<Record>& Records() const { return m_records; }

 private:
  std::vector<Record> m_records;
};

// Reads an array as key and value strings in its stored order, for comparing with the model.
std::vector<InsertOneByOne::Record> RecordsOf(const Byte2ByteArray& array) {
  std::vector<InsertOneByOne::Record> records;
  for (const s_Byte2ByteConv& r : array) records.emplace_back(S(r.key), S(r.value));
  return records;
}

// A fixed seed keeps the 300 rounds the same on every run; keys and values of zero to three
// letters from "abAB" make empty strings, duplicates and case-only differences common.
TEST(ConvTable, OneStepBuildGivesTheOrderOfInsertingOneByOne) {
  std::mt19937 random(7);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const auto word = [&] {
    std::string w(static_cast<std::size_t>(pick(4)), 'a');
    for (char& c : w) c = "abAB"[pick(4)];
    return w;
  };
  for (int round = 0; round < 300; ++round) {
    // Some tables use one mode throughout, as the converters do; others mix.
    const int onlyMode = pick(5) - 1;
    Byte2ByteTable table;
    InsertOneByOne forward, reverse;
    const int steps = pick(40);
    for (int i = 0; i < steps; ++i) {
      const std::string key = word(), value = word();
      if (pick(8) == 0) {
        // Forward records are removed by key and reverse records by value, as the model removes
        // lookups of each direction.
        table.RemoveForward(std::basic_string_view<TvlUnit>(U(key.c_str()), key.size()));
        table.RemoveReverse(std::basic_string_view<TvlUnit>(U(value.c_str()), value.size()));
        forward.Remove(key);
        reverse.Remove(value);
        continue;
      }
      const int direction = pick(3);
      const int mode = onlyMode >= 0 ? onlyMode : pick(4);
      AddConv(table, key.c_str(), value.c_str(), direction, mode);
      // Modes above INSERT_BY_LENGTH place as INSERT_AT_FRONT in the model, matching the table's
      // handling of an unknown mode.
      const int placed = mode > INSERT_BY_LENGTH ? INSERT_AT_FRONT : mode;
      if (direction != CONV_REVERSE_ONLY) forward.Insert({key, value}, placed);
      if (direction != CONV_FORWARD_ONLY) reverse.Insert({value, key}, placed);
      if (pick(10) == 0) table.Build();  // a lookup between adds changes nothing
    }
    ASSERT_EQ(RecordsOf(table.m_forward), forward.Records()) << "round " << round;
    ASSERT_EQ(RecordsOf(table.m_reverse), reverse.Records()) << "round " << round;
  }
}

// The moved table must answer lookups from the records it took, in both directions, without a
// fresh add.
TEST(ConvTable, MovedTableLooksUpWhatTheSourceHeld) {
  Byte2ByteTable source;
  AddConv(source, "kh", "2", CONV_BOTH, INSERT_BY_LENGTH);
  ASSERT_EQ(Fwd(source, "kha").value, "2");
  Byte2ByteTable moved(std::move(source));
  EXPECT_EQ(Fwd(moved, "kha").value, "2");
  EXPECT_EQ(Rev(moved, "2").value, "kh");
  EXPECT_EQ(source.m_forward.size(), 0u);  // NOLINT: the source is left empty, not dangling
}

// Consonants end at 169 and signs include 215 but not 203; each predicate looks only at the low 8
// bits of its argument.
TEST(TvlCodeUnits, PredicatesTestTheLow8Bits) {
  EXPECT_FALSE(IsTvlConsonant(170));
  EXPECT_TRUE(IsTvlConsonant(169));
  EXPECT_FALSE(IsTvlVowel(120));
  EXPECT_TRUE(IsTvlVowel(356));  // 356 tests as 100
  EXPECT_FALSE(IsTvlSign(203));
  EXPECT_TRUE(IsTvlSign(215));
  EXPECT_TRUE(IsTvlLetter(130));
  EXPECT_FALSE(IsTvlLetter(181));
  EXPECT_TRUE(IsTvlConsonantWithPrecomposedNukta(157));
  EXPECT_TRUE(IsTvlConsonantWithoutHalfForm(169));
}

}  // namespace
}  // namespace tvl
