#include "engine/formats/TvlCode_UNICODE.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string_view>

#include "common/ErrorDump.h"
#include "common/ScriptClass.h"
#include "engine/lookup/TextRun.h"
#include "engine/lookup/TokenCascade.h"

namespace tvl {
namespace {

// Source module and lines named by the tables' assertion entries.
constexpr std::string_view kModule = "TvlCode_UNICODE";
constexpr int kLineVowelCheck = 42;
constexpr int kLineVowelSignCheck = 46;
constexpr int kLineConsonantCheck = 50;
constexpr int kLineOtherCheck = 54;
constexpr int kLineUnknownKind = 58;
constexpr int kLineUnknownKindRev = 156;

// A token is at most a consonant's string, a sign's string and two units
// more, or a control run, each with its terminator.
constexpr int kTokenCapacity = 2 * kConvStringMax + 4;

constexpr TvlUnit kNuktaCode[] = {kNukta, 0};

// Writes one code point and a terminator; returns the units written,
// terminator not counted.
int EncodeCodePoint(char32_t codePoint, char16_t* out) {
  const int length = CodePointToUtf16(codePoint, out);
  out[length] = 0;
  return length;
}

// A row's code points as NUL-terminated UTF-16.
struct RowText {
  explicit RowText(const UnicodeRow& row) {
    int length = 0;
    for (char32_t codePoint : row.text) {
      if (codePoint == 0) break;
      length += EncodeCodePoint(codePoint, units + length);
    }
  }
  char16_t units[2 * sizeof(UnicodeRow::text) / sizeof(char32_t) + 1] = {};
};

// Table strings are a few units long: a plain loop, not a library call.
template <class Unit>
int AppendText(Unit* out, const Unit* text, int length) {
  for (int i = 0; i < length; ++i) out[i] = text[i];
  out[length] = 0;
  return length;
}

template <class Unit>
int AppendUnit(Unit* out, int unit) {
  out[0] = static_cast<Unit>(unit);
  out[1] = 0;
  return 1;
}

// Keeps a pair's TvlCode, terminator included, when it fits an entry.
bool KeepPair(const s_Byte2WordConv& pair, TvlUnit (&kept)[UnicodeReadEntry::kKeptUnits],
              std::uint8_t& length, std::uint8_t& consumed) {
  if (pair.bytesLen >= UnicodeReadEntry::kKeptUnits || pair.wordLen > UINT8_MAX) return false;
  std::fill(std::begin(kept), std::end(kept), TvlUnit{0});
  std::copy_n(pair.bytes, pair.bytesLen, kept);
  length = static_cast<std::uint8_t>(pair.bytesLen);
  consumed = static_cast<std::uint8_t>(pair.wordLen);
  return true;
}

int UnitsOfCodePointAt(const char16_t* position) { return CodePointAt(position) > 0xFFFF ? 2 : 1; }

bool IsSurrogateCodePoint(std::uint32_t codePoint) {
  return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

// --- the syllable loop's steps ---

using Step = UnicodeReadStep;

Step ByTokenStep() { return Step{}; }

// The units of a kept pair, when they fit a step with count units before them.
bool FitsStep(int count, int more) { return count + more <= Step::kUnits; }

// What a code point does at a token's start: a kept consonant or text is
// copied whole; a printable code point without a pair adds nothing (the
// token rules drop a surrogate pair a unit at a time, to the same end).
// A control unit starts a run the token rules copy.
Step StartStep(std::uint32_t codePoint, const UnicodeReadEntry& entry) {
  Step step;
  switch (entry.action) {
    case UnicodeReadEntry::kConsonant:
    case UnicodeReadEntry::kText:
      if (entry.keptConsumed != entry.units || !FitsStep(0, entry.keptLength)) return ByTokenStep();
      std::copy_n(entry.kept, entry.keptLength, step.units);
      step.count = entry.keptLength;
      step.next = entry.action == UnicodeReadEntry::kConsonant ? Step::kAfterConsonant : Step::kTokenStart;
      step.special = Step::kPlain;
      return step;
    case UnicodeReadEntry::kNoPair:
      if (codePoint < TVL_FIRST_PRINTABLE) return ByTokenStep();
      step.special = Step::kPlain;
      return step;
    case UnicodeReadEntry::kByTables: break;
  }
  return ByTokenStep();
}

// What ends the token before the code point (count units of prefix), then
// the code point's own step at a token's start; where both do not fit one
// step, the prefix alone, and the code point is taken at the next step.
Step PrefixedStep(const TvlUnit* prefix, int count, const Step& start) {
  Step step;
  std::copy_n(prefix, count, step.units);
  step.count = static_cast<std::uint8_t>(count);
  if (start.special != Step::kPlain || !FitsStep(count, start.count)) {
    step.special = Step::kAddOnly;
    return step;
  }
  std::copy_n(start.units, start.count, step.units + count);
  step.count = static_cast<std::uint8_t>(count + start.count);
  step.next = start.next;
  step.special = Step::kPlain;
  return step;
}

// The sign whose code point begins longer keys of the sign table, each
// of it and one code point more: after a consonant, the code point after
// it decides which sign the consonant takes. Code point 0: none.
struct LongerSign {
  std::uint32_t codePoint = 0;
  const Byte2WordTable* signs = nullptr;
};

// What the token rule adds after a consonant and its virama before a code
// point that starts the next token.
struct ProbedUnits {
  TvlUnit units[Step::kUnits] = {};
  int count = 0;
};

// Right after a consonant: its sign, its virama, or what the consonant's
// token adds without taking the code point (nothing, or the inherent
// vowel) before the code point starts a token of its own.
Step AfterConsonantStep(std::uint32_t codePoint, const UnicodeReadEntry& entry, const Step& start,
                        const LongerSign& longerSign) {
  if (longerSign.codePoint != 0 && codePoint == longerSign.codePoint) {
    Step step;
    step.next = Step::kAfterLongerSign;
    step.special = Step::kPlain;
    return step;
  }
  switch (entry.after) {
    case UnicodeReadEntry::kAfterSign:
      if (entry.signConsumed == 0) return PrefixedStep(entry.signKept, entry.signLength, start);
      if (entry.signConsumed != entry.units || !FitsStep(0, entry.signLength)) return ByTokenStep();
      {
        Step step;
        std::copy_n(entry.signKept, entry.signLength, step.units);
        step.count = entry.signLength;
        step.special = Step::kPlain;
        return step;
      }
    case UnicodeReadEntry::kAfterVirama: {
      Step step;
      step.next = Step::kAfterVirama;
      step.special = Step::kPlain;
      return step;
    }
    case UnicodeReadEntry::kAsk: break;
  }
  return ByTokenStep();
}

// Right after a consonant and its virama: what the token rule adds before
// the code point (the non-joiner before a vowel), then the code point
// starts a token. prefix null: the rule could not be asked.
Step AfterViramaStep(const ProbedUnits* prefix, const Step& start) {
  if (!prefix) return ByTokenStep();
  return PrefixedStep(prefix->units, prefix->count, start);
}

// Right after a consonant and the sign that begins longer signs: the
// longer sign the two make, or that sign alone, then the code point
// starts a token.
Step AfterLongerSignStep(std::uint32_t codePoint, const Step& start, const LongerSign& longerSign) {
  if (longerSign.codePoint == 0) return ByTokenStep();
  // As long as any key, so that no comparison can look past the array.
  char16_t units[kConvStringMax + 1] = {};
  const int signLength = CodePointToUtf16(longerSign.codePoint, units);
  const int length = signLength + CodePointToUtf16(codePoint, units + signLength);
  const s_Byte2WordConv* sign = longerSign.signs->m_reverse.Find(units);
  if (!sign || !FitsStep(0, sign->bytesLen)) return ByTokenStep();
  if (sign->wordLen != length) return PrefixedStep(sign->bytes, sign->bytesLen, start);
  Step step;
  std::copy_n(sign->bytes, sign->bytesLen, step.units);
  step.count = static_cast<std::uint8_t>(sign->bytesLen);
  step.special = Step::kPlain;
  return step;
}

void FillReadSteps(std::uint32_t codePoint, const UnicodeReadEntry& entry, const LongerSign& longerSign,
                   const ProbedUnits* afterVirama, UnicodeReadSteps& steps) {
  const Step start = StartStep(codePoint, entry);
  steps[Step::kTokenStart] = start;
  steps[Step::kAfterConsonant] = AfterConsonantStep(codePoint, entry, start, longerSign);
  steps[Step::kAfterVirama] = AfterViramaStep(afterVirama, start);
  steps[Step::kAfterLongerSign] = AfterLongerSignStep(codePoint, start, longerSign);
}

// The first code point of a lookup string; a lone surrogate stands for itself.
template <class Array>
std::set<std::uint32_t> LeadsOfLongerStrings(const Array& array) {
  std::set<std::uint32_t> leads;
  for (const s_Byte2WordConv& record : array) {
    if constexpr (std::is_same_v<typename Array::Unit, char16_t>) {
      if (record.wordLen > UnitsOfCodePointAt(record.word)) leads.insert(CodePointAt(record.word));
    } else {
      if (record.bytesLen > 1) leads.insert(record.bytes[0]);
    }
  }
  return leads;
}

}  // namespace

// --- tables -----------------------------------------------------------------

template <class Self>
auto TvlCode_UNICODE::TableOfKind(Self& self, int kind) -> decltype(&self.m_otherTable) {
  switch (kind) {
    case TVL_TABLE_VOWEL: return &self.m_vowelTable;
    case TVL_TABLE_VOWEL_SIGN: return &self.m_vowelSignTable;
    case TVL_TABLE_CONSONANT: return &self.m_consonantTable;
    case TVL_TABLE_OTHER: return &self.m_otherTable;
    default: return nullptr;
  }
}

void TvlCode_UNICODE::AddKindConv(int kind, const TvlUnit* tvlCode, const char16_t* text,
                                  int direction) {
  const int first = tvlCode ? tvlCode[0] : 0;
  bool fits = false;
  int line = kLineUnknownKind;
  switch (kind) {
    case TVL_TABLE_VOWEL: fits = IsTvlVowel(first); line = kLineVowelCheck; break;
    case TVL_TABLE_VOWEL_SIGN: fits = IsTvlVowel(first); line = kLineVowelSignCheck; break;
    case TVL_TABLE_CONSONANT: fits = IsTvlConsonant(first); line = kLineConsonantCheck; break;
    case TVL_TABLE_OTHER: fits = !IsTvlLetter(first); line = kLineOtherCheck; break;
    default: break;
  }
  if (!fits) AssertFailed(kModule, line, 0);
  // The pair is kept even when its class is wrong; only the kind can refuse.
  if (Byte2WordTable* table = TableOfKind(*this, kind))
    AddConvW(*table, tvlCode, text, direction, INSERT_BY_LENGTH);
}

void TvlCode_UNICODE::AddKindRows(int kind, std::span<const UnicodeRow> rows) {
  for (const UnicodeRow& row : rows) AddKindConv(kind, row.code, RowText(row).units, CONV_BOTH);
}

void TvlCode_UNICODE::AddKindReadOnlyRows(int kind, std::span<const UnicodeRow> rows) {
  for (const UnicodeRow& row : rows)
    AddKindConv(kind, row.code, RowText(row).units, CONV_REVERSE_ONLY);
}

void TvlCode_UNICODE::AddRows(Byte2WordTable& table, std::span<const UnicodeRow> rows, int direction) {
  for (const UnicodeRow& row : rows)
    AddConvW(table, row.code, RowText(row).units, direction, INSERT_BY_LENGTH);
}

void TvlCode_UNICODE::RemoveRows(Byte2WordTable& table, std::span<const UnicodeRow> rows) {
  for (const UnicodeRow& row : rows) RemoveConvW(table, row.code, RowText(row).units);
}

int TvlCode_UNICODE::FindKindConv(int kind, const TvlUnit* tvlCode, char16_t* out) const {
  out[0] = 0;
  const Byte2WordTable* table = TableOfKind(*this, kind);
  if (!table) return 0;
  const s_Byte2WordConv* record = table->m_forward.Find(tvlCode);
  if (!record) return 0;
  AppendText(out, record->word, record->wordLen);
  return record->bytesLen;
}

int TvlCode_UNICODE::FindKindConvRev(int kind, const char16_t* text, TvlUnit* out) const {
  out[0] = 0;
  const Byte2WordTable* table = TableOfKind(*this, kind);
  if (!table) {
    AssertFailed(kModule, kLineUnknownKindRev, 0);
    return 0;
  }
  const s_Byte2WordConv* record = table->m_reverse.Find(text);
  if (!record) return 0;
  AppendText(out, record->bytes, record->bytesLen);
  return record->wordLen;
}

// --- kept answers -----------------------------------------------------------

std::array<std::uint64_t, 4> TvlCode_UNICODE::TableBuilds() const {
  return {m_consonantTable.BuildCount(), m_vowelTable.BuildCount(), m_otherTable.BuildCount(),
          m_vowelSignTable.BuildCount()};
}

void TvlCode_UNICODE::PrepareLookups() {
  std::lock_guard<std::mutex> lock(m_lookupsMutex);
  const std::array<std::uint64_t, 4> builds = TableBuilds();
  if (builds == m_lookupsBuilds) return;
  m_readEntries = UnicodeReadEntries();
  // The read entries ask whether a code point begins the nukta.
  const s_Byte2WordConv* nukta = m_otherTable.m_forward.Find(kNuktaCode);
  m_nukta = nukta && nukta->bytesLen == 1 && nukta->wordLen != 0 ? nukta : nullptr;
  KeepPairs();
  KeepBlankCuts();
  PrepareReadEntries();
  m_lookupsBuilds = TableBuilds();
}

// A pair of units decides its token where the token rule looks at no unit
// after them. The rule looks further only through its tables' keys and
// through a control unit's run, which goes on while control units follow:
// a pair that begins a key of two units or more is left to the rule, and
// so is a control unit before another; where the second unit begins a
// longer sign key, the pair is kept only if the token is the same with
// that key whole after it.
void TvlCode_UNICODE::KeepPairs() {
  std::vector<bool> beginsKey(256 * 256, false);
  for (const Byte2WordTable* table : m_tablesInOrder)
    for (const s_Byte2WordConv& record : table->m_forward)
      if (record.bytesLen >= 2) beginsKey[PairIndexOf(record.bytes[0], record.bytes[1])] = true;
  std::vector<std::basic_string<TvlUnit>> longerSigns;
  for (const s_Byte2WordConv& record : m_vowelSignTable.m_forward)
    if (record.bytesLen >= 2) longerSigns.emplace_back(record.bytes, record.bytes + record.bytesLen);
  const auto sameToken = [](TokenStep a, const char16_t* aText, TokenStep b, const char16_t* bText) {
    return a.consumed == b.consumed && a.length == b.length && std::equal(aText, aText + a.length, bText);
  };
  using PairWrite = tvl::PairWrite<kPairTextUnits>;
  static_assert(sizeof PairWrite::text == sizeof(std::uint64_t));
  const std::vector<PairWrite> pairs = KeepPairWrites<kPairTextUnits, kTokenCapacity>(
      [&](const TvlUnit* code, char16_t* token) -> TokenStep {
        const bool controls = code[0] < TVL_FIRST_PRINTABLE && code[1] != 0 && code[1] < TVL_FIRST_PRINTABLE;
        if (controls || beginsKey[PairIndexOf(code[0], code[1])]) return {0, 0};
        const TokenStep step = WriteTokenByTables(code, token);
        for (const std::basic_string<TvlUnit>& sign : longerSigns) {
          if (sign[0] != code[1]) continue;
          const std::basic_string<TvlUnit> longer = code[0] + sign;
          char16_t other[kTokenCapacity];
          if (!sameToken(step, token, WriteTokenByTables(longer.c_str(), other), other)) return {0, 0};
        }
        return step;
      },
      1);
  m_pairTexts.assign(256 * 256, 0);
  m_pairSteps.assign(256 * 256, PairStep{0, 0});
  for (unsigned unit = 0; unit < 256; ++unit) {
    for (unsigned next = 0; next < 256; ++next) {
      const TvlUnit code[] = {static_cast<TvlUnit>(unit), static_cast<TvlUnit>(next)};
      const PairWrite& pair = pairs[unit * 256 + next];
      std::memcpy(&m_pairTexts[PairIndex(code)], pair.text, sizeof pair.text);
      m_pairSteps[PairIndex(code)] = {pair.consumed, pair.length};
    }
  }
}

// A run may be cut right after a blank when the blank is a kept token of
// one unit whatever follows it and no token takes it with the unit before:
// no key holds a blank beside another unit, and no kept pair takes it.
void TvlCode_UNICODE::KeepBlankCuts() {
  m_blankCuts = false;
  const Byte2WordTable* tables[] = {&m_consonantTable, &m_vowelTable, &m_otherTable, &m_vowelSignTable};
  for (const Byte2WordTable* table : tables)
    for (const s_Byte2WordConv& record : table->m_forward)
      if (record.bytesLen > 1 && std::count(record.bytes, record.bytes + record.bytesLen, kSpace) != 0) return;
  const int length = m_pairSteps[PairIndexOf(kSpace, 0)].length;
  for (unsigned unit = 0; unit < 256; ++unit) {
    const PairStep blank = m_pairSteps[PairIndexOf(kSpace, unit)];
    if (blank.consumed != 1 || blank.length != length) return;
    if (m_pairSteps[PairIndexOf(unit, kSpace)].consumed > 1) return;
  }
  m_blankCuts = true;
}

// Entries are kept for the blocks of 256 code points where some key begins,
// and for ASCII; a surrogate code point keeps none.
void TvlCode_UNICODE::PrepareReadEntries() {
  const Byte2WordTable* tables[] = {&m_consonantTable, &m_vowelTable, &m_otherTable,
                                    &m_vowelSignTable};
  std::set<std::uint32_t> blocks = {0};
  for (const Byte2WordTable* table : tables)
    for (const s_Byte2WordConv& record : table->m_reverse)
      if (record.wordLen != 0 && !IsSurrogateCodePoint(CodePointAt(record.word)))
        blocks.insert(CodePointAt(record.word) >> 8);
  const LongerSign longerSign{SignWithLongerSigns(), &m_vowelSignTable};
  FindProbes();
  for (std::uint32_t block : blocks) {
    auto& entries = m_readEntries.BlockOf(block << 8);
    auto& steps = m_readEntries.StepBlockOf(block << 8);
    for (std::uint32_t low = 0; low < 256; ++low) {
      const std::uint32_t codePoint = (block << 8) | low;
      if (IsSurrogateCodePoint(codePoint)) continue;
      FillReadEntry(codePoint, entries[low]);
      ProbedUnits afterVirama;
      const bool probed = AfterVirama(codePoint, afterVirama.units, afterVirama.count);
      FillReadSteps(codePoint, entries[low], longerSign, probed ? &afterVirama : nullptr, steps[low]);
    }
  }
}

// The first sign of the table, if any, that begins longer keys, when all
// of them are it and one code point more and its token needs nothing the
// steps cannot tell: a sign of the sign range, not the nukta, with a key
// of its own. 0 for none: such signs go to the token rules.
std::uint32_t TvlCode_UNICODE::SignWithLongerSigns() const {
  std::set<std::uint32_t> leads;
  std::set<std::uint32_t> refused;
  for (const s_Byte2WordConv& record : m_vowelSignTable.m_reverse) {
    if (record.wordLen == 0) continue;
    const std::uint32_t lead = CodePointAt(record.word);
    const int leadLength = UnitsOfCodePointAt(record.word);
    if (record.wordLen == leadLength) continue;
    leads.insert(lead);
    if (record.wordLen != leadLength + UnitsOfCodePointAt(record.word + leadLength)) refused.insert(lead);
  }
  for (std::uint32_t lead : leads) {
    char16_t units[kConvStringMax + 1] = {};
    const int length = CodePointToUtf16(lead, units);
    const s_Byte2WordConv* alone = m_vowelSignTable.m_reverse.Find(units);
    const bool isNukta = m_nukta && CodePointAt(m_nukta->word) == lead;
    if (refused.contains(lead) || IsSurrogateCodePoint(lead) || isNukta || !alone ||
        alone->wordLen != length || !(ClassesByScript(units) & UnicodeReadEntry::kVowelSign))
      continue;
    return lead;
  }
  return 0;
}

void TvlCode_UNICODE::FillReadEntry(std::uint32_t codePoint, UnicodeReadEntry& entry) const {
  // As long as any key, so that no comparison can look past the array.
  char16_t units[kConvStringMax + 1] = {};
  const int length = CodePointToUtf16(codePoint, units);
  entry.classes = ClassesByScript(units);
  const auto beginsLonger = [&](const Byte2WordTable& table) {
    for (const s_Byte2WordConv& record : table.m_reverse)
      if (record.wordLen > length && std::equal(units, units + length, record.word)) return true;
    return false;
  };
  // A consonant whose longer keys all add the nukta to it is kept: the
  // nukta's code point sends its token to the tables.
  const auto longerOnlyByNukta = [&](const Byte2WordTable& table) {
    if (!m_nukta) return false;
    const std::u16string_view nukta(m_nukta->word, static_cast<std::size_t>(m_nukta->wordLen));
    for (const s_Byte2WordConv& record : table.m_reverse) {
      const std::u16string_view key(record.word, static_cast<std::size_t>(record.wordLen));
      if (key.size() > static_cast<std::size_t>(length) && std::equal(units, units + length, key.begin()) &&
          !key.substr(static_cast<std::size_t>(length)).starts_with(nukta))
        return false;
    }
    return true;
  };
  entry.action = UnicodeReadEntry::kNoPair;
  for (int t = 0; t < 3; ++t) {
    const Byte2WordTable& table = *m_tablesInOrder[t];
    if (beginsLonger(table)) {
      entry.action = UnicodeReadEntry::kByTables;
      const s_Byte2WordConv* single = table.m_reverse.Find(units);
      if (t == kConsonantOrder && single && single->wordLen == length && longerOnlyByNukta(table)) {
        entry.action = UnicodeReadEntry::kConsonant;
        entry.record = single;
        entry.longerWithNukta = true;
      }
      break;
    }
    if (const s_Byte2WordConv* pair = table.m_reverse.Find(units)) {
      entry.action = t == kConsonantOrder ? UnicodeReadEntry::kConsonant : UnicodeReadEntry::kText;
      entry.record = pair;
      break;
    }
  }
  entry.units = static_cast<std::uint8_t>(length);
  if (entry.action == UnicodeReadEntry::kText || entry.action == UnicodeReadEntry::kConsonant) {
    if (!KeepPair(*entry.record, entry.kept, entry.keptLength, entry.keptConsumed))
      entry.action = UnicodeReadEntry::kByTables;  // too long to keep: the tables answer
  }
  if (!beginsLonger(m_vowelSignTable)) {
    entry.signRecord = m_vowelSignTable.m_reverse.Find(units);
    entry.sign = entry.signRecord ? UnicodeReadEntry::kSign : UnicodeReadEntry::kNoSign;
  }
  entry.after = AfterConsonant(codePoint, entry);
}

// The rule's answers are asked of it, after a probe: a consonant of one
// code point that begins no longer key, and an independent vowel, which a
// dead consonant before it keeps apart. Without them nothing is kept.
void TvlCode_UNICODE::FindProbes() {
  m_probeConsonant = nullptr;
  m_probeVowel = 0;
  for (const s_Byte2WordConv& record : m_vowelTable.m_reverse) {
    if (record.wordLen == 0 || record.wordLen != UnitsOfCodePointAt(record.word)) continue;
    if (ClassesByScript(record.word) & UnicodeReadEntry::kIndependentVowel) {
      m_probeVowel = CodePointAt(record.word);
      break;
    }
  }
  for (const s_Byte2WordConv& record : m_consonantTable.m_reverse) {
    if (record.wordLen == 0 || record.wordLen != UnitsOfCodePointAt(record.word)) continue;
    const bool longer = std::ranges::any_of(m_consonantTable.m_reverse, [&](const s_Byte2WordConv& other) {
      return other.wordLen > record.wordLen && std::equal(record.word, record.word + record.wordLen, other.word);
    });
    if (longer || record.bytesLen >= UnicodeReadEntry::kKeptUnits) continue;
    m_probeConsonant = &record;
    break;
  }
  if (m_probeVowel == 0) m_probeConsonant = nullptr;
}

// The token rule on the probe consonant and the code points after it: the
// units consumed past the consonant, and the units written past its own
// (at most UnicodeReadEntry::kKeptUnits, else consumed is -1).
TokenStep TvlCode_UNICODE::ProbeAfterConsonant(std::initializer_list<std::uint32_t> after, TvlUnit* added) const {
  char16_t text[kConvStringMax + 16] = {};
  int length = 0;
  for (int i = 0; i < m_probeConsonant->wordLen; ++i) text[length++] = m_probeConsonant->word[i];
  for (std::uint32_t codePoint : after) length += CodePointToUtf16(codePoint, text + length);
  TvlUnit token[kTokenCapacity];
  const TokenStep step = ReadConsonant(*m_probeConsonant, text, token, Answers::kTablesOnly);
  const int own = m_probeConsonant->bytesLen;
  const int count = step.length - own;
  if (count < 0 || count >= UnicodeReadEntry::kKeptUnits || !std::equal(token, token + own, m_probeConsonant->bytes))
    return {-1, 0};
  std::fill_n(added, UnicodeReadEntry::kKeptUnits, TvlUnit{0});
  std::copy_n(token + own, count, added);
  return {step.consumed - m_probeConsonant->wordLen, count};
}

// What the code point does right after a consonant, as the token rule
// reads it: where the code point after it changes nothing (a blank or a
// vowel after it), the units it adds and whether it is taken; where that
// changes what is added, the virama's state; where the nukta (read before
// the rest) is the code point, or a longer sign key begins with it, or the
// answer does not fit, the rule itself.
UnicodeReadEntry::AfterConsonant TvlCode_UNICODE::AfterConsonant(std::uint32_t codePoint,
                                                                  UnicodeReadEntry& entry) const {
  if (!m_probeConsonant || entry.sign == UnicodeReadEntry::kSignByTables) return UnicodeReadEntry::kAsk;
  if (m_nukta && CodePointAt(m_nukta->word) == codePoint) return UnicodeReadEntry::kAsk;
  TvlUnit beforeVowel[UnicodeReadEntry::kKeptUnits];
  const TokenStep blank = ProbeAfterConsonant({codePoint, kSpace}, entry.signKept);
  const TokenStep vowel = ProbeAfterConsonant({codePoint, m_probeVowel}, beforeVowel);
  if (blank.consumed < 0 || vowel.consumed < 0) return UnicodeReadEntry::kAsk;
  const bool same = blank.consumed == vowel.consumed && blank.length == vowel.length &&
                    std::equal(beforeVowel, beforeVowel + vowel.length, entry.signKept);
  if (!same) return blank.consumed == entry.units ? UnicodeReadEntry::kAfterVirama : UnicodeReadEntry::kAsk;
  if (blank.consumed != 0 && blank.consumed != entry.units) return UnicodeReadEntry::kAsk;
  entry.signLength = static_cast<std::uint8_t>(blank.length);
  entry.signConsumed = static_cast<std::uint8_t>(blank.consumed);
  return UnicodeReadEntry::kAfterSign;
}

// What the token rule adds after a consonant and its virama before the
// code point; false where it cannot be asked.
bool TvlCode_UNICODE::AfterVirama(std::uint32_t codePoint, TvlUnit* units, int& count) const {
  if (!m_probeConsonant) return false;
  TvlUnit added[UnicodeReadEntry::kKeptUnits];
  const TokenStep step = ProbeAfterConsonant({GetVirama(), codePoint}, added);
  char16_t virama[2];
  if (step.consumed != CodePointToUtf16(GetVirama(), virama) || step.length > UnicodeReadStep::kUnits) return false;
  std::copy_n(added, step.length, units);
  count = step.length;
  return true;
}

std::uint8_t TvlCode_UNICODE::ClassesByScript(const char16_t* position) const {
  return static_cast<std::uint8_t>(
      UnicodeReadEntry::kKnown | (IsVowelSign(position) ? UnicodeReadEntry::kVowelSign : 0) |
      (IsVirama(position) ? UnicodeReadEntry::kVirama : 0) |
      (IsIndependentVowel(position) ? UnicodeReadEntry::kIndependentVowel : 0));
}

std::uint8_t TvlCode_UNICODE::ClassesAt(const char16_t* position, Answers answers) const {
  if (answers == Answers::kKept) {
    const std::uint8_t kept = m_readEntries.At(CodePointAt(position)).classes;
    if (kept & UnicodeReadEntry::kKnown) return kept;
  }
  return ClassesByScript(position);
}

const s_Byte2WordConv* TvlCode_UNICODE::SignAt(const char16_t* text, Answers answers) const {
  if (answers == Answers::kKept) {
    const UnicodeReadEntry& entry = m_readEntries.At(CodePointAt(text));
    if (entry.sign != UnicodeReadEntry::kSignByTables) return entry.signRecord;
  }
  return m_vowelSignTable.m_reverse.Find(text);
}

// --- writer -----------------------------------------------------------------

int TvlCode_UNICODE::FromTvlCode(const TvlUnit* code, int length, char16_t* out, int outSize) {
  int written = 0;
  return WriteRun(code, code && out && outSize >= 1 ? ClampLength(code, length) : 0, out, outSize,
                  written);
}

int TvlCode_UNICODE::WriteRun(const TvlUnit* code, int n, char16_t* out, int outSize, int& written) {
  PrepareLookups();
  written = 0;
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!code) return 0;
  int consumed = 0;
  WriteKernel kernel{*this};
  m_runs.Run(kernel, code, n, out, outSize, consumed, written);
  // The last unit and the tokens near the end of the output, one by one.
  char16_t token[kTokenCapacity];
  ContinueTokenRun(code, n, consumed, out, outSize, written, token,
                   [this](const TvlUnit* at, char16_t* t) { return WriteToken(at, t); }, [](int) { return false; });
  return consumed;
}

int TvlCode_UNICODE::WriteKernel::TokenRoom() { return kTokenCapacity; }

// A kept pair's token costs one look and one copy of four units; the step
// from token to token waits on one small table that stays in the nearest
// cache.
template <int K>
int TvlCode_UNICODE::WriteKernel::Advance(RunPart<TvlUnit, char16_t>* const* parts, std::ptrdiff_t& turns) const {
  const std::uint64_t* const texts = writer.m_pairTexts.data();
  const PairStep* const steps = writer.m_pairSteps.data();
  const TvlUnit* at[K];
  char16_t* end[K];
  for (int k = 0; k < K; ++k) {
    at[k] = parts[k]->at;
    end[k] = parts[k]->out;
  }
  int stopped = -1;
  std::ptrdiff_t left = turns;
  do {
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k) {
      const unsigned pair = PairIndex(at[k]);
      const PairStep step = steps[pair];
      if (step.consumed == 0) [[unlikely]] {
        stopped = k;
        goto stop;
      }
      std::memcpy(end[k], texts + pair, sizeof *texts);
      end[k] += step.length;
      at[k] += step.consumed;
    }
  } while (--left > 0);
stop:
  for (int k = 0; k < K; ++k) {
    parts[k]->at = at[k];
    parts[k]->out = end[k];
  }
  turns = left;
  return stopped;
}

