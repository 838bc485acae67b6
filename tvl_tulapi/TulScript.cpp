// The Tulu script as data (the Tulu-Tigalari block, U+11380 to U+113FF); the
// engine builds every converter of the plugin tvl_tulapi from it. Tulu has
// no nukta, so U+1133C is not read and kNukta has no text.
#include "engine/shell/ScriptDefinition.h"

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
    {{kCandrabindu}, {0x113CA}},  // candrabindu
    {{kAnusvara},    {0x113CC}},  // anusvara
    {{kVisarga},     {0x113CD}},  // visarga
};

// Its own OM and avagraha, in place of Devanagari's.
constexpr UnicodeRow kTuluSigns[] = {
    {{kOm},       {0x113D7}},  // om
    {{kAvagraha}, {0x113B7}},  // avagraha
};

// Tulu text is written with the Kannada digits.
constexpr UnicodeRow kDigits[] = {
    {{kDigitZero},  {0x0CE6}},
    {{kDigitOne},   {0x0CE7}},
    {{kDigitTwo},   {0x0CE8}},
    {{kDigitThree}, {0x0CE9}},
    {{kDigitFour},  {0x0CEA}},
    {{kDigitFive},  {0x0CEB}},
    {{kDigitSix},   {0x0CEC}},
    {{kDigitSeven}, {0x0CED}},
    {{kDigitEight}, {0x0CEE}},
    {{kDigitNine},  {0x0CEF}},
};

constexpr UnicodeRow kVowels[] = {
    {{kA},         {0x11380}},  // a
    {{kAa},        {0x11381}},  // aa
    {{kI},         {0x11382}},  // i
    {{kIi},        {0x11383}},  // ii
    {{kU},         {0x11384}},  // u
    {{kUu},        {0x11385}},  // uu
    {{kVocalicR},  {0x11386}},  // vocalic r
    {{kVocalicRr}, {0x11387}},  // vocalic rr
    {{kVocalicL},  {0x11388}},  // vocalic l
    {{kVocalicLl}, {0x11389}},  // vocalic ll
    {{kEe},        {0x1138B}},  // ee
    {{kAi},        {0x1138E}},  // ai
    {{kOo},        {0x11390}},  // oo
    {{kAu},        {0x11391}},  // au
};

// The inherent a has no sign: its row is never matched.
constexpr UnicodeRow kVowelSigns[] = {
    {{kA},         {}},         // a
    {{kAa},        {0x113B8}},  // aa
    {{kI},         {0x113B9}},  // i
    {{kIi},        {0x113BA}},  // ii
    {{kU},         {0x113BB}},  // u
    {{kUu},        {0x113BC}},  // uu
    {{kVocalicR},  {0x113BD}},  // vocalic r
    {{kVocalicRr}, {0x113BE}},  // vocalic rr
    {{kVocalicL},  {0x113BF}},  // vocalic l
    {{kVocalicLl}, {0x113C0}},  // vocalic ll
    {{kEe},        {0x113C2}},  // ee
    {{kAi},        {0x113C5}},  // ai
    {{kOo},        {0x113C7}},  // oo
    {{kAu},        {0x113C8}},  // au
};

// Sequences read as one letter: the canonical decompositions of Unicode 16,
// so decomposed (NFD) text reads as the composed text. Longer keys win over
// their first parts alone.
constexpr UnicodeRow kComposedVowels[] = {
    {{kIi}, {0x11382, 0x113C9}},  // ii: i and au length mark
    {{kUu}, {0x11384, 0x113BB}},  // uu: u and sign u
    {{kAi}, {0x1138B, 0x113C2}},  // ai: ee and sign ee
    {{kAu}, {0x11390, 0x113C9}},  // au: oo and au length mark
};
constexpr UnicodeRow kComposedVowelSigns[] = {
    {{kAi}, {0x113C2, 0x113C2}},  // ai: sign ee twice
    {{kOo}, {0x113C2, 0x113B8}},  // oo: sign ee and sign aa
    {{kAu}, {0x113C2, 0x113C9}},  // au: sign ee and au length mark
};

// The au length mark alone after a consonant is the sign au, as in Grantha.
constexpr UnicodeRow kLengthMarkVowelSigns[] = {
    {{kAu}, {0x113C9}},  // au length mark
};

// The script's own dandas, read as the dandas the writer writes as U+0964
// and U+0965; the repha, written before the consonant it stands over, is
// ra with the virama.
constexpr UnicodeRow kReadOnlySigns[] = {
    {{kDanda},         {0x113D4}},  // danda
    {{kDanda, kDanda}, {0x113D5}},  // double danda
    {{kRa},            {0x113D1}},  // repha
};

// No row for kNnna: Tulu folds it into na.
constexpr UnicodeRow kConsonants[] = {
    {{kKa},   {0x11392}},  // ka
    {{kKha},  {0x11393}},  // kha
    {{kGa},   {0x11394}},  // ga
    {{kGha},  {0x11395}},  // gha
    {{kNga},  {0x11396}},  // nga
    {{kCa},   {0x11397}},  // ca
    {{kCha},  {0x11398}},  // cha
    {{kJa},   {0x11399}},  // ja
    {{kJha},  {0x1139A}},  // jha
    {{kNya},  {0x1139B}},  // nya
    {{kTta},  {0x1139C}},  // tta
    {{kTtha}, {0x1139D}},  // ttha
    {{kDda},  {0x1139E}},  // dda
    {{kDdha}, {0x1139F}},  // ddha
    {{kNna},  {0x113A0}},  // nna
    {{kTa},   {0x113A1}},  // ta
    {{kTha},  {0x113A2}},  // tha
    {{kDa},   {0x113A3}},  // da
    {{kDha},  {0x113A4}},  // dha
    {{kNa},   {0x113A5}},  // na
    {{kPa},   {0x113A6}},  // pa
    {{kPha},  {0x113A7}},  // pha
    {{kBa},   {0x113A8}},  // ba
    {{kBha},  {0x113A9}},  // bha
    {{kMa},   {0x113AA}},  // ma
    {{kYa},   {0x113AB}},  // ya
    {{kRa},   {0x113AC}},  // ra
    {{kRra},  {0x113B4}},  // rra
    {{kLa},   {0x113AD}},  // la
    {{kLla},  {0x113B3}},  // lla
    {{kLlla}, {0x113B5}},  // llla
    {{kVa},   {0x113AE}},  // va
    {{kSha},  {0x113AF}},  // sha
    {{kSsa},  {0x113B0}},  // ssa
    {{kSa},   {0x113B1}},  // sa
    {{kHa},   {0x113B2}},  // ha
};

// The block's vowels and vowel signs, unassigned code points included.
constexpr CodePointRange kVowelRanges[] = {
    {0x11380, 0x11391},
};
constexpr CodePointRange kVowelSignRanges[] = {
    {0x113B8, 0x113C9},
};

// Tulu has no letter nnna: it is written as na.
constexpr CodeFoldRow kTuluFolds[] = {
    // from        to
    {{kNnna}, {kNa}},  // nnna to na
};

}  // namespace

extern const ScriptDefinition kTuluScript;
constexpr ScriptDefinition kTuluScript = {
    .listed = ListedScriptNamed("Tulu"),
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
            .readOnlyVowelSigns = kLengthMarkVowelSigns,
            .readOnlyOthers = kReadOnlySigns,
        },
    .virama = kVirama,
    .readOnlyViramas = kReadOnlyViramas,
    .vowelRanges = kVowelRanges,
    .vowelSignRanges = kVowelSignRanges,
    .extraFolds = kTuluFolds,
};

}  // namespace tvl
