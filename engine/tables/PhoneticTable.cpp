/*
 * Builds the Latin phonetic notation's lookup tables from rows that pair one TvlCode value, a unit
 * or a consonant followed by kNukta, with up to three spellings. AddRows adds every spelling of a
 * row both directions, in row order, so any spelling is read and the one listed first leads.
 * Spellings go into three tables: vowels, consonants and the others, which also take each ASCII
 * punctuation character and digit as its own key.
 */
#include "engine/tables/PhoneticTable.h"

#include <string_view>

#include "engine/tables/KeyRows.h"

namespace tvl {
namespace {

// One TvlCode value (up to two units) and its spellings, the written one
// first; unused spelling slots are null.
struct PhoneticRow {
  // Rows fill at most two slots, so the third stays zero and ends the unit string handed to
  // AddConv.
  TvlUnit units[3];
  // Up to three spellings, as kPha with kNukta uses: "f" is written, and "Px" and "phx" are read.
  const char* spellings[3];
};

// "^^" begins with "^", so the two spellings rely on the by-length insertion to keep the longer
// one apart.
constexpr PhoneticRow kJoinersAndNasals[] = {
    // units         spellings
    {{kZwj},         {"^"}},   // zero width joiner
    {{kZwnj},        {"^^"}},  // zero width non-joiner
    {{kCandrabindu}, {"~M"}},
    {{kAnusvara},    {"M"}},
    {{kVisarga},     {"H"}},
};

// "@" alone stays the punctuation key added before these rows. kVedicAnudatta is written "@an" and
// only read from "@lb".
constexpr PhoneticRow kSignsAndFurtherNasals[] = {
    // units                          spellings
    {{kOm},                           {"@om"}},
    {{kRupeeSign},                    {"@rs"}},
    {{kAvagraha},                     {"@av"}},
    {{kAytham},                       {"@ay"}},
    {{kVedicUdatta},                  {"@sv"}},         // Vedic svarita
    {{kVedicDoubleSvarita},           {"@ds"}},
    {{kVedicAnudatta},                {"@an", "@lb"}},
    {{kVedicPrenkha},                 {"@la"}},         // Vedic sign
    {{kVedicKarshana},                {"@da"}},         // Vedic sign
    {{kVedicDotBelow},                {"@db"}},         // Vedic sign
    {{kVedicSpacingCandrabindu},      {"@s1"}},         // Vedic sign 1
    {{kVedicCandrabinduVirama},       {"@s2"}},         // Vedic sign 2
    {{kVedicDoubleCandrabinduVirama}, {"@s3"}},         // Vedic sign 3
    {{kVedicCandrabinduTwo},          {"@s4"}},         // Vedic sign 4
    {{kVedicCandrabinduThree},        {"@s5"}},         // Vedic sign 5
    {{kVedicCandrabinduAvagraha},     {"@s6"}},         // Vedic sign 6
    {{kFurtherNasal},                 {"~n"}},
    {{kSecondFurtherNasal},           {"~m"}},          // further nasal
};

// Long vowels are written as capitals, and doubled spellings such as "aa" or "ee" are read as
// well.
constexpr PhoneticRow kVowels[] = {
    // units       spellings
    {{kA},         {"a"}},
    {{kAa},        {"A", "aa"}},
    {{kAe},        {"~a", "ae"}},   // vowel variant of a
    {{kAae},       {"~A", "aae"}},  // vowel variant of aa
    {{kI},         {"i"}},
    {{kIi},        {"I", "ee"}},
    {{kU},         {"u"}},
    {{kUu},        {"U", "oo"}},
    {{kVocalicR},  {"~ru"}},
    {{kVocalicRr}, {"~rU"}},
    {{kVocalicL},  {"~lu"}},
    {{kVocalicLl}, {"~lU"}},
    {{kCandraE},   {"~e"}},
    {{kE},         {"e"}},
    {{kEe},        {"E"}},
    {{kAi},        {"ai"}},
    {{kCandraO},   {"~o"}},
    {{kO},         {"o"}},
    {{kOo},        {"O"}},
    {{kAu},        {"au", "ou"}},
};

// Several nukta forms are written with a letter of their own, as "z", "f" and "Y", and the "x"
// spellings are read too.
constexpr PhoneticRow kConsonants[] = {
    // units          spellings
    {{kKa},           {"k"}},
    {{kKa, kNukta},   {"kx"}},
    {{kKha},          {"K", "kh"}},
    {{kKha, kNukta},  {"Kx", "khx"}},
    {{kGa},           {"g"}},
    {{kGa, kNukta},   {"gx"}},
    {{kGha},          {"G", "gh"}},
    {{kNga},          {"~g"}},
    {{kCa},           {"c", "ch"}},
    {{kCa, kNukta},   {"cx"}},
    {{kCha},          {"C", "Ch"}},
    {{kJa},           {"j"}},
    {{kJa, kNukta},   {"z", "jx"}},
    {{kJha},          {"J", "jh"}},
    {{kNya},          {"~j"}},
    {{kTta},          {"T"}},
    {{kTtha},         {"Th"}},
    {{kDda},          {"D"}},
    {{kDda, kNukta},  {"Dx"}},
    {{kDdha},         {"Dh"}},
    {{kDdha, kNukta}, {"Dhx"}},
    {{kNna},          {"N"}},
    {{kTa},           {"t"}},
    {{kTha},          {"th"}},
    {{kDa},           {"d"}},
    {{kDha},          {"dh"}},
    {{kNa},           {"n"}},
    {{kNnna},         {"nx"}},
    {{kPa},           {"p"}},
    {{kPha},          {"P", "ph"}},
    {{kPha, kNukta},  {"f", "Px", "phx"}},
    {{kBa},           {"b"}},
    {{kBha},          {"B", "bh"}},
    {{kMa},           {"m"}},
    {{kYa},           {"y"}},
    {{kYa, kNukta},   {"Y", "yx"}},
    {{kRa},           {"r"}},
    {{kRra},          {"R", "rx"}},
    {{kLa},           {"l"}},
    {{kLla},          {"L"}},
    {{kLlla},         {"Lx"}},
    {{kVa},           {"v", "w"}},
    {{kSha},          {"S", "sh"}},
    {{kSsa},          {"Sh"}},
    {{kSa},           {"s"}},
    {{kHa},           {"h", "~h"}},
};

void Add(Byte2ByteTable& table, const char* spelling, const TvlUnit* units) {
  AddConv(table, spelling, units, CONV_BOTH, INSERT_BY_LENGTH);
}

template <std::size_t N>
void AddRows(Byte2ByteTable& table, const PhoneticRow (&rows)[N]) {
  // All three slots are walked in order and null ones skipped, so a row's first spelling is always
  // added before its others.
  for (const PhoneticRow& row : rows)
    for (const char* spelling : row.spellings)
      if (spelling) Add(table, spelling, row.units);
}

}  // namespace

void FillPhoneticRows(Byte2ByteTable& vowels, Byte2ByteTable& consonants, Byte2ByteTable& others) {
  AddRows(others, kJoinersAndNasals);
  // No characters are skipped here, unlike the keyboard table. These keys go in after the joiner
  // and nasal spellings and before the "@" signs.
  AddCharacterKeys(others, kAsciiPunctuation);
  AddCharacterKeys(others, kAsciiDigits);
  AddRows(others, kSignsAndFurtherNasals);
  AddRows(vowels, kVowels);
  AddRows(consonants, kConsonants);
}

}  // namespace tvl