// The pair's token where it is kept, else the rule's through the tables.
TokenStep TvlCode_UNICODE::WriteToken(const TvlUnit* code, char16_t* out) const {
  const unsigned pair = PairIndex(code);
  if (const int consumed = m_pairSteps[pair].consumed) return {consumed, CopyPair(pair, out)};
  return WriteTokenByTables(code, out);
}

TokenStep TvlCode_UNICODE::WriteTokenByTables(const TvlUnit* code, char16_t* out) const {
  out[0] = 0;
  // A unit without a pair is dropped.
  return CascadeToken(TablesToWrite(code[0]), code, out, [&](int i) -> TokenStep {
    const s_Byte2WordConv* pair = m_tablesInOrder[i]->m_forward.Find(code);
    if (!pair) return {0, 0};
    if (i == kConsonantOrder) return WriteConsonant(*pair, code, out);
    return {pair->bytesLen, AppendToToken(out, pair->word, pair->wordLen)};
  });
}

// A consonant takes the vowel after it as its sign; without a vowel it is
// dead and gets the virama. The inherent vowel needs no sign at all.
TokenStep TvlCode_UNICODE::WriteConsonant(const s_Byte2WordConv& consonant, const TvlUnit* code,
                                          char16_t* out) const {
  const int used = consonant.bytesLen;
  const int written = AppendToToken(out, consonant.word, consonant.wordLen);
  const TvlUnit next = code[used];
  if (next == kA) return {used + 1, written};
  if (IsTvlVowel(next)) {
    // A vowel without a sign is left for the next token.
    const s_Byte2WordConv* sign = m_vowelSignTable.m_forward.Find(code + used);
    if (!sign) return {used, written};
    return {used + sign->bytesLen, written + AppendToToken(out + written, sign->word, sign->wordLen)};
  }
  return {used, written + EncodeCodePoint(GetVirama(), out + written)};
}

