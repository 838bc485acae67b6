#include "common/ScriptClass.h"

#include <algorithm>
#include <array>
#include <span>

namespace tvl {
namespace {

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

// What a script test accepts besides the joiners and the neutral characters:
// its block, the shared Vedic marks where it takes them and its further
// units. A script whose block lies above U+FFFF compares the decoded code
// point with the block and the Vedic marks; the rest, and the further
// units, use the unit.
int Accepts(const ListedScript& script, const char16_t* position) {
  const std::uint32_t unit = position[0];
  const bool decodesPair = script.block.first > 0xFFFF;
  const std::uint32_t character = decodesPair ? CodePointAt(position) : unit;
  if (InRange(script.block, character)) return 1;
  if (script.vedicMarks != VedicMarks::kNone && InAnyRange(kSharedVedicMarks, character)) return 1;
  if (InAnyRange(script.own, unit) || InAnyRange(script.accepts, unit)) return 1;
  if (InRange(kJoiners, unit)) return 1;
  return IsNeutralChar(position);
}

// Fails to compile for a script the list lacks.
template <int Script>
int IsScriptChar(const char16_t* position) {
  static constexpr const ListedScript& script = *ListedScriptOf(Script);
  return Accepts(script, position);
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

// First match wins. Each script's block and its own further code points;
// the shared Vedic marks count as the script's that owns them. The joiners
// and the neutral characters belong to no script.
constexpr std::size_t kCharScriptCount = [] {
  std::size_t count = 0;
  for (const ListedScript& script : kScriptList)
    count += 1 + script.own.size() +
             (script.vedicMarks == VedicMarks::kOwns ? std::size(kSharedVedicMarks) : 0);
  return count;
}();

constexpr auto kCharScripts = [] {
  std::array<ScriptOfRange, kCharScriptCount> rows{};
  std::size_t at = 0;
  for (const ListedScript& script : kScriptList) {
    rows[at++] = {script.block, script.id};
    for (const CodeRange& range : script.own) rows[at++] = {range, script.id};
    if (script.vedicMarks == VedicMarks::kOwns)
      for (const CodeRange& range : kSharedVedicMarks) rows[at++] = {range, script.id};
  }
  return rows;
}();

// The Indian blocks are whole, aligned 128-code-point pages, with no other
// row inside them: most characters are found by their page at one look.
constexpr std::uint32_t kPageBits = 7;

struct PageSpan {
  std::uint32_t first;
  std::uint32_t limit;
};
constexpr std::uint32_t kPageUnits = 1u << kPageBits;

// The whole pages from the lowest block to the highest on one side of
// U+10000.
constexpr PageSpan PagesOfBlocks(bool supplementary) {
  PageSpan span = {0xFFFFFFFF, 0};
  for (const ListedScript& script : kScriptList) {
    if ((script.block.first > 0xFFFF) != supplementary) continue;
    span.first = std::min(span.first, script.block.first & ~(kPageUnits - 1));
    span.limit = std::max(span.limit, (script.block.last | (kPageUnits - 1)) + 1);
  }
  return span.limit == 0 ? PageSpan{0, 0} : span;
}
constexpr PageSpan kBmpPages = PagesOfBlocks(false);
constexpr PageSpan kSmpPages = PagesOfBlocks(true);

template <PageSpan Span>
constexpr auto ScriptsByPage() {
  std::array<int, ((Span.limit - Span.first) >> kPageBits)> scripts{};
  for (std::size_t page = 0; page < scripts.size(); ++page) {
    const std::uint32_t first = Span.first + (static_cast<std::uint32_t>(page) << kPageBits);
    scripts[page] = FirstScriptOf(kCharScripts, first);
    for (std::uint32_t cp = first; cp < first + kPageUnits; ++cp)
      if (FirstScriptOf(kCharScripts, cp) != scripts[page]) throw "a page holds two scripts";
  }
  return scripts;
}
constexpr auto kBmpPageScripts = ScriptsByPage<kBmpPages>();
constexpr auto kSmpPageScripts = ScriptsByPage<kSmpPages>();

// Private-use pages of the plugins' sort keys, both bounds included, so
// neighbouring pages share one unit and the list's order decides it.
constexpr auto kPuaPages = [] {
  std::array<ScriptOfRange, kListedCount> pages{};
  for (std::size_t i = 0; i < kListedCount; ++i)
    pages[i] = {{kScriptList[i].keyPage, kScriptList[i].keyPage + 0x100u}, kScriptList[i].id};
  return pages;
}();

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
  const ListedScript* listed = ListedScriptOf(script);
  return listed ? Accepts(*listed, position) : 0;
}

int IsNeutralChar(const char16_t* position) {
  const std::uint32_t unit = position[0];
  if (unit < 0x80) return !InAnyRange(kAsciiDigitsAndLetters, unit);
  return InAnyRange(kNeutralAboveAscii, unit);
}

int IsNonIndicChar(const char16_t* position) {
  if (position[0] <= 0x00FF) return 1;
  for (const ListedScript& script : kScriptList)
    if (Accepts(script, position)) return 0;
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
