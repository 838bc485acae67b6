#include "engine/tables/InscriptTable.h"

#include <span>

#include "engine/tables/KeyRows.h"

namespace tvl {
namespace {

// "]" after a key is the layout's nukta modifier: after a consonant key it
// gives the nukta form or a related consonant, after "+" and "=" the vowel
// kVocalicRr, after ">" the avagraha and after "X" the om.
constexpr KeyRow kOthers[] = {
    // key units
    {"x",  {kAnusvara}},
    {"_",  {kVisarga}},
    {"X",  {kCandrabindu}},
    {"^",  {kZwnj}},              // zero width non-joiner
    {"&",  {kZwj}},               // zero width joiner
    {"*",  {kRupeeSign}},
    {">]", {kAvagraha}},
    {"X]", {kOm}},
    {" ",  {kSpace}},             // blank
    {".",  {kFullStop}},
    {",",  {kComma}},
    {"-",  {kHyphen}},            // hyphen-minus
    {"(",  {kLeftParenthesis}},
    {")",  {kRightParenthesis}},
    {">",  {kDanda}},
};

constexpr KeyRow kVowels[] = {
    // key units
    {"D",  {kA}},
    {"E",  {kAa}},
    {"F",  {kI}},
    {"R",  {kIi}},
    {"G",  {kU}},
    {"T",  {kUu}},
    {"+",  {kVocalicR}},
    {"+]", {kVocalicRr}},
    {"!",  {kCandraE}},
    {"Z",  {kE}},
    {"S",  {kEe}},
    {"W",  {kAi}},
    {"|",  {kCandraO}},
    {"~",  {kO}},
    {"A",  {kOo}},
    {"Q",  {kAu}},
};

// "D" first: it is an independent vowel's key too. The other vowel-sign
// keys give the independent vowel where no consonant precedes them.
constexpr KeyRow kVowelSigns[] = {
    // key units
    {"D",  {kA}},
    {"e",  {kAa}},
    {"f",  {kI}},
    {"r",  {kIi}},
    {"g",  {kU}},
    {"t",  {kUu}},
    {"=",  {kVocalicR}},
    {"=]", {kVocalicRr}},
    {"@",  {kCandraE}},
    {"z",  {kE}},
    {"s",  {kEe}},
    {"w",  {kAi}},
    {"\\", {kCandraO}},
    {"`",  {kO}},
    {"a",  {kOo}},
    {"q",  {kAu}},
};

constexpr KeyRow kConsonants[] = {
    // key units
    {"k",  {kKa}},
    {"K",  {kKha}},
    {"i",  {kGa}},
    {"I",  {kGha}},
    {"U",  {kNga}},
    {";",  {kCa}},
    {":",  {kCha}},
    {"p",  {kJa}},
    {"P",  {kJha}},
    {"}",  {kNya}},
    {"'",  {kTta}},
    {"\"", {kTtha}},
    {"[",  {kDda}},
    {"{",  {kDdha}},
    {"C",  {kNna}},
    {"l",  {kTa}},
    {"L",  {kTha}},
    {"o",  {kDa}},
    {"O",  {kDha}},
    {"v",  {kNa}},
    {"V",  {kNnna}},
    {"h",  {kPa}},
    {"H",  {kPha}},
    {"y",  {kBa}},
    {"Y",  {kBha}},
    {"c",  {kMa}},
    {"/",  {kYa}},
    {"j",  {kRa}},
    {"J",  {kRra}},
    {"n",  {kLa}},
    {"N",  {kLla}},
    {"B",  {kLlla}},
    {"b",  {kVa}},
    {"M",  {kSha}},
    {"<",  {kSsa}},
    {"m",  {kSa}},
    {"u",  {kHa}},
    {"v]", {kNnna}},
    {"j]", {kRra}},
    {"N]", {kLlla}},
    {"/]", {kYa, kNukta}},
    {"k]", {kKa, kNukta}},
    {"K]", {kKha, kNukta}},
    {"i]", {kGa, kNukta}},
    {";]", {kCa, kNukta}},
    {"p]", {kJa, kNukta}},
    {"[]", {kDda, kNukta}},
    {"{]", {kDdha, kNukta}},
    {"H]", {kPha, kNukta}},
    {"?",  {kYa, kNukta}},
    {"#",  {kRa}},            // ra after a dead consonant
    {"$",  {kRa}},            // without vowel
    {"%",  {kJa, kNya}},
};

}  // namespace

void FillInscriptRows(Byte2ByteTable& others, Byte2ByteTable& vowels, Byte2ByteTable& vowelSigns,
                      Byte2ByteTable& consonants) {
  AddKeyRows(others, kOthers);
  AddCharacterKeys(others, kAsciiDigits);
  AddKeyRows(vowels, kVowels);
  AddKeyRows(vowels, std::span(kVowelSigns).subspan(1));
  AddKeyRows(vowelSigns, kVowelSigns);
  AddKeyRows(consonants, kConsonants);
}

}  // namespace tvl