// --- reader -----------------------------------------------------------------

int TvlCode_UNICODE::ToTvlCode(const char16_t* text, int length, TvlUnit* out, int outSize) {
  int written = 0;
  return ReadRun(text, text && out && outSize >= 1 ? ClampLength(text, length) : 0, out, outSize,
                 written);
}

int TvlCode_UNICODE::ReadRun(const char16_t* text, int n, TvlUnit* out, int outSize, int& written) {
  PrepareLookups();
  written = 0;
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!text) return 0;
  int consumed = 0;
  ReadSyllables(text, n, out, outSize, consumed, written);
  // The end of the run and of the output, token by token.
  TvlUnit token[kTokenCapacity];
  ContinueTokenRun(text, n, consumed, out, outSize, written, token,
                   [this, entries = m_readEntries.Entries()](const char16_t* at, TvlUnit* t) {
                     return ReadTokenIn(entries, at, t);
                   },
                   [](int) { return false; });
  return consumed;
}

// One step per code point while the code point lies whole inside the run
// and any token fits the output in place: the token loop would put out
// the same. A special step, rare in real text, has the token that holds
// it read by the token rules. It stops at a token's start.
void TvlCode_UNICODE::ReadSyllables(const char16_t* text, int n, TvlUnit* out, int outSize,
                                    int& consumed, int& written) const {
  const UnicodeReadEntries::View entries = m_readEntries.Entries();
  const UnicodeReadEntries::StepView steps = m_readEntries.Steps();
  if (n - consumed < 2 || outSize - written <= kTokenCapacity) return;
  const char16_t* const first = text + consumed;
  const char16_t* at = first;
  const char16_t* const lastAt = text + n - 2;
  TvlUnit* end = out + written;
  TvlUnit* const endLimit = out + (outSize - kTokenCapacity);
  std::size_t state = Step::kTokenStart;
  // The token began one code point back after a consonant, two after its
  // virama or its sign that begins longer signs. Those code points are
  // letters, never a lone surrogate, so a low surrogate ends a pair.
  const auto backToTokenStart = [&] {
    if (state == Step::kTokenStart) return;
    for (int back = state == Step::kAfterConsonant ? 1 : 2; back > 0; --back)
      at -= at - first >= 2 && IsLowSurrogate(at[-1]) && IsHighSurrogate(at[-2]) ? 2 : 1;
    end -= entries.At(CodePointAt(at)).keptLength;
    state = Step::kTokenStart;
  };
  while (at <= lastAt && end < endLimit) {
    // Decoded without a branch: text and blanks alternate unpredictably.
    // Each half's bits are below 0x400 when it is that half of a pair.
    const std::uint32_t lead = at[0];
    const std::uint32_t highBits = lead - 0xD800u;
    const std::uint32_t lowBits = at[1] - 0xDC00u;
    const std::uint32_t pair = (highBits | lowBits) < 0x400u;
    const std::uint32_t pairCodePoint = (highBits << 10) + lowBits + 0x10000u;
    const std::uint32_t codePoint = lead + ((pairCodePoint - lead) & (0u - pair));
    const Step& step = steps.At(codePoint)[state];
    std::memcpy(end, step.units, sizeof step.units);
    if (step.special != Step::kPlain) [[unlikely]] {
      if (step.special == Step::kAddOnly) {
        end += step.count;
        state = Step::kTokenStart;
        continue;
      }
      backToTokenStart();
      const TokenStep token = ReadTokenIn(entries, at, end);
      at += std::max(token.consumed, 1);
      end += token.length;
      continue;
    }
    end += step.count;
    at += 1 + pair;
    state = step.next;
  }
  backToTokenStart();
  *end = 0;
  consumed = static_cast<int>(at - text);
  written = static_cast<int>(end - out);
}

