#include "engine/tables/PhoneticTable.h"

#include <string_view>

#include "engine/tables/KeyRows.h"

namespace tvl {
namespace {

// One TvlCode value (up to two units) and its spellings, the written one
// first; unused spelling slots are null.
struct PhoneticRow {
  TvlUnit units[3];
  const char* spellings[3];
};

constexpr PhoneticRow kJoinersAndNasals[] = {
    // units      spellings
    {{180},       {"^"}},                 // zero width joiner
    {{181},       {"^^"}},                // zero width non-joiner
    {{90},        {"~M"}},                // candrabindu
    {{91},        {"M"}},                 // anusvara
    {{92},        {"H"}},                 // visarga
};

constexpr PhoneticRow kSignsAndFurtherNasals[] = {
    // units      spellings
    {{200},       {"@om"}},               // om
    {{201},       {"@rs"}},               // rupee sign
    {{202},       {"@av"}},               // avagraha
    {{203},       {"@ay"}},               // aytham
    {{204},       {"@sv"}},               // Vedic svarita
    {{205},       {"@ds"}},               // Vedic double svarita
    {{207},       {"@an", "@lb"}},        // Vedic anudatta
    {{206},       {"@la"}},               // Vedic sign
    {{208},       {"@da"}},               // Vedic sign
    {{209},       {"@db"}},               // Vedic sign
    {{210},       {"@s1"}},               // Vedic sign 1
    {{211},       {"@s2"}},               // Vedic sign 2
    {{212},       {"@s3"}},               // Vedic sign 3
    {{213},       {"@s4"}},               // Vedic sign 4
    {{214},       {"@s5"}},               // Vedic sign 5
    {{215},       {"@s6"}},               // Vedic sign 6
    {{191},       {"~n"}},                // further nasal
    {{192},       {"~m"}},                // further nasal
};

constexpr PhoneticRow kVowels[] = {
    // units      spellings
    {{100},       {"a"}},                 // a
    {{101},       {"A", "aa"}},           // aa
    {{102},       {"~a", "ae"}},          // vowel variant of a
    {{103},       {"~A", "aae"}},         // vowel variant of aa
    {{104},       {"i"}},                 // i
    {{105},       {"I", "ee"}},           // ii
    {{106},       {"u"}},                 // u
    {{107},       {"U", "oo"}},           // uu
    {{108},       {"~ru"}},               // vocalic r
    {{109},       {"~rU"}},               // vocalic rr
    {{110},       {"~lu"}},               // vocalic l
    {{111},       {"~lU"}},               // vocalic ll
    {{112},       {"~e"}},                // short e
    {{113},       {"e"}},                 // e
    {{114},       {"E"}},                 // long e
    {{115},       {"ai"}},                // ai
    {{116},       {"~o"}},                // short o
    {{117},       {"o"}},                 // o
    {{118},       {"O"}},                 // long o
    {{119},       {"au", "ou"}},          // au
};

constexpr PhoneticRow kConsonants[] = {
    // units      spellings
    {{130},       {"k"}},                 // ka
    {{130, 190},  {"kx"}},                // ka with nukta
    {{131},       {"K", "kh"}},           // kha
    {{131, 190},  {"Kx", "khx"}},         // kha with nukta
    {{132},       {"g"}},                 // ga
    {{132, 190},  {"gx"}},                // ga with nukta
    {{133},       {"G", "gh"}},           // gha
    {{134},       {"~g"}},                // nga
    {{135},       {"c", "ch"}},           // ca
    {{135, 190},  {"cx"}},                // ca with nukta
    {{136},       {"C", "Ch"}},           // cha
    {{137},       {"j"}},                 // ja
    {{137, 190},  {"z", "jx"}},           // ja with nukta
    {{138},       {"J", "jh"}},           // jha
    {{139},       {"~j"}},                // nya
    {{140},       {"T"}},                 // tta
    {{141},       {"Th"}},                // ttha
    {{142},       {"D"}},                 // dda
    {{142, 190},  {"Dx"}},                // dda with nukta
    {{143},       {"Dh"}},                // ddha
    {{143, 190},  {"Dhx"}},               // ddha with nukta
    {{144},       {"N"}},                 // nna
    {{145},       {"t"}},                 // ta
    {{146},       {"th"}},                // tha
    {{147},       {"d"}},                 // da
    {{148},       {"dh"}},                // dha
    {{149},       {"n"}},                 // na
    {{150},       {"nx"}},                // nnna
    {{152},       {"p"}},                 // pa
    {{153},       {"P", "ph"}},           // pha
    {{153, 190},  {"f", "Px", "phx"}},    // pha with nukta
    {{154},       {"b"}},                 // ba
    {{155},       {"B", "bh"}},           // bha
    {{156},       {"m"}},                 // ma
    {{157},       {"y"}},                 // ya
    {{157, 190},  {"Y", "yx"}},           // ya with nukta
    {{158},       {"r"}},                 // ra
    {{159},       {"R", "rx"}},           // rra
    {{161},       {"l"}},                 // la
    {{162},       {"L"}},                 // lla
    {{163},       {"Lx"}},                // llla
    {{165},       {"v", "w"}},            // va
    {{166},       {"S", "sh"}},           // sha
    {{167},       {"Sh"}},                // ssa
    {{168},       {"s"}},                 // sa
    {{169},       {"h", "~h"}},           // ha
};

void Add(Byte2ByteTable& table, const char* spelling, const TvlUnit* units) {
  AddConv(table, spelling, units, CONV_BOTH, INSERT_BY_LENGTH);
}

template <std::size_t N>
void AddRows(Byte2ByteTable& table, const PhoneticRow (&rows)[N]) {
  for (const PhoneticRow& row : rows)
    for (const char* spelling : row.spellings)
      if (spelling) Add(table, spelling, row.units);
}

}  // namespace

void FillPhoneticRows(Byte2ByteTable& vowels, Byte2ByteTable& consonants, Byte2ByteTable& others) {
  AddRows(others, kJoinersAndNasals);
  AddCharacterKeys(others, kAsciiPunctuation, kAsciiPunctuationFirst);
  AddCharacterKeys(others, kAsciiDigits, TVL_DIGIT_ZERO);
  AddRows(others, kSignsAndFurtherNasals);
  AddRows(vowels, kVowels);
  AddRows(consonants, kConsonants);
}

}  // namespace tvl
