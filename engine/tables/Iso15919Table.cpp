#include "engine/tables/Iso15919Table.h"

#include "common/ScriptClass.h"
#include "engine/formats/Normalize.h"
#include "engine/tables/AsciiUnits.h"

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
constexpr char32_t kCombiningCandrabindu = 0x0310;
constexpr char32_t kDotBelow = 0x0323;
constexpr char32_t kRingBelow = 0x0325;
constexpr char32_t kMacronBelow = 0x0331;
constexpr char32_t kLowLine = 0x0332;

// Where a unit has two rows the first, shorter text is the one written;
// where a text has two units, the unit of the earlier row is read (the
// hyphen as the joiner, the right quote as the quote, the lone dot below
// as the Vedic sign, ê as kCandraE, ṉ as kNnna). The readers take the quote
// right before a letter as the avagraha (IsoAvagrahaRule.h). The table is
// the joiners, the punctuation, the signs, the digits and then the Vedic
// signs and letters.
constexpr IsoRow kIsoJoiners[] = {
    // code   text
    {{kZwj},  {0x002D}},  // zero width joiner as hyphen
    {{kZwnj}, {0x2013}},  // zero width non-joiner as en dash
};

constexpr IsoRow kIsoSigns[] = {
    // code        text
    {{kOm},        {0x014D, 'm', kCombiningCandrabindu}},
    {{kRupeeSign}, {'R', 's'}},
    {{kAvagraha},  {0x2019}},                              // avagraha as right quote
};