TokenStep TvlCode_UNICODE::ReadToken(const char16_t* text, TvlUnit* out) const {
  return ReadTokenIn(m_readEntries.Entries(), text, out);
}

TokenStep TvlCode_UNICODE::ReadTokenIn(UnicodeReadEntries::View entries, const char16_t* text,
                                       TvlUnit* out) const {
  const UnicodeReadEntry& entry = entries.At(CodePointAt(text));
  switch (entry.action) {
    case UnicodeReadEntry::kConsonant: return ReadKeptConsonant(entries, entry, text, out);
    case UnicodeReadEntry::kText:
      std::memcpy(out, entry.kept, sizeof entry.kept);  // its terminator included
      return {entry.keptConsumed, entry.keptLength};
    case UnicodeReadEntry::kNoPair: return SkipOrPassControls(text, out);
    case UnicodeReadEntry::kByTables: break;
  }
  return SearchReadToken(text, out, Answers::kKept);
}

// The consonant and what the code point after it decides, each copied
// whole from its entry; the rest of the syllable rules where it cannot.
// Inlined into the token loop: it is most tokens of the script's text.
[[gnu::always_inline]] inline TokenStep TvlCode_UNICODE::ReadKeptConsonant(
    UnicodeReadEntries::View entries, const UnicodeReadEntry& consonant, const char16_t* text,
    TvlUnit* out) const {
  int used = consonant.keptConsumed;
  int written = consonant.keptLength;
  const UnicodeReadEntry& next = entries.At(CodePointAt(text + used));
  switch (next.after) {
    case UnicodeReadEntry::kAfterSign:
      std::memcpy(out, consonant.kept, sizeof consonant.kept);
      std::memcpy(out + written, next.signKept, sizeof next.signKept);
      return {used + next.signConsumed, written + next.signLength};
    case UnicodeReadEntry::kAfterVirama:
    case UnicodeReadEntry::kAsk: break;
  }
  if (consonant.longerWithNukta) return SearchReadToken(text, out, Answers::kKept);
  out[0] = 0;
  return ReadConsonant(*consonant.record, text, out, Answers::kKept);
}

