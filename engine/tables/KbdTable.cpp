/*
 * Fills the keyboard layout's three lookup tables (vowels, consonants and the rest) with every key
 * sequence and the TvlCode units it types, added both directions by length. Nukta consonants take
 * two units from one key, as "kx" gives kKa then kNukta. The signs claim the keys "&", "*" and
 * "@", so those keys are skipped when every other ASCII punctuation character and digit becomes
 * its own key.
 */
#include "engine/tables/KbdTable.h"

#include <string_view>

#include "engine/tables/KeyRows.h"

namespace tvl {
namespace {

// Case picks between paired vowels, as "a" and "A", and "Rx" extends "R" by one character.
constexpr KeyRow kVowels[] = {
    // key units
    {"a",  {kA}},
    {"A",  {kAa}},
    {"i",  {kI}},
    {"I",  {kIi}},
    {"u",  {kU}},
    {"U",  {kUu}},
    {"R",  {kVocalicR}},
    {"Rx", {kVocalicRr}},
    {"E",  {kCandraE}},
    {"e",  {kEe}},
    {"Y",  {kAi}},
    {"O",  {kCandraO}},
    {"o",  {kOo}},
    {"V",  {kAu}},
};

constexpr KeyRow kConsonants[] = {
    // key units
    {"k",  {kKa}},
    {"K",  {kKha}},
    {"g",  {kGa}},
    {"G",  {kGha}},
    {"Z",  {kNga}},
    {"c",  {kCa}},
    {"C",  {kCha}},
    {"j",  {kJa}},
    {"J",  {kJha}},
    {"z",  {kNya}},
    {"q",  {kTta}},
    {"Q",  {kTtha}},
    {"w",  {kDda}},
    {"W",  {kDdha}},
    {"N",  {kNna}},
    {"t",  {kTa}},
    {"T",  {kTha}},
    {"d",  {kDa}},
    {"D",  {kDha}},
    {"n",  {kNa}},
    {"p",  {kPa}},
    {"P",  {kPha}},
    {"b",  {kBa}},
    {"B",  {kBha}},
    {"m",  {kMa}},
    {"y",  {kYa}},
    {"r",  {kRa}},
    {"l",  {kLa}},
    {"L",  {kLla}},
    {"v",  {kVa}},
    {"S",  {kSha}},
    {"X",  {kSsa}},
    {"s",  {kSa}},
    {"h",  {kHa}},
    {"kx", {kKa, kNukta}},
    {"Kx", {kKha, kNukta}},
    {"gx", {kGa, kNukta}},
    {"jx", {kJa, kNukta}},
    {"wx", {kDda, kNukta}},
    {"Wx", {kDdha, kNukta}},
    {"Px", {kPha, kNukta}},
    {"yx", {kYa, kNukta}},
};

constexpr KeyRow kSigns[] = {
    // key units
    {"M", {kAnusvara}},
    {"H", {kVisarga}},
    {"*", {kCandrabindu}},
    {"^", {kZwnj}},         // zero width non-joiner
    {"&", {kZwj}},          // zero width joiner
    {"@", {kRupeeSign}},
};

// Punctuation keys that the signs above take: their own units (kAmpersand,
// kAsterisk and kAtSign) cannot be typed.
constexpr std::string_view kKeysTakenBySigns = "&*@";

}  // namespace

void FillKbdRows(Byte2ByteTable& vowels, Byte2ByteTable& consonants, Byte2ByteTable& others) {
  AddKeyRows(vowels, kVowels);
  AddKeyRows(consonants, kConsonants);
  AddKeyRows(others, kSigns);
  // Without the skip, the punctuation rows for "&", "*" and "@" would repeat keys that kSigns
  // already uses.
  AddCharacterKeys(others, kAsciiPunctuation, kKeysTakenBySigns);
  AddCharacterKeys(others, kAsciiDigits);
}

}  // namespace tvl
