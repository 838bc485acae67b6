#include "engine/tables/Iso15919Table.h"

#include <span>

#include "common/ScriptClass.h"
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

// The 8-bit encoding: ASCII stands for itself, and each letter with a
// diacritic, Vedic sign and the right quote has a byte of its own. A text
// spelt with a combining mark that has no byte here (a decomposed letter)
// has no 8-bit form.
struct IsoByte {
  char32_t text[4];
  TvlUnit byte;
};

constexpr IsoByte kIsoAnsiBytes[] = {
    // text                               byte
    {{0x030D},                            199},  // Vedic udatta
    {{0x030E},                            200},  // Vedic double svarita
    {{0x0305},                            213},  // Vedic prenkha
    {{kLowLine},                          198},  // Vedic anudatta
    {{kDotAbove},                         215},  // Vedic karshana
    {{kDotBelow},                         214},  // Vedic dot below
    {{'m', kCombiningCandrabindu},        176},  // m̐
    {{0x1E41},                            175},  // ṁ
    {{0x1E25},                            166},  // ḥ
    {{0x2019},                            39},   // right quote as apostrophe
    {{0x0101},                            161},  // ā
    {{0x012B},                            167},  // ī
    {{0x016B},                            192},  // ū
    {{'r', kRingBelow},                   187},  // r̥
    {{'r', kRingBelow, kMacron},          188},  // r̥̄
    {{'l', kRingBelow},                   171},  // l̥
    {{'l', kRingBelow, kMacron},          172},  // l̥̄
    {{0x00EA},                            164},  // ê
    {{0x0113},                            163},  // ē
    {{0x00F4},                            182},  // ô
    {{0x014D},                            181},  // ō
    {{0x1E45},                            177},  // ṅ
    {{0x00F1},                            178},  // ñ
    {{0x1E6D},                            191},  // ṭ
    {{0x1E0D},                            162},  // ḍ
    {{0x1E47},                            179},  // ṇ
    {{0x1E49},                            180},  // ṉ
    {{0x1E5F},                            186},  // ṟ
    {{0x1E37},                            169},  // ḷ
    {{0x1E3B},                            170},  // ḻ
    {{0x015B},                            190},  // ś
    {{0x1E63},                            189},  // ṣ
    {{0x1E43},                            174},  // ṃ
    {{0x1E35},                            208},  // ḵ
    {{'k', kLowLine, 'h', kLowLine},      168},  // k̲h̲
    {{0x0109},                            205},  // ĉ
    {{0x0121},                            165},  // ġ
    {{0x1E5B},                            184},  // ṛ
    {{0x1E8F},                            193},  // ẏ
};

// Codes whose UTF-16 rows the 8-bit encoding does not take: it spells the
// rupee sign in lower case, and writes neither the lone nukta nor na with
// nukta, whose UTF-16 texts (the dot below, ṉ) are bytes of other units.
constexpr TvlUnit kIsoAnsiLeftOut[][3] = {{kRupeeSign}, {kNukta}, {kNa, kNukta}};

// Rows of the 8-bit encoding alone: its joiners (UTF-16 writes them as
// dashes, which are punctuation here), its rupee sign, a second byte read
// as ha, and a byte for the further nasal UTF-16 leaves unwritten. Added
// after the rest, so ha is still written "h".
constexpr CodeFoldRow kIsoAnsiJoiners[] = {
    // code   bytes
    {{kZwj},  {196}},  // zero width joiner
    {{kZwnj}, {197}},  // zero width non-joiner
};

constexpr CodeFoldRow kIsoAnsiOwnRows[] = {
    // code                 bytes
    {{kRupeeSign},          {'r', 's'}},
    {{kHa},                 {210}},       // second form
    {{kSecondFurtherNasal}, {202}},       // further nasal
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
constexpr auto kIsoAnsiJoinersAndAscii = JoinRows<CodeFoldRow>(
    kIsoAnsiJoiners, RowsFrom<31>(kAsciiPunctuation, AnsiRowOf),
    RowsFrom<10>(kAsciiDigits, AnsiRowOf));

bool SameCode(const TvlUnit* a, const TvlUnit* b) {
  for (int i = 0; a[i] != 0 || b[i] != 0; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

constexpr bool IsCombiningMark(char32_t codePoint) { return codePoint >= 0x0300 && codePoint <= 0x036F; }

// The code points of kIsoAnsiBytes' entry at text, or 0 where none is.
int MatchedByteEntry(const char32_t* text, int length, TvlUnit& byte) {
  int best = 0;
  for (const IsoByte& entry : kIsoAnsiBytes) {
    int n = 0;
    while (n < 4 && entry.text[n] != 0 && n < length && entry.text[n] == text[n]) ++n;
    if ((n == 4 || entry.text[n] == 0) && n > best) {
      best = n;
      byte = entry.byte;
    }
  }
  return best;
}

// The row's text in the 8-bit encoding, NUL-terminated; false where it has
// none: the text is empty or spelt with a mark the encoding lacks.
bool AnsiBytesOf(const IsoRow& row, TvlUnit (&bytes)[std::size(IsoRow{}.text) + 1]) {
  int length = 0;
  while (length < 4 && row.text[length] != 0) ++length;
  int written = 0;
  for (int i = 0; i < length;) {
    TvlUnit byte = 0;
    int matched = MatchedByteEntry(row.text + i, length - i, byte);
    const bool plainAscii = row.text[i] < 0x80 && (i + 1 == length || !IsCombiningMark(row.text[i + 1]));
    if (matched == 0 && plainAscii) {
      matched = 1;
      byte = static_cast<TvlUnit>(row.text[i]);
    }
    if (matched == 0) return false;
    bytes[written++] = byte;
    i += matched;
  }
  bytes[written] = 0;
  return written > 0;
}

bool LeftOutOfAnsi(const IsoRow& row) {
  for (const auto& code : kIsoAnsiLeftOut)
    if (SameCode(row.code, code)) return true;
  return false;
}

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

// The UTF-16 signs and letters through the encoding's bytes, in their
// order, so that ties go as they do in UTF-16.
void FillIso15919AnsiRows(Byte2ByteTable& table) {
  for (const CodeFoldRow& row : kIsoAnsiJoinersAndAscii)
    AddConv(table, row.from, row.to, CONV_BOTH, INSERT_BY_LENGTH);
  for (const auto& rows : {std::span<const IsoRow>(kIsoSigns), std::span<const IsoRow>(kIsoSignsAndLetters)}) {
    for (const IsoRow& row : rows) {
      TvlUnit bytes[std::size(IsoRow{}.text) + 1];
      if (!LeftOutOfAnsi(row) && AnsiBytesOf(row, bytes))
        AddConv(table, row.code, bytes, CONV_BOTH, INSERT_BY_LENGTH);
    }
  }
  for (const CodeFoldRow& row : kIsoAnsiOwnRows)
    AddConv(table, row.from, row.to, CONV_BOTH, INSERT_BY_LENGTH);
}

}  // namespace tvl
