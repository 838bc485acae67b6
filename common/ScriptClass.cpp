#include "common/ScriptClass.h"

#include <array>
#include <span>

namespace tvl {
namespace {

struct CodeRange {
  std::uint32_t first;
  std::uint32_t last;
};

constexpr bool InRange(CodeRange range, std::uint32_t value) {
  return value >= range.first && value <= range.last;
}

constexpr bool InAnyRange(std::span<const CodeRange> ranges, std::uint32_t value) {
  for (const CodeRange& range : ranges)
    if (InRange(range, value)) return true;
  return false;
}

constexpr CodeRange kJoiners = {0x200C, 0x200D};  // zero-width non-joiner, joiner

// Vedic marks that every script taking them may contain.
constexpr CodeRange kSharedVedicMarks[] = {
    {0x0951, 0x0951},  // stress sign udatta
    {0x0952, 0x0952},  // stress sign anudatta
    {0x1CD0, 0x1CD0},  // tone karshana
    {0x1CD2, 0x1CD2},  // tone prenkha
    {0x1CDA, 0x1CDA},  // tone double svarita
    {0x1CDD, 0x1CDD},  // tone dot below
};

// ASCII below U+0080 is neutral except these.
constexpr CodeRange kAsciiDigitsAndLetters[] = {
    {0x0030, 0x0039},  // digits
    {0x0041, 0x005A},  // capital letters
    {0x0061, 0x007A},  // small letters
};

// The only neutral units from U+0080 on.
constexpr CodeRange kNeutralAboveAscii[] = {
    {0x2018, 0x2019},  // single curly quotation marks
    {0x201C, 0x201D},  // double curly quotation marks
    {0x20A8, 0x20A8},  // rupee sign
    {0x20B9, 0x20B9},  // Indian rupee sign
};

constexpr CodeRange kDevanagariFurther[] = {
    {0xA8F2, 0xA8F7},  // spacing candrabindu to candrabindu avagraha
};

constexpr CodeRange kTamilFurther[] = {
    {0xA789, 0xA789},  // modifier letter colon
    {0x2082, 0x2084},  // subscript two to four
    {0x00B2, 0x00B3},  // superscript two and three
    {0x2074, 0x2074},  // superscript four
};

// What a script test accepts besides the joiners and the neutral characters.
// Scripts whose block lies above U+FFFF compare the decoded code point with
// the block and the Vedic marks; the rest, and the further characters, use
// the unit. Rows in the order the tests run for IsNonIndicChar.
struct ScriptRow {
  int script;
  CodeRange block;
  bool decodesPair;
  bool takesVedicMarks;
  std::span<const CodeRange> further;
};

constexpr ScriptRow kScriptRows[] = {
    // script             block                 decodes  Vedic  further
    {kScriptKannada,     {0x00C80, 0x00CFF},  false,   true,  {}},
    {kScriptDevanagari,  {0x00900, 0x0097F},  false,   true,  kDevanagariFurther},
    {kScriptTelugu,      {0x00C00, 0x00C7F},  false,   true,  {}},
    {kScriptTamil,       {0x00B80, 0x00BFF},  false,   true,  kTamilFurther},
    {kScriptMalayalam,   {0x00D00, 0x00D7F},  false,   true,  {}},
    {kScriptGujarati,    {0x00A80, 0x00AFF},  false,   true,  {}},
    {kScriptGurmukhi,    {0x00A00, 0x00A7F},  false,   true,  {}},
    {kScriptBengali,     {0x00980, 0x009FF},  false,   true,  {}},
    {kScriptOriya,       {0x00B00, 0x00B7F},  false,   true,  {}},
    {kScriptTulu,        {0x11380, 0x113FF},  true,    false, {}},
    {kScriptSinhala,     {0x00D80, 0x00DFF},  false,   false, {}},
    {kScriptGrantha,     {0x11300, 0x1137F},  true,    true,  {}},
};

// Fails to compile for a script without a row.
constexpr const ScriptRow& ScriptRowOf(int script) {
  for (const ScriptRow& row : kScriptRows)
    if (row.script == script) return row;
  throw "no row for this script";
}

int Accepts(const ScriptRow& row, const char16_t* position) {
  const std::uint32_t unit = position[0];
  const std::uint32_t character = row.decodesPair ? CodePointAt(position) : unit;
  if (InRange(row.block, character)) return 1;
  if (row.takesVedicMarks && InAnyRange(kSharedVedicMarks, character)) return 1;
  if (InAnyRange(row.further, unit)) return 1;
  if (InRange(kJoiners, unit)) return 1;
  return IsNeutralChar(position);
}

template <int Script>
int IsScriptChar(const char16_t* position) {
  static constexpr const ScriptRow& row = ScriptRowOf(Script);
  return Accepts(row, position);
}

struct ScriptOfRange {
  CodeRange range;
  int script;
};

constexpr int FirstScriptOf(std::span<const ScriptOfRange> rows, std::uint32_t value) {
  for (const ScriptOfRange& row : rows)
    if (InRange(row.range, value)) return row.script;
  return kScriptOther;
}

// First match wins. The shared Vedic marks outside the Devanagari block count
// as Devanagari; the joiners and the neutral characters belong to no script.
constexpr ScriptOfRange kCharScripts[] = {
    // range                  script
    {{0x00C80, 0x00CFF},  kScriptKannada},     // Kannada block
    {{0x00900, 0x0097F},  kScriptDevanagari},  // Devanagari block
    {{0x01CD0, 0x01CD0},  kScriptDevanagari},  // Vedic tone karshana
    {{0x01CD2, 0x01CD2},  kScriptDevanagari},  // Vedic tone prenkha
    {{0x01CDA, 0x01CDA},  kScriptDevanagari},  // Vedic tone double svarita
    {{0x01CDD, 0x01CDD},  kScriptDevanagari},  // Vedic tone dot below
    {{0x0A8F2, 0x0A8F7},  kScriptDevanagari},  // spacing candrabindu to candrabindu avagraha
    {{0x00C00, 0x00C7F},  kScriptTelugu},      // Telugu block
    {{0x00B80, 0x00BFF},  kScriptTamil},       // Tamil block
    {{0x0A789, 0x0A789},  kScriptTamil},       // modifier letter colon
    {{0x00D00, 0x00D7F},  kScriptMalayalam},   // Malayalam block
    {{0x00A80, 0x00AFF},  kScriptGujarati},    // Gujarati block
    {{0x00A00, 0x00A7F},  kScriptGurmukhi},    // Gurmukhi block
    {{0x00980, 0x009FF},  kScriptBengali},     // Bengali block
    {{0x00B00, 0x00B7F},  kScriptOriya},       // Oriya block
    {{0x11380, 0x113FF},  kScriptTulu},        // Tulu block
    {{0x00D80, 0x00DFF},  kScriptSinhala},     // Sinhala block
    {{0x11300, 0x1137F},  kScriptGrantha},     // Grantha block
};

// The Indian blocks are whole, aligned 128-code-point pages, with no other
// row inside them: most characters are found by their page at one look.
constexpr std::uint32_t kPageBits = 7;

struct PageSpan {
  std::uint32_t first;
  std::uint32_t limit;
};
constexpr PageSpan kBmpPages = {0x00900, 0x00E00};   // Devanagari to Sinhala
constexpr PageSpan kSmpPages = {0x11300, 0x11400};   // Grantha and Tulu

template <PageSpan Span>
constexpr auto ScriptsByPage() {
  std::array<int, ((Span.limit - Span.first) >> kPageBits)> scripts{};
  for (std::size_t page = 0; page < scripts.size(); ++page) {
    const std::uint32_t first = Span.first + (static_cast<std::uint32_t>(page) << kPageBits);
    scripts[page] = FirstScriptOf(kCharScripts, first);
    for (std::uint32_t cp = first; cp < first + (1u << kPageBits); ++cp)
      if (FirstScriptOf(kCharScripts, cp) != scripts[page]) throw "a page holds two scripts";
  }
  return scripts;
}
constexpr auto kBmpPageScripts = ScriptsByPage<kBmpPages>();
constexpr auto kSmpPageScripts = ScriptsByPage<kSmpPages>();

// Private-use pages of the plugins' sort keys, both bounds included, so
// neighbouring pages share one unit and the order decides it. Telugu is
// tested before Tamil.
constexpr ScriptOfRange kPuaPages[] = {
    // page              script
    {{0xE000, 0xE100},  kScriptKannada},
    {{0xE100, 0xE200},  kScriptDevanagari},
    {{0xE300, 0xE400},  kScriptTelugu},
    {{0xE200, 0xE300},  kScriptTamil},
    {{0xE400, 0xE500},  kScriptMalayalam},
    {{0xE500, 0xE600},  kScriptGujarati},
    {{0xE600, 0xE700},  kScriptGurmukhi},
    {{0xE700, 0xE800},  kScriptBengali},
    {{0xE800, 0xE900},  kScriptOriya},
    {{0xE900, 0xEA00},  kScriptTulu},
    {{0xEA00, 0xEB00},  kScriptSinhala},
    {{0xEB00, 0xEC00},  kScriptGrantha},
};

// Fails to compile for a script without a page.
constexpr CodeRange PuaPageOf(int script) {
  for (const ScriptOfRange& row : kPuaPages)
    if (row.script == script) return row.range;
  throw "no page for this script";
}

template <int Script>
int InPage(const char16_t* position) {
  static constexpr CodeRange page = PuaPageOf(Script);
  return InRange(page, position[0]);
}

}  // namespace

int IsKannadaChar(const char16_t* position) { return IsScriptChar<kScriptKannada>(position); }
int IsDevanagariChar(const char16_t* position) { return IsScriptChar<kScriptDevanagari>(position); }
int IsTeluguChar(const char16_t* position) { return IsScriptChar<kScriptTelugu>(position); }
int IsTamilChar(const char16_t* position) { return IsScriptChar<kScriptTamil>(position); }
int IsMalayalamChar(const char16_t* position) { return IsScriptChar<kScriptMalayalam>(position); }
int IsGujaratiChar(const char16_t* position) { return IsScriptChar<kScriptGujarati>(position); }
int IsGurmukhiChar(const char16_t* position) { return IsScriptChar<kScriptGurmukhi>(position); }
int IsBengaliChar(const char16_t* position) { return IsScriptChar<kScriptBengali>(position); }
int IsOriyaChar(const char16_t* position) { return IsScriptChar<kScriptOriya>(position); }
int IsTuluChar(const char16_t* position) { return IsScriptChar<kScriptTulu>(position); }
int IsSinhalaChar(const char16_t* position) { return IsScriptChar<kScriptSinhala>(position); }
int IsGranthaChar(const char16_t* position) { return IsScriptChar<kScriptGrantha>(position); }

int IsCharOfScript(int script, const char16_t* position) {
  for (const ScriptRow& row : kScriptRows)
    if (row.script == script) return Accepts(row, position);
  return 0;
}

int IsNeutralChar(const char16_t* position) {
  const std::uint32_t unit = position[0];
  if (unit < 0x80) return !InAnyRange(kAsciiDigitsAndLetters, unit);
  return InAnyRange(kNeutralAboveAscii, unit);
}

int IsNonIndicChar(const char16_t* position) {
  if (position[0] <= 0x00FF) return 1;
  for (const ScriptRow& row : kScriptRows)
    if (Accepts(row, position)) return 0;
  return 1;
}

int GetCharScript(const char16_t* position) {
  const std::uint32_t cp = CodePointAt(position);
  if (cp - kBmpPages.first < kBmpPages.limit - kBmpPages.first)
    return kBmpPageScripts[(cp - kBmpPages.first) >> kPageBits];
  if (cp - kSmpPages.first < kSmpPages.limit - kSmpPages.first)
    return kSmpPageScripts[(cp - kSmpPages.first) >> kPageBits];
  return FirstScriptOf(kCharScripts, cp);
}

int IsKannadaPuaPageChar(const char16_t* position) { return InPage<kScriptKannada>(position); }
int IsDevanagariPuaPageChar(const char16_t* position) { return InPage<kScriptDevanagari>(position); }
int IsTamilPuaPageChar(const char16_t* position) { return InPage<kScriptTamil>(position); }
int IsTeluguPuaPageChar(const char16_t* position) { return InPage<kScriptTelugu>(position); }
int IsMalayalamPuaPageChar(const char16_t* position) { return InPage<kScriptMalayalam>(position); }
int IsGujaratiPuaPageChar(const char16_t* position) { return InPage<kScriptGujarati>(position); }
int IsGurmukhiPuaPageChar(const char16_t* position) { return InPage<kScriptGurmukhi>(position); }
int IsBengaliPuaPageChar(const char16_t* position) { return InPage<kScriptBengali>(position); }
int IsOriyaPuaPageChar(const char16_t* position) { return InPage<kScriptOriya>(position); }
int IsTuluPuaPageChar(const char16_t* position) { return InPage<kScriptTulu>(position); }
int IsSinhalaPuaPageChar(const char16_t* position) { return InPage<kScriptSinhala>(position); }
int IsGranthaPuaPageChar(const char16_t* position) { return InPage<kScriptGrantha>(position); }

int GetPuaCharScript(const char16_t* position) { return FirstScriptOf(kPuaPages, position[0]); }

std::uint32_t CountCodePoints(const char16_t* text) {
  std::uint32_t count = 0;
  while (text[0] != 0) {
    text += IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]) ? 2 : 1;
    ++count;
  }
  return count;
}

}  // namespace tvl