// The Vedic signs, the nasal signs and the letters, after the digits.
constexpr IsoRow kIsoSignsAndLetters[] = {
    // code                 text
    {{kVedicUdatta},        {0x030D}},
    {{kVedicDoubleSvarita}, {0x030E}},
    {{kVedicPrenkha},       {0x0305}},
    {{kVedicAnudatta},      {kLowLine}},
    {{kVedicKarshana},      {kDotAbove}},
    {{kVedicDotBelow},      {kDotBelow}},
    {{kNukta},              {kDotBelow}},
    {{kCandrabindu},        {'m', kCombiningCandrabindu}},    // m̐
    {{kAnusvara},           {0x1E41}},                        // ṁ
    {{kAnusvara},           {'m', kDotAbove}},                // decomposed
    {{kVisarga},            {0x1E25}},                        // ḥ
    {{kVisarga},            {'h', kDotBelow}},                // decomposed
    {{kA},                  {'a'}},
    {{kAa},                 {0x0101}},                        // ā
    {{kAa},                 {'a', kMacron}},                  // ā, decomposed
    {{kI},                  {'i'}},
    {{kI},                  {':', 'i'}},                      // i after a
    {{kIi},                 {0x012B}},                        // ī
    {{kIi},                 {'i', kMacron}},                  // ī, decomposed
    {{kU},                  {'u'}},
    {{kU},                  {':', 'u'}},                      // u after a
    {{kUu},                 {0x016B}},                        // ū
    {{kUu},                 {'u', kMacron}},                  // ū, decomposed
    {{kVocalicR},           {'r', kRingBelow}},               // r̥
    {{kVocalicRr},          {'r', kRingBelow, kMacron}},      // r̥̄
    {{kVocalicL},           {'l', kRingBelow}},               // l̥
    {{kVocalicLl},          {'l', kRingBelow, kMacron}},      // l̥̄
    {{kCandraE},            {0x00EA}},                        // ê
    {{kCandraE},            {'e', kCircumflex}},              // ê, decomposed
    {{kAe},                 {0x00EA}},                        // vowel variant of a as ê
    {{kE},                  {'e'}},
    {{kEe},                 {0x0113}},                        // ē
    {{kEe},                 {'e', kMacron}},                  // ē, decomposed
    {{kAi},                 {'a', 'i'}},
    {{kCandraO},            {0x00F4}},                        // ô
    {{kCandraO},            {'o', kCircumflex}},              // ô, decomposed
    {{kO},                  {'o'}},
    {{kOo},                 {0x014D}},                        // ō
    {{kOo},                 {'o', kMacron}},                  // ō, decomposed
    {{kAu},                 {'a', 'u'}},
    {{kKa},                 {'k'}},
    {{kKha},                {'k', 'h'}},
    {{kGa},                 {'g'}},
    {{kGha},                {'g', 'h'}},
    {{kNga},                {0x1E45}},                        // ṅ
    {{kNga},                {'n', kDotAbove}},                // decomposed
    {{kCa},                 {'c'}},
    {{kCha},                {'c', 'h'}},
    {{kJa},                 {'j'}},
    {{kJha},                {'j', 'h'}},
    {{kNya},                {0x00F1}},                        // ñ
    {{kNya},                {'n', kTilde}},                   // decomposed
    {{kTta},                {0x1E6D}},                        // ṭ
    {{kTta},                {'t', kDotBelow}},                // decomposed
    {{kTtha},               {0x1E6D, 'h'}},                   // ṭh
    {{kTtha},               {'t', kDotBelow, 'h'}},           // decomposed
    {{kDda},                {0x1E0D}},                        // ḍ
    {{kDda},                {'d', kDotBelow}},                // decomposed
    {{kDdha},               {0x1E0D, 'h'}},                   // ḍh
    {{kDdha},               {'d', kDotBelow, 'h'}},           // decomposed
    {{kNna},                {0x1E47}},                        // ṇ
    {{kNna},                {'n', kDotBelow}},                // decomposed
    {{kTa},                 {'t'}},
    {{kTha},                {'t', 'h'}},
    {{kDa},                 {'d'}},
    {{kDha},                {'d', 'h'}},
    {{kNa},                 {'n'}},
    {{kNnna},               {0x1E49}},                        // ṉ
    {{kNnna},               {'n', kMacronBelow}},             // decomposed
    {{kNa, kNukta},         {0x1E49}},                        // na with nukta as ṉ
    {{kNa, kNukta},         {'n', kMacronBelow}},             // decomposed
    {{kPa},                 {'p'}},
    {{kPha},                {'p', 'h'}},
    {{kBa},                 {'b'}},
    {{kBha},                {'b', 'h'}},
    {{kMa},                 {'m'}},
    {{kYa},                 {'y'}},
    {{kRa},                 {'r'}},
    {{kRra},                {0x1E5F}},                        // ṟ
    {{kRra},                {'r', kMacronBelow}},             // decomposed
    {{kLa},                 {'l'}},
    {{kLla},                {0x1E37}},                        // ḷ
    {{kLla},                {'l', kDotBelow}},                // decomposed
    {{kLlla},               {0x1E3B}},                        // ḻ
    {{kLlla},               {'l', kMacronBelow}},             // decomposed
    {{kVa},                 {'v'}},
    {{kSha},                {0x015B}},                        // ś
    {{kSha},                {'s', kAcute}},                   // decomposed
    {{kSsa},                {0x1E63}},                        // ṣ
    {{kSsa},                {'s', kDotBelow}},                // decomposed
    {{kSa},                 {'s'}},
    {{kHa},                 {'h'}},
    {{kHa},                 {':', 'h'}},                      // ha after an aspirable stop
    {{kFurtherNasal},       {0x1E43}},                        // ṃ
    {{kFurtherNasal},       {'m', kDotBelow}},                // decomposed
    {{kSecondFurtherNasal}, {}},                              // further nasal, not written
    {{kAytham},             {0x1E35}},                        // ḵ
    {{kAytham},             {'k', kMacronBelow}},             // decomposed
    {{kKa, kNukta},         {'q'}},                           // qa
    {{kKha, kNukta},        {'k', kLowLine, 'h', kLowLine}},  // k̲h̲
    {{kCa, kNukta},         {0x0109}},                        // ĉ
    {{kCa, kNukta},         {'c', kCircumflex}},              // decomposed
    {{kGa, kNukta},         {0x0121}},                        // ġ
    {{kGa, kNukta},         {'g', kDotAbove}},                // decomposed
    {{kJa, kNukta},         {'z'}},                           // za
    {{kDda, kNukta},        {0x1E5B}},                        // ṛ
    {{kDda, kNukta},        {'r', kDotBelow}},                // decomposed
    {{kDdha, kNukta},       {0x1E5B, 'h'}},                   // ṛh
    {{kDdha, kNukta},       {'r', kDotBelow, 'h'}},           // decomposed
    {{kPha, kNukta},        {'f'}},                           // fa
    {{kYa, kNukta},         {0x1E8F}},                        // ẏ
    {{kYa, kNukta},         {'y', kDotAbove}},                // decomposed
};

// Letters with diacritics have one byte above 127 each; ASCII letters
// stand for themselves. Where a unit has several rows the first is
// written, all are read. The table is the joiners, the punctuation, the
// digits and then these signs and letters.
constexpr CodeFoldRow kIsoAnsiJoiners[] = {
    // code   bytes
    {{kZwj},  {196}},  // zero width joiner
    {{kZwnj}, {197}},  // zero width non-joiner
};

