// The Grantha script as data (U+11300 to U+1137F); the engine builds every
// converter of the plugin tvl_graapi from it.
#include "engine/shell/ScriptDefinition.h"

namespace tvl {
namespace {

constexpr char32_t kVirama = 0x1134D;

constexpr UnicodeRow kNasalSigns[] = {
    // TvlCode     text
    {{kCandrabindu}, {0x11301}},  // candrabindu
    {{kAnusvara},    {0x11302}},  // anusvara
    {{kVisarga},     {0x11303}},  // visarga
};

constexpr UnicodeRow kNuktaRows[] = {
    {{kNukta}, {0x1133C}},  // nukta
};

// Its own OM and avagraha, in place of Devanagari's.
constexpr UnicodeRow kGranthaSigns[] = {
    {{kOm},       {0x11350}},  // om
    {{kAvagraha}, {0x1133D}},  // avagraha
};

// Grantha text is written with the Tamil digits.
constexpr UnicodeRow kDigits[] = {
    {{kDigitZero},  {0x0BE6}},
    {{kDigitOne},   {0x0BE7}},
    {{kDigitTwo},   {0x0BE8}},
    {{kDigitThree}, {0x0BE9}},
    {{kDigitFour},  {0x0BEA}},
    {{kDigitFive},  {0x0BEB}},
    {{kDigitSix},   {0x0BEC}},
    {{kDigitSeven}, {0x0BED}},
    {{kDigitEight}, {0x0BEE}},
    {{kDigitNine},  {0x0BEF}},
};

constexpr UnicodeRow kVowels[] = {
    {{kA},         {0x11305}},  // a
    {{kAa},        {0x11306}},  // aa
    {{kI},         {0x11307}},  // i
    {{kIi},        {0x11308}},  // ii
    {{kU},         {0x11309}},  // u
    {{kUu},        {0x1130A}},  // uu
    {{kVocalicR},  {0x1130B}},  // vocalic r
    {{kVocalicRr}, {0x11360}},  // vocalic rr
    {{kVocalicL},  {0x1130C}},  // vocalic l
    {{kVocalicLl}, {0x11361}},  // vocalic ll
    {{kEe},        {0x1130F}},  // ee
    {{kAi},        {0x11310}},  // ai
    {{kOo},        {0x11313}},  // oo
    {{kAu},        {0x11314}},  // au
};

// The inherent a has no sign: its row is never matched.
constexpr UnicodeRow kVowelSigns[] = {
    {{kA},         {}},         // a
    {{kAa},        {0x1133E}},  // aa
    {{kI},         {0x1133F}},  // i
    {{kIi},        {0x11340}},  // ii
    {{kU},         {0x11341}},  // u
    {{kUu},        {0x11342}},  // uu
    {{kVocalicR},  {0x11343}},  // vocalic r
    {{kVocalicRr}, {0x11344}},  // vocalic rr
    {{kVocalicL},  {0x11362}},  // vocalic l
    {{kVocalicLl}, {0x11363}},  // vocalic ll
    {{kEe},        {0x11347}},  // ee
    {{kAi},        {0x11348}},  // ai
    {{kOo},        {0x1134B}},  // oo
    {{kAu},        {0x1134C}},  // au
};

// Sequences read as one sign: the canonical decompositions of the two
// precomposed signs, so decomposed (NFD) text reads as the composed text.
// The longer key wins over sign E alone.
constexpr UnicodeRow kComposedVowelSigns[] = {
    {{kOo}, {0x11347, 0x1133E}},  // oo: sign ee and sign aa
    {{kAu}, {0x11347, 0x11357}},  // au: sign ee and au length mark
};

// Later Grantha writes au after a consonant with the length mark alone.
constexpr UnicodeRow kLaterVowelSigns[] = {
    {{kAu}, {0x11357}},  // au length mark
};

// The combining anusvara above is read as the anusvara; the writer writes
// the spacing one.
constexpr UnicodeRow kReadOnlySigns[] = {
    {{kAnusvara}, {0x11300}},  // combining anusvara above
};

constexpr UnicodeRow kConsonants[] = {
    {{kKa},   {0x11315}},           // ka
    {{kKha},  {0x11316}},           // kha
    {{kGa},   {0x11317}},           // ga
    {{kGha},  {0x11318}},           // gha
    {{kNga},  {0x11319}},           // nga
    {{kCa},   {0x1131A}},           // ca
    {{kCha},  {0x1131B}},           // cha
    {{kJa},   {0x1131C}},           // ja
    {{kJha},  {0x1131D}},           // jha
    {{kNya},  {0x1131E}},           // nya
    {{kTta},  {0x1131F}},           // tta
    {{kTtha}, {0x11320}},           // ttha
    {{kDda},  {0x11321}},           // dda
    {{kDdha}, {0x11322}},           // ddha
    {{kNna},  {0x11323}},           // nna
    {{kTa},   {0x11324}},           // ta
    {{kTha},  {0x11325}},           // tha
    {{kDa},   {0x11326}},           // da
    {{kDha},  {0x11327}},           // dha
    {{kNa},   {0x11328}},           // na
    {{kNnna}, {0x11328, 0x1133C}},  // nnna: na with nukta
    {{kPa},   {0x1132A}},           // pa
    {{kPha},  {0x1132B}},           // pha
    {{kBa},   {0x1132C}},           // ba
    {{kBha},  {0x1132D}},           // bha
    {{kMa},   {0x1132E}},           // ma
    {{kYa},   {0x1132F}},           // ya
    {{kRa},   {0x11330}},           // ra
    {{kRra},  {0x11330, 0x1133C}},  // rra: ra with nukta
    {{kLa},   {0x11332}},           // la
    {{kLla},  {0x11333}},           // lla
    {{kLlla}, {0x11333, 0x1133C}},  // llla: lla with nukta
    {{kVa},   {0x11335}},           // va
    {{kSha},  {0x11336}},           // sha
    {{kSsa},  {0x11337}},           // ssa
    {{kSa},   {0x11338}},           // sa
    {{kHa},   {0x11339}},           // ha
};

// The blocks' vowels and vowel signs, unassigned code points included.
constexpr CodePointRange kVowelRanges[] = {
    {0x11305, 0x11314},
    {0x11360, 0x11361},
};
constexpr CodePointRange kVowelSignRanges[] = {
    {0x1133E, 0x1134C},
    {0x11357, 0x11357},
    {0x11362, 0x11363},
};

}  // namespace

extern const ScriptDefinition kGranthaScript;
constexpr ScriptDefinition kGranthaScript = {
    .listed = ListedScriptNamed("Grantha"),
    .unicode =
        {
            .nasalSigns = kNasalSigns,
            .nukta = kNuktaRows,
            .ownSigns = kGranthaSigns,
            .digits = kDigits,
            .vowels = kVowels,
            .vowelSigns = kVowelSigns,
            .consonants = kConsonants,
            .decomposedVowelSigns = kComposedVowelSigns,
            .readOnlyVowelSigns = kLaterVowelSigns,
            .readOnlyOthers = kReadOnlySigns,
        },
    .virama = kVirama,
    .vowelRanges = kVowelRanges,
    .vowelSignRanges = kVowelSignRanges,
};

}  // namespace tvl
