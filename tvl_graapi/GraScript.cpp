// The Grantha script as data (U+11300 to U+1137F); the engine builds every
// converter of the plugin tvl_graapi from it.
#include "engine/ScriptDefinition.h"

namespace tvl {
namespace {

constexpr char32_t kVirama = 0x1134D;

constexpr UnicodeRow kNasalSigns[] = {
    // TvlCode     text
    {{90},        {0x11301}},  // candrabindu
    {{91},        {0x11302}},  // anusvara
    {{92},        {0x11303}},  // visarga
};

constexpr UnicodeRow kNukta[] = {
    {{190},       {0x1133C}},  // nukta
};

// Its own OM and avagraha, in place of Devanagari's.
constexpr UnicodeRow kGranthaSigns[] = {
    {{200},       {0x11350}},  // om
    {{202},       {0x1133D}},  // avagraha
};

// Grantha text is written with the Tamil digits.
constexpr UnicodeRow kDigits[] = {
    {{70},        {0x0BE6}},   // digit zero
    {{71},        {0x0BE7}},   // digit one
    {{72},        {0x0BE8}},   // digit two
    {{73},        {0x0BE9}},   // digit three
    {{74},        {0x0BEA}},   // digit four
    {{75},        {0x0BEB}},   // digit five
    {{76},        {0x0BEC}},   // digit six
    {{77},        {0x0BED}},   // digit seven
    {{78},        {0x0BEE}},   // digit eight
    {{79},        {0x0BEF}},   // digit nine
};

constexpr UnicodeRow kVowels[] = {
    {{100},       {0x11305}},  // a
    {{101},       {0x11306}},  // aa
    {{104},       {0x11307}},  // i
    {{105},       {0x11308}},  // ii
    {{106},       {0x11309}},  // u
    {{107},       {0x1130A}},  // uu
    {{108},       {0x1130B}},  // vocalic r
    {{109},       {0x11360}},  // vocalic rr
    {{110},       {0x1130C}},  // vocalic l
    {{111},       {0x11361}},  // vocalic ll
    {{114},       {0x1130F}},  // ee
    {{115},       {0x11310}},  // ai
    {{118},       {0x11313}},  // oo
    {{119},       {0x11314}},  // au
};

// The inherent a has no sign: its row is never matched.
constexpr UnicodeRow kVowelSigns[] = {
    {{100},       {}},         // a
    {{101},       {0x1133E}},  // aa
    {{104},       {0x1133F}},  // i
    {{105},       {0x11340}},  // ii
    {{106},       {0x11341}},  // u
    {{107},       {0x11342}},  // uu
    {{108},       {0x11343}},  // vocalic r
    {{109},       {0x11344}},  // vocalic rr
    {{110},       {0x11362}},  // vocalic l
    {{111},       {0x11363}},  // vocalic ll
    {{114},       {0x11347}},  // ee
    {{115},       {0x11348}},  // ai
    {{118},       {0x1134B}},  // oo
    {{119},       {0x1134C}},  // au
};

// Sequences read as one sign: the canonical decompositions of the two
// precomposed signs, so decomposed (NFD) text reads as the composed text.
// The longer key wins over sign E alone.
constexpr UnicodeRow kComposedVowelSigns[] = {
    {{118},       {0x11347, 0x1133E}},  // oo: sign ee and sign aa
    {{119},       {0x11347, 0x11357}},  // au: sign ee and au length mark
};

constexpr UnicodeRow kConsonants[] = {
    {{130},       {0x11315}},           // ka
    {{131},       {0x11316}},           // kha
    {{132},       {0x11317}},           // ga
    {{133},       {0x11318}},           // gha
    {{134},       {0x11319}},           // nga
    {{135},       {0x1131A}},           // ca
    {{136},       {0x1131B}},           // cha
    {{137},       {0x1131C}},           // ja
    {{138},       {0x1131D}},           // jha
    {{139},       {0x1131E}},           // nya
    {{140},       {0x1131F}},           // tta
    {{141},       {0x11320}},           // ttha
    {{142},       {0x11321}},           // dda
    {{143},       {0x11322}},           // ddha
    {{144},       {0x11323}},           // nna
    {{145},       {0x11324}},           // ta
    {{146},       {0x11325}},           // tha
    {{147},       {0x11326}},           // da
    {{148},       {0x11327}},           // dha
    {{149},       {0x11328}},           // na
    {{150},       {0x11328, 0x1133C}},  // nnna: na with nukta
    {{152},       {0x1132A}},           // pa
    {{153},       {0x1132B}},           // pha
    {{154},       {0x1132C}},           // ba
    {{155},       {0x1132D}},           // bha
    {{156},       {0x1132E}},           // ma
    {{157},       {0x1132F}},           // ya
    {{158},       {0x11330}},           // ra
    {{159},       {0x11330, 0x1133C}},  // rra: ra with nukta
    {{161},       {0x11332}},           // la
    {{162},       {0x11333}},           // lla
    {{163},       {0x11333, 0x1133C}},  // llla: lla with nukta
    {{165},       {0x11335}},           // va
    {{166},       {0x11336}},           // sha
    {{167},       {0x11337}},           // ssa
    {{168},       {0x11338}},           // sa
    {{169},       {0x11339}},           // ha
};

// The blocks' vowels and vowel signs, unassigned code points included.
constexpr CodePointRange kVowelRanges[] = {
    {0x11305, 0x11314},
    {0x11360, 0x11361},
};
constexpr CodePointRange kVowelSignRanges[] = {
    {0x1133E, 0x1134C},
    {0x11362, 0x11363},
};

// Grantha sort keys lie from U+EB20 on.
constexpr int kGranthaKeyPage = 0xEB20;

}  // namespace

extern const ScriptDefinition kGranthaScript;
constexpr ScriptDefinition kGranthaScript = {
    .name = "Grantha",
    .pluginFile = "tvl_graapi",
    .unicode =
        {
            .nasalSigns = kNasalSigns,
            .nukta = kNukta,
            .ownSigns = kGranthaSigns,
            .digits = kDigits,
            .vowels = kVowels,
            .vowelSigns = kVowelSigns,
            .consonants = kConsonants,
            .decomposedVowelSigns = kComposedVowelSigns,
        },
    .virama = kVirama,
    .vowelRanges = kVowelRanges,
    .vowelSignRanges = kVowelSignRanges,
    .sortKeyPage = kGranthaKeyPage,
};

}  // namespace tvl