constexpr CodeFoldRow kIsoAnsiSignsAndLetters[] = {
    // code                 bytes
    {{kVedicUdatta},        {199}},
    {{kVedicDoubleSvarita}, {200}},
    {{kVedicPrenkha},       {213}},
    {{kVedicAnudatta},      {198}},
    {{kVedicKarshana},      {215}},
    {{kVedicDotBelow},      {214}},
    {{kCandrabindu},        {176}},       // m̐
    {{kAnusvara},           {175}},       // ṁ
    {{kVisarga},            {166}},       // ḥ
    {{kOm},                 {181, 176}},  // ōm̐
    {{kRupeeSign},          {'r', 's'}},
    {{kAvagraha},           {39}},        // avagraha as apostrophe
    {{kA},                  {'a'}},
    {{kAa},                 {161}},       // ā
    {{kI},                  {'i'}},
    {{kI},                  {':', 'i'}},  // i after a
    {{kIi},                 {167}},       // ī
    {{kU},                  {'u'}},
    {{kU},                  {':', 'u'}},  // u after a
    {{kUu},                 {192}},       // ū
    {{kVocalicR},           {187}},       // r̥
    {{kVocalicRr},          {188}},       // r̥̄
    {{kVocalicL},           {171}},       // l̥
    {{kVocalicLl},          {172}},       // l̥̄
    {{kCandraE},            {164}},       // ê
    {{kAe},                 {164}},       // vowel variant of a as ê
    {{kE},                  {'e'}},
    {{kEe},                 {163}},       // ē
    {{kAi},                 {'a', 'i'}},
    {{kCandraO},            {182}},       // ô
    {{kO},                  {'o'}},
    {{kOo},                 {181}},       // ō
    {{kAu},                 {'a', 'u'}},
    {{kKa},                 {'k'}},
    {{kKha},                {'k', 'h'}},
    {{kGa},                 {'g'}},
    {{kGha},                {'g', 'h'}},
    {{kNga},                {177}},       // ṅ
    {{kCa},                 {'c'}},
    {{kCha},                {'c', 'h'}},
    {{kJa},                 {'j'}},
    {{kJha},                {'j', 'h'}},
    {{kNya},                {178}},       // ñ
    {{kTta},                {191}},       // ṭ
    {{kTtha},               {191, 'h'}},  // ṭh
    {{kDda},                {162}},       // ḍ
    {{kDdha},               {162, 'h'}},  // ḍh
    {{kNna},                {179}},       // ṇ
    {{kTa},                 {'t'}},
    {{kTha},                {'t', 'h'}},
    {{kDa},                 {'d'}},
    {{kDha},                {'d', 'h'}},
    {{kNa},                 {'n'}},
    {{kNnna},               {180}},       // ṉ
    {{kPa},                 {'p'}},
    {{kPha},                {'p', 'h'}},
    {{kBa},                 {'b'}},
    {{kBha},                {'b', 'h'}},
    {{kMa},                 {'m'}},
    {{kYa},                 {'y'}},
    {{kRa},                 {'r'}},
    {{kRra},                {186}},       // ṟ
    {{kLa},                 {'l'}},
    {{kLla},                {169}},       // ḷ
    {{kLlla},               {170}},       // ḻ
    {{kVa},                 {'v'}},
    {{kSha},                {190}},       // ś
    {{kSsa},                {189}},       // ṣ
    {{kSa},                 {'s'}},
    {{kHa},                 {'h'}},
    {{kHa},                 {':', 'h'}},  // ha after an aspirable consonant
    {{kHa},                 {210}},       // second form
    {{kFurtherNasal},       {174}},       // ṃ
    {{kSecondFurtherNasal}, {202}},       // further nasal
    {{kAytham},             {208}},       // ḵ
    {{kKa, kNukta},         {'q'}},       // qa
    {{kKha, kNukta},        {168}},       // k̲h̲
    {{kCa, kNukta},         {205}},       // ĉ
    {{kGa, kNukta},         {165}},       // ġ
    {{kJa, kNukta},         {'z'}},       // za
    {{kDda, kNukta},        {184}},       // ṛ
    {{kDdha, kNukta},       {184, 'h'}},  // ṛh
    {{kPha, kNukta},        {'f'}},       // fa
    {{kYa, kNukta},         {193}},       // ẏ
};

constexpr IsoRow IsoRowOf(const AsciiRow& row) {
  return {{row.code[0], row.code[1]}, {row.text}};
}

constexpr CodeFoldRow AnsiRowOf(const AsciiRow& row) {
  return {{row.code[0], row.code[1]}, {static_cast<TvlUnit>(row.text)}};
}

// The grave accent is not read: the left quote is only the typographic one.
constexpr auto kIsoRows =
    JoinRows<IsoRow>(kIsoJoiners, RowsFrom<4>(kTypographicQuotes, IsoRowOf),
                     RowsFrom<30>(kAsciiPunctuation, IsoRowOf, {kGraveAccent}), kIsoSigns,
                     RowsFrom<10>(kAsciiDigits, IsoRowOf), kIsoSignsAndLetters);

// The punctuation and digits as their ASCII bytes; the apostrophe is both
// quotes.
constexpr auto kIsoAnsiRows = JoinRows<CodeFoldRow>(
    kIsoAnsiJoiners, RowsFrom<31>(kAsciiPunctuation, AnsiRowOf),
    RowsFrom<10>(kAsciiDigits, AnsiRowOf), kIsoAnsiSignsAndLetters);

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

void FillIso15919AnsiRows(Byte2ByteTable& table) {
  for (const CodeFoldRow& row : kIsoAnsiRows)
    AddConv(table, row.from, row.to, CONV_BOTH, INSERT_BY_LENGTH);
}

}  // namespace tvl
