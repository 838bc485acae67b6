// The Tulu script as data (the Tulu-Tigalari block, U+11380 to U+113FF); the
// engine builds every converter of the plugin tvl_tulapi from it. Tulu has
// no nukta, so U+1133C is not read and 190 has no text.
#include "engine/ScriptDefinition.h"

namespace tvl {
namespace {

constexpr char32_t kVirama = 0x113CE;

// Read as the virama, never written: the writer writes the visible virama
// above. The conjoiner joins a consonant to the next one in a stacked
// conjunct, and that conjunct's TvlCode is the dead consonant before the
// next, as with the visible virama.
constexpr char32_t kReadOnlyViramas[] = {
    0x113CF,  // looped virama
    0x113D0,  // conjoiner
};

constexpr UnicodeRow kNasalSigns[] = {
    // TvlCode     text
    {{90},        {0x113CA}},  // candrabindu
    {{91},        {0x113CC}},  // anusvara
    {{92},        {0x113CD}},  // visarga
};

// Its own OM and avagraha, in place of Devanagari's.
constexpr UnicodeRow kTuluSigns[] = {
    {{200},       {0x113D7}},  // om
    {{202},       {0x113B7}},  // avagraha
};

// Tulu text is written with the Kannada digits.
constexpr UnicodeRow kDigits[] = {
    {{70},        {0x0CE6}},   // digit zero
    {{71},        {0x0CE7}},   // digit one
    {{72},        {0x0CE8}},   // digit two
    {{73},        {0x0CE9}},   // digit three
    {{74},        {0x0CEA}},   // digit four
    {{75},        {0x0CEB}},   // digit five
    {{76},        {0x0CEC}},   // digit six
    {{77},        {0x0CED}},   // digit seven
    {{78},        {0x0CEE}},   // digit eight
    {{79},        {0x0CEF}},   // digit nine
};

constexpr UnicodeRow kVowels[] = {
    {{100},       {0x11380}},  // a
    {{101},       {0x11381}},  // aa
    {{104},       {0x11382}},  // i
    {{105},       {0x11383}},  // ii
    {{106},       {0x11384}},  // u
    {{107},       {0x11385}},  // uu
    {{108},       {0x11386}},  // vocalic r
    {{109},       {0x11387}},  // vocalic rr
    {{110},       {0x11388}},  // vocalic l
    {{111},       {0x11389}},  // vocalic ll
    {{114},       {0x1138B}},  // ee
    {{115},       {0x1138E}},  // ai
    {{118},       {0x11390}},  // oo
    {{119},       {0x11391}},  // au
};

// The inherent a has no sign: its row is never matched.
constexpr UnicodeRow kVowelSigns[] = {
    {{100},       {}},         // a
    {{101},       {0x113B8}},  // aa
    {{104},       {0x113B9}},  // i
    {{105},       {0x113BA}},  // ii
    {{106},       {0x113BB}},  // u
    {{107},       {0x113BC}},  // uu
    {{108},       {0x113BD}},  // vocalic r
    {{109},       {0x113BE}},  // vocalic rr
    {{110},       {0x113BF}},  // vocalic l
    {{111},       {0x113C0}},  // vocalic ll
    {{114},       {0x113C2}},  // ee
    {{115},       {0x113C5}},  // ai
    {{118},       {0x113C7}},  // oo
    {{119},       {0x113C8}},  // au
};

// Sequences read as one letter: the canonical decompositions of Unicode 16,
// so decomposed (NFD) text reads as the composed text. Longer keys win over
// their first parts alone.
constexpr UnicodeRow kComposedVowels[] = {
    {{105},       {0x11382, 0x113C9}},  // ii: i and au length mark
    {{107},       {0x11384, 0x113BB}},  // uu: u and sign u
    {{115},       {0x1138B, 0x113C2}},  // ai: ee and sign ee
    {{119},       {0x11390, 0x113C9}},  // au: oo and au length mark
};
constexpr UnicodeRow kComposedVowelSigns[] = {
    {{115},       {0x113C2, 0x113C2}},  // ai: sign ee twice
    {{118},       {0x113C2, 0x113B8}},  // oo: sign ee and sign aa
    {{119},       {0x113C2, 0x113C9}},  // au: sign ee and au length mark
};

// No row for 150: Tulu folds it into na.
constexpr UnicodeRow kConsonants[] = {
    {{130},       {0x11392}},  // ka
    {{131},       {0x11393}},  // kha
    {{132},       {0x11394}},  // ga
    {{133},       {0x11395}},  // gha
    {{134},       {0x11396}},  // nga
    {{135},       {0x11397}},  // ca
    {{136},       {0x11398}},  // cha
    {{137},       {0x11399}},  // ja
    {{138},       {0x1139A}},  // jha
    {{139},       {0x1139B}},  // nya
    {{140},       {0x1139C}},  // tta
    {{141},       {0x1139D}},  // ttha
    {{142},       {0x1139E}},  // dda
    {{143},       {0x1139F}},  // ddha
    {{144},       {0x113A0}},  // nna
    {{145},       {0x113A1}},  // ta
    {{146},       {0x113A2}},  // tha
    {{147},       {0x113A3}},  // da
    {{148},       {0x113A4}},  // dha
    {{149},       {0x113A5}},  // na
    {{152},       {0x113A6}},  // pa
    {{153},       {0x113A7}},  // pha
    {{154},       {0x113A8}},  // ba
    {{155},       {0x113A9}},  // bha
    {{156},       {0x113AA}},  // ma
    {{157},       {0x113AB}},  // ya
    {{158},       {0x113AC}},  // ra
    {{159},       {0x113B4}},  // rra
    {{161},       {0x113AD}},  // la
    {{162},       {0x113B3}},  // lla
    {{163},       {0x113B5}},  // llla
    {{165},       {0x113AE}},  // va
    {{166},       {0x113AF}},  // sha
    {{167},       {0x113B0}},  // ssa
    {{168},       {0x113B1}},  // sa
    {{169},       {0x113B2}},  // ha
};

// The block's vowels and vowel signs, unassigned code points included.
constexpr CodePointRange kVowelRanges[] = {
    {0x11380, 0x11391},
};
constexpr CodePointRange kVowelSignRanges[] = {
    {0x113B8, 0x113C8},
};

// Tulu has no letter nnna: it is written as na.
constexpr CodeFoldRow kTuluFolds[] = {
    // from        to
    {{150},       {149}},  // nnna to na
};

// Tulu sort keys lie 0x200 below Grantha's, from U+E920 on.
constexpr int kTuluKeyPage = 0xE920;

}  // namespace

extern const ScriptDefinition kTuluScript;
constexpr ScriptDefinition kTuluScript = {
    .name = "Tulu",
    .pluginFile = "tvl_tulapi",
    .unicode =
        {
            .nasalSigns = kNasalSigns,
            .ownSigns = kTuluSigns,
            .digits = kDigits,
            .vowels = kVowels,
            .vowelSigns = kVowelSigns,
            .consonants = kConsonants,
            .decomposedVowels = kComposedVowels,
            .decomposedVowelSigns = kComposedVowelSigns,
        },
    .virama = kVirama,
    .readOnlyViramas = kReadOnlyViramas,
    .vowelRanges = kVowelRanges,
    .vowelSignRanges = kVowelSignRanges,
    .extraFolds = kTuluFolds,
    .sortKeyPage = kTuluKeyPage,
};

}  // namespace tvl
