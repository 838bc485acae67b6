#include "engine/tables/Iso15919Table.h"

#include "common/ScriptClass.h"
#include "engine/formats/Normalize.h"

namespace tvl {
namespace {

// One TvlCode string (up to two units) and one text of up to four code
// points, each 0-padded; no code points give the empty text.
struct IsoRow {
  TvlUnit code[3];
  char32_t text[4];
};

// Combining marks of the transliteration.
constexpr char32_t kAcute = 0x0301;
constexpr char32_t kCircumflex = 0x0302;
constexpr char32_t kTilde = 0x0303;
constexpr char32_t kMacron = 0x0304;
constexpr char32_t kDotAbove = 0x0307;
constexpr char32_t kCandrabindu = 0x0310;
constexpr char32_t kDotBelow = 0x0323;
constexpr char32_t kRingBelow = 0x0325;
constexpr char32_t kMacronBelow = 0x0331;
constexpr char32_t kLowLine = 0x0332;

// Where a unit has two rows the first, shorter text is the one written;
// where a text has two units, the unit of the earlier row is read (the
// hyphen as the joiner, the right quote as the quote, the lone dot below
// as the Vedic sign, ê as 112, ṉ as 150). The readers take the quote
// right before a letter as the avagraha (IsoAvagrahaRule.h).
constexpr IsoRow kIsoRows[] = {
    // code       text
    {{180},       {0x002D}},                          // zero width joiner as hyphen
    {{181},       {0x2013}},                          // zero width non-joiner as en dash
    {{32},        {0x0020}},                          // space
    {{33},        {0x0021}},                          // exclamation mark
    {{34},        {0x0022}},                          // quotation mark
    {{35},        {0x0023}},                          // number sign
    {{36},        {0x0024}},                          // dollar sign
    {{37},        {0x0025}},                          // percent sign
    {{38},        {0x0026}},                          // ampersand
    {{59},        {0x2018}},                          // left single quotation mark
    {{59, 59},    {0x201C}},                          // left double quotation mark
    {{39},        {0x2019}},                          // right single quotation mark
    {{39},        {0x0027}},                          // apostrophe, read as the right quote
    {{39, 39},    {0x201D}},                          // right double quotation mark
    {{40},        {0x0028}},                          // left parenthesis
    {{41},        {0x0029}},                          // right parenthesis
    {{42},        {0x002A}},                          // asterisk
    {{43},        {0x002B}},                          // plus sign
    {{44},        {0x002C}},                          // comma
    {{45},        {0x002D}},                          // hyphen-minus
    {{46},        {0x002E}},                          // full stop
    {{47},        {0x002F}},                          // solidus
    {{48},        {0x003A}},                          // colon
    {{49},        {0x003B}},                          // semicolon
    {{50},        {0x003C}},                          // less-than sign
    {{51},        {0x003D}},                          // equals sign
    {{52},        {0x003E}},                          // greater-than sign
    {{53},        {0x003F}},                          // question mark
    {{54},        {0x0040}},                          // commercial at
    {{55},        {0x005B}},                          // left square bracket
    {{56},        {0x005C}},                          // reverse solidus
    {{57},        {0x005D}},                          // right square bracket
    {{58},        {0x005F}},                          // low line
    {{60},        {0x007B}},                          // left curly bracket
    {{61},        {0x007C}},                          // danda as vertical line
    {{62},        {0x007D}},                          // right curly bracket
    {{200},       {0x014D, 'm', kCandrabindu}},       // om
    {{201},       {'R', 's'}},                        // rupee sign
    {{202},       {0x2019}},                          // avagraha as right quote
    {{70},        {'0'}},                             // digit zero
    {{71},        {'1'}},                             // digit one
    {{72},        {'2'}},                             // digit two
    {{73},        {'3'}},                             // digit three
    {{74},        {'4'}},                             // digit four
    {{75},        {'5'}},                             // digit five
    {{76},        {'6'}},                             // digit six
    {{77},        {'7'}},                             // digit seven
    {{78},        {'8'}},                             // digit eight
    {{79},        {'9'}},                             // digit nine
    {{204},       {0x030D}},                          // Vedic udatta
    {{205},       {0x030E}},                          // Vedic double svarita
    {{206},       {0x0305}},                          // Vedic prenkha
    {{207},       {kLowLine}},                        // Vedic anudatta
    {{208},       {kDotAbove}},                       // Vedic karshana
    {{209},       {kDotBelow}},                       // Vedic dot below
    {{190},       {kDotBelow}},                       // nukta
    {{90},        {'m', kCandrabindu}},               // candrabindu m̐
    {{91},        {0x1E41}},                          // anusvara ṁ
    {{91},        {'m', kDotAbove}},                  // anusvara, decomposed
    {{92},        {0x1E25}},                          // visarga ḥ
    {{92},        {'h', kDotBelow}},                  // visarga, decomposed
    {{100},       {'a'}},                             // a
    {{101},       {0x0101}},                          // ā
    {{101},       {'a', kMacron}},                    // ā, decomposed
    {{104},       {'i'}},                             // i
    {{104},       {':', 'i'}},                        // i after a
    {{105},       {0x012B}},                          // ī
    {{105},       {'i', kMacron}},                    // ī, decomposed
    {{106},       {'u'}},                             // u
    {{106},       {':', 'u'}},                        // u after a
    {{107},       {0x016B}},                          // ū
    {{107},       {'u', kMacron}},                    // ū, decomposed
    {{108},       {'r', kRingBelow}},                 // r̥
    {{109},       {'r', kRingBelow, kMacron}},        // r̥̄
    {{110},       {'l', kRingBelow}},                 // l̥
    {{111},       {'l', kRingBelow, kMacron}},        // l̥̄
    {{112},       {0x00EA}},                          // ê
    {{112},       {'e', kCircumflex}},                // ê, decomposed
    {{102},       {0x00EA}},                          // vowel variant of a as ê
    {{113},       {'e'}},                             // e
    {{114},       {0x0113}},                          // ē
    {{114},       {'e', kMacron}},                    // ē, decomposed
    {{115},       {'a', 'i'}},                        // ai
    {{116},       {0x00F4}},                          // ô
    {{116},       {'o', kCircumflex}},                // ô, decomposed
    {{117},       {'o'}},                             // o
    {{118},       {0x014D}},                          // ō
    {{118},       {'o', kMacron}},                    // ō, decomposed
    {{119},       {'a', 'u'}},                        // au
    {{130},       {'k'}},                             // ka
    {{131},       {'k', 'h'}},                        // kha
    {{132},       {'g'}},                             // ga
    {{133},       {'g', 'h'}},                        // gha
    {{134},       {0x1E45}},                          // nga ṅ
    {{134},       {'n', kDotAbove}},                  // nga, decomposed
    {{135},       {'c'}},                             // ca
    {{136},       {'c', 'h'}},                        // cha
    {{137},       {'j'}},                             // ja
    {{138},       {'j', 'h'}},                        // jha
    {{139},       {0x00F1}},                          // nya ñ
    {{139},       {'n', kTilde}},                     // nya, decomposed
    {{140},       {0x1E6D}},                          // tta ṭ
    {{140},       {'t', kDotBelow}},                  // tta, decomposed
    {{141},       {0x1E6D, 'h'}},                     // ttha ṭh
    {{141},       {'t', kDotBelow, 'h'}},             // ttha, decomposed
    {{142},       {0x1E0D}},                          // dda ḍ
    {{142},       {'d', kDotBelow}},                  // dda, decomposed
    {{143},       {0x1E0D, 'h'}},                     // ddha ḍh
    {{143},       {'d', kDotBelow, 'h'}},             // ddha, decomposed
    {{144},       {0x1E47}},                          // nna ṇ
    {{144},       {'n', kDotBelow}},                  // nna, decomposed
    {{145},       {'t'}},                             // ta
    {{146},       {'t', 'h'}},                        // tha
    {{147},       {'d'}},                             // da
    {{148},       {'d', 'h'}},                        // dha
    {{149},       {'n'}},                             // na
    {{150},       {0x1E49}},                          // nnna ṉ
    {{150},       {'n', kMacronBelow}},               // nnna, decomposed
    {{149, 190},  {0x1E49}},                          // na with nukta as ṉ
    {{149, 190},  {'n', kMacronBelow}},               // na with nukta, decomposed
    {{152},       {'p'}},                             // pa
    {{153},       {'p', 'h'}},                        // pha
    {{154},       {'b'}},                             // ba
    {{155},       {'b', 'h'}},                        // bha
    {{156},       {'m'}},                             // ma
    {{157},       {'y'}},                             // ya
    {{158},       {'r'}},                             // ra
    {{159},       {0x1E5F}},                          // rra ṟ
    {{159},       {'r', kMacronBelow}},               // rra, decomposed
    {{161},       {'l'}},                             // la
    {{162},       {0x1E37}},                          // lla ḷ
    {{162},       {'l', kDotBelow}},                  // lla, decomposed
    {{163},       {0x1E3B}},                          // llla ḻ
    {{163},       {'l', kMacronBelow}},               // llla, decomposed
    {{165},       {'v'}},                             // va
    {{166},       {0x015B}},                          // sha ś
    {{166},       {'s', kAcute}},                     // sha, decomposed
    {{167},       {0x1E63}},                          // ssa ṣ
    {{167},       {'s', kDotBelow}},                  // ssa, decomposed
    {{168},       {'s'}},                             // sa
    {{169},       {'h'}},                             // ha
    {{169},       {':', 'h'}},                        // ha after an aspirable stop
    {{191},       {0x1E43}},                          // further nasal ṃ
    {{191},       {'m', kDotBelow}},                  // further nasal, decomposed
    {{192},       {}},                                // further nasal, not written
    {{203},       {0x1E35}},                          // aytham ḵ
    {{203},       {'k', kMacronBelow}},               // aytham, decomposed
    {{130, 190},  {'q'}},                             // qa
    {{131, 190},  {'k', kLowLine, 'h', kLowLine}},    // kha with nukta k̲h̲
    {{135, 190},  {0x0109}},                          // ca with nukta ĉ
    {{135, 190},  {'c', kCircumflex}},                // ca with nukta, decomposed
    {{132, 190},  {0x0121}},                          // ga with nukta ġ
    {{132, 190},  {'g', kDotAbove}},                  // ga with nukta, decomposed
    {{137, 190},  {'z'}},                             // za
    {{142, 190},  {0x1E5B}},                          // dda with nukta ṛ
    {{142, 190},  {'r', kDotBelow}},                  // dda with nukta, decomposed
    {{143, 190},  {0x1E5B, 'h'}},                     // ddha with nukta ṛh
    {{143, 190},  {'r', kDotBelow, 'h'}},             // ddha with nukta, decomposed
    {{153, 190},  {'f'}},                             // fa
    {{157, 190},  {0x1E8F}},                          // ya with nukta ẏ
    {{157, 190},  {'y', kDotAbove}},                  // ya with nukta, decomposed
};

// Letters with diacritics have one byte above 127 each; ASCII letters
// stand for themselves. Where a unit has several rows the first is
// written, all are read.
constexpr CodeFoldRow kIsoAnsiRows[] = {
    // code       bytes
    {{180},       {196}},                             // zero width joiner
    {{181},       {197}},                             // zero width non-joiner
    {{32},        {32}},                              // space
    {{33},        {33}},                              // exclamation mark
    {{34},        {34}},                              // quotation mark
    {{35},        {35}},                              // number sign
    {{36},        {36}},                              // dollar sign
    {{37},        {37}},                              // percent sign
    {{38},        {38}},                              // ampersand
    {{39},        {39}},                              // apostrophe
    {{40},        {40}},                              // left parenthesis
    {{41},        {41}},                              // right parenthesis
    {{42},        {42}},                              // asterisk
    {{43},        {43}},                              // plus sign
    {{44},        {44}},                              // comma
    {{45},        {45}},                              // hyphen-minus
    {{46},        {46}},                              // full stop
    {{47},        {47}},                              // solidus
    {{48},        {58}},                              // colon
    {{49},        {59}},                              // semicolon
    {{50},        {60}},                              // less-than sign
    {{51},        {61}},                              // equals sign
    {{52},        {62}},                              // greater-than sign
    {{53},        {63}},                              // question mark
    {{54},        {64}},                              // commercial at
    {{55},        {91}},                              // left square bracket
    {{56},        {92}},                              // reverse solidus
    {{57},        {93}},                              // right square bracket
    {{58},        {95}},                              // low line
    {{59},        {96}},                              // backquote
    {{60},        {123}},                             // left curly bracket
    {{61},        {124}},                             // danda as vertical line
    {{62},        {125}},                             // right curly bracket
    {{70},        {'0'}},                             // digit zero
    {{71},        {'1'}},                             // digit one
    {{72},        {'2'}},                             // digit two
    {{73},        {'3'}},                             // digit three
    {{74},        {'4'}},                             // digit four
    {{75},        {'5'}},                             // digit five
    {{76},        {'6'}},                             // digit six
    {{77},        {'7'}},                             // digit seven
    {{78},        {'8'}},                             // digit eight
    {{79},        {'9'}},                             // digit nine
    {{204},       {199}},                             // Vedic udatta
    {{205},       {200}},                             // Vedic double svarita
    {{206},       {213}},                             // Vedic prenkha
    {{207},       {198}},                             // Vedic anudatta
    {{208},       {215}},                             // Vedic karshana
    {{209},       {214}},                             // Vedic dot below
    {{90},        {176}},                             // candrabindu m̐
    {{91},        {175}},                             // anusvara ṁ
    {{92},        {166}},                             // visarga ḥ
    {{200},       {181, 176}},                        // om ōm̐
    {{201},       {'r', 's'}},                        // rupee sign
    {{202},       {39}},                              // avagraha as apostrophe
    {{100},       {'a'}},                             // a
    {{101},       {161}},                             // ā
    {{104},       {'i'}},                             // i
    {{104},       {':', 'i'}},                        // i after a
    {{105},       {167}},                             // ī
    {{106},       {'u'}},                             // u
    {{106},       {':', 'u'}},                        // u after a
    {{107},       {192}},                             // ū
    {{108},       {187}},                             // r̥
    {{109},       {188}},                             // r̥̄
    {{110},       {171}},                             // l̥
    {{111},       {172}},                             // l̥̄
    {{112},       {164}},                             // ê
    {{102},       {164}},                             // vowel variant of a as ê
    {{113},       {'e'}},                             // e
    {{114},       {163}},                             // ē
    {{115},       {'a', 'i'}},                        // ai
    {{116},       {182}},                             // ô
    {{117},       {'o'}},                             // o
    {{118},       {181}},                             // ō
    {{119},       {'a', 'u'}},                        // au
    {{130},       {'k'}},                             // ka
    {{131},       {'k', 'h'}},                        // kha
    {{132},       {'g'}},                             // ga
    {{133},       {'g', 'h'}},                        // gha
    {{134},       {177}},                             // nga ṅ
    {{135},       {'c'}},                             // ca
    {{136},       {'c', 'h'}},                        // cha
    {{137},       {'j'}},                             // ja
    {{138},       {'j', 'h'}},                        // jha
    {{139},       {178}},                             // nya ñ
    {{140},       {191}},                             // tta ṭ
    {{141},       {191, 'h'}},                        // ttha ṭh
    {{142},       {162}},                             // dda ḍ
    {{143},       {162, 'h'}},                        // ddha ḍh
    {{144},       {179}},                             // nna ṇ
    {{145},       {'t'}},                             // ta
    {{146},       {'t', 'h'}},                        // tha
    {{147},       {'d'}},                             // da
    {{148},       {'d', 'h'}},                        // dha
    {{149},       {'n'}},                             // na
    {{150},       {180}},                             // nnna ṉ
    {{152},       {'p'}},                             // pa
    {{153},       {'p', 'h'}},                        // pha
    {{154},       {'b'}},                             // ba
    {{155},       {'b', 'h'}},                        // bha
    {{156},       {'m'}},                             // ma
    {{157},       {'y'}},                             // ya
    {{158},       {'r'}},                             // ra
    {{159},       {186}},                             // rra ṟ
    {{161},       {'l'}},                             // la
    {{162},       {169}},                             // lla ḷ
    {{163},       {170}},                             // llla ḻ
    {{165},       {'v'}},                             // va
    {{166},       {190}},                             // sha ś
    {{167},       {189}},                             // ssa ṣ
    {{168},       {'s'}},                             // sa
    {{169},       {'h'}},                             // ha
    {{169},       {':', 'h'}},                        // ha after an aspirable consonant
    {{169},       {210}},                             // ha, second form
    {{191},       {174}},                             // further nasal ṃ
    {{192},       {202}},                             // further nasal
    {{203},       {208}},                             // aytham ḵ
    {{130, 190},  {'q'}},                             // qa
    {{131, 190},  {168}},                             // kha with nukta k̲h̲
    {{135, 190},  {205}},                             // ca with nukta ĉ
    {{132, 190},  {165}},                             // ga with nukta ġ
    {{137, 190},  {'z'}},                             // za
    {{142, 190},  {184}},                             // dda with nukta ṛ
    {{143, 190},  {184, 'h'}},                        // ddha with nukta ṛh
    {{153, 190},  {'f'}},                             // fa
    {{157, 190},  {193}},                             // ya with nukta ẏ
};

}  // namespace

void FillIso15919Rows(Byte2WordTable& table) {
  for (const IsoRow& row : kIsoRows) {
    char16_t text[2 * std::size(IsoRow{}.text) + 1] = {};
    int length = 0;
    for (char32_t codePoint : row.text)
      if (codePoint != 0) length += CodePointToUtf16(codePoint, text + length);
    AddConvW(table, row.code, text, CONV_BOTH, INSERT_BY_LENGTH);
  }
}

void FillIso15919AnsiRows(Byte2ByteTable& table) { AddCodeFoldRows(table, kIsoAnsiRows); }

}  // namespace tvl