TokenStep TvlCode_UNICODE::SearchReadToken(const char16_t* text, TvlUnit* out,
                                           Answers answers) const {
  out[0] = 0;
  // Anything else, a lone surrogate or each half of an unknown pair too,
  // is dropped one unit at a time.
  return CascadeToken(AllTables(3), text, out, [&](int i) -> TokenStep {
    const s_Byte2WordConv* pair = m_tablesInOrder[i]->m_reverse.Find(text);
    if (!pair) return {0, 0};
    if (i == kConsonantOrder) return ReadConsonant(*pair, text, out, answers);
    return {pair->wordLen, AppendToToken(out, pair->bytes, pair->bytesLen)};
  });
}

// A consonant reads its nukta, then its sign, its virama or the inherent
// vowel. A dead consonant before a vowel gets a non-joiner, so that writing
// it back keeps the virama instead of forming a syllable.
TokenStep TvlCode_UNICODE::ReadConsonant(const s_Byte2WordConv& consonant, const char16_t* text,
                                         TvlUnit* out, Answers answers) const {
  int used = consonant.wordLen;
  int written = AppendToToken(out, consonant.bytes, consonant.bytesLen);
  if (const s_Byte2WordConv* nukta = NuktaAt(text + used, answers)) {
    used += nukta->wordLen;
    written += AppendUnit(out + written, kNukta);
  }
  const std::uint8_t classes = ClassesAt(text + used, answers);
  if (classes & UnicodeReadEntry::kVowelSign) {
    // A code point of the sign range without a sign leaves the consonant
    // without a vowel and is dropped by the next token.
    const s_Byte2WordConv* sign = SignAt(text + used, answers);
    if (!sign) return {used, written};
    return {used + sign->wordLen, written + AppendToToken(out + written, sign->bytes, sign->bytesLen)};
  }
  if (classes & UnicodeReadEntry::kVirama) {
    used += UnitsOfCodePointAt(text + used);
    constexpr std::uint8_t kVowel = UnicodeReadEntry::kIndependentVowel | UnicodeReadEntry::kVowelSign;
    if (ClassesAt(text + used, answers) & kVowel) written += AppendUnit(out + written, kZwnj);
    return {used, written};
  }
  return {used, written + AppendUnit(out + written, kA)};
}

const s_Byte2WordConv* TvlCode_UNICODE::NuktaAt(const char16_t* text, Answers answers) const {
  const s_Byte2WordConv* nukta = m_nukta;
  if (answers == Answers::kTablesOnly) {
    nukta = m_otherTable.m_forward.Find(kNuktaCode);
    if (!nukta || nukta->bytesLen != 1 || nukta->wordLen == 0) return nullptr;
  }
  if (!nukta) return nullptr;
  // The stored text holds no NUL, so the text's terminator ends the match.
  for (int i = 0; i < nukta->wordLen; ++i)
    if (text[i] != nukta->word[i]) return nullptr;
  return nukta;
}

}  // namespace tvl
