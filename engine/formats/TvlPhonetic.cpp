#include "engine/formats/TvlPhonetic.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "common/ErrorDump.h"
#include "engine/tables/PhoneticTable.h"
#include "engine/lookup/TextRun.h"
#include "engine/lookup/TokenCascade.h"

namespace tvl {
namespace {

constexpr const char* kModule = "TvlPhonetic";

// Written between two vowels, so that "a" "i" does not read back as "ai",
// and after "@" where the next spellings would join it into a sign.
constexpr std::string_view kSpellingBreak = "^^";
// Written between an aspirable consonant and h, so that "t" "h" does not
// read back as "th".
constexpr std::string_view kAspirationBreak = "~";

// The tables in the order a token tries them.
constexpr int kKindsInOrder[] = {TVL_TABLE_VOWEL, TVL_TABLE_CONSONANT, TVL_TABLE_OTHER};

// Copies a record's other string into token; consumes its key.
TokenStep TakeRecord(const s_Byte2ByteConv* record, TvlUnit* token) {
  token[0] = 0;
  if (!record) return {0, 0};
  return {record->keyLen, AppendToToken(token, record->value, record->valueLen)};
}

// Marks, for each leading unit, the tables in which some lookup string of
// the chosen direction begins with it.
template <class Array>
void MarkLeads(std::array<std::uint8_t, 256>& leads, const Array& array, int kindBit) {
  for (const s_Byte2ByteConv& record : array)
    if (record.keyLen > 0) leads[record.key[0]] |= static_cast<std::uint8_t>(kindBit);
}

// Appends a marker to units of the given length; returns the new length.
int AppendMarkerUnits(TvlUnit* units, int length, std::string_view marker) {
  for (char c : marker) units[length++] = static_cast<TvlUnit>(c);
  return length;
}

// The same for a token, terminated.
int AppendMarker(TvlUnit* token, int length, std::string_view marker) {
  length = AppendMarkerUnits(token, length, marker);
  token[length] = 0;
  return length;
}

}  // namespace

TvlPhonetic::TvlPhonetic() { InitTables(); }

void TvlPhonetic::InitTables() {
  ClearTables();
  FillPhoneticTables();
  IndexLeadUnits();
}

// Most units begin spellings of one table only; a token then costs one
// lookup instead of up to three.
void TvlPhonetic::IndexLeadUnits() {
  m_readLeads.fill(0);
  m_writeLeads.fill(0);
  for (int i = 0; i < 3; ++i) {
    MarkLeads(m_readLeads, m_tablesInOrder[i]->m_forward, 1 << i);
    MarkLeads(m_writeLeads, m_tablesInOrder[i]->m_reverse, 1 << i);
    m_writeIndexes[i].Build(m_tablesInOrder[i]->m_reverse);
  }
  IndexPairReads();
  IndexJoiningSpellings();
  IndexAspirables();
  IndexDirectWrites();
  // The units whose direct answer no next unit changes are written from
  // a table of their own, with no marker rule to apply.
  m_unitWrites.Build<kTokenSize>([this](const TvlUnit* code, TvlUnit* token) {
    const DirectWrite& direct = m_directWrites[code[0]];
    const bool decided = direct.known && !((direct.searchSeconds >> (code[1] & 63)) & 1);
    return decided ? WriteToken(code, token) : TokenStep{0, 0};
  });
}

// WriteIndexedToken's walk over the tables, taken once per unit: the
// tables it would look in up to the one that answers, the units they
// would make it search after, and the marker rule of that table.
void TvlPhonetic::IndexDirectWrites() {
  m_directWrites.fill({});
  for (int unit = TVL_FIRST_PRINTABLE; unit < 256; ++unit) {
    if (m_mayJoinNext[unit]) continue;
    DirectWrite& direct = m_directWrites[static_cast<std::size_t>(unit)];
    int answering = -1;
    for (unsigned tables = m_writeLeads[unit]; tables != 0; tables &= tables - 1) {
      const int i = std::countr_zero(tables);
      const auto& entry = m_writeIndexes[i].At(static_cast<TvlUnit>(unit));
      direct.searchSeconds |= entry.longerSeconds;
      if (!entry.hasSingle) continue;
      answering = i;
      direct.length = entry.length;
      std::copy_n(entry.units, entry.length, direct.units);
      break;
    }
    // Without an answer the unit is skipped: an empty token.
    if (answering == 0) direct.marker = DirectWrite::kBeforeVowel;
    if (answering == 1 && IsAspirable(unit)) direct.marker = DirectWrite::kBeforeHa;
    const std::string_view marker =
        direct.marker == DirectWrite::kBeforeVowel ? kSpellingBreak : kAspirationBreak;
    if (direct.marker != DirectWrite::kNever && direct.length + marker.size() > sizeof direct.marked)
      continue;
    std::copy_n(direct.units, direct.length, direct.marked);
    direct.markedLength = static_cast<std::uint8_t>(
        AppendMarkerUnits(direct.marked, direct.length, direct.marker == DirectWrite::kNever ? "" : marker));
    direct.known = true;
  }
}

// Most tokens are kept by pair of bytes: one look each.
void TvlPhonetic::IndexPairReads() {
  std::vector<std::basic_string<TvlUnit>> spellings;
  for (const Byte2ByteTable* table : m_tablesInOrder)
    for (const s_Byte2ByteConv& record : table->m_forward)
      spellings.emplace_back(record.key, static_cast<std::size_t>(record.keyLen));
  m_pairReads.Build(
      spellings, [this](const TvlUnit* text, TvlUnit* token) { return ReadTokenByTables(text, token); },
      [](const TvlUnit*, TokenStep) { return true; });
}

void TvlPhonetic::IndexJoiningSpellings() {
  m_mayJoinNext.fill(false);
  m_longestSpelling = 0;
  for (const Byte2ByteTable* table : m_tablesInOrder)
    for (const s_Byte2ByteConv& record : table->m_forward)
      m_longestSpelling = std::max(m_longestSpelling, record.keyLen);
  for (const s_Byte2ByteConv& written : m_otherTable.m_reverse) {
    if (written.keyLen == 0) continue;
    const std::string_view spelling(reinterpret_cast<const char*>(written.value),
                                    static_cast<std::size_t>(written.valueLen));
    for (const Byte2ByteTable* table : m_tablesInOrder) {
      for (const s_Byte2ByteConv& read : table->m_forward) {
        const std::string_view key(reinterpret_cast<const char*>(read.key),
                                   static_cast<std::size_t>(read.keyLen));
        if (key.size() > spelling.size() && key.starts_with(spelling))
          m_mayJoinNext[written.key[0]] = true;
      }
    }
  }
}

void TvlPhonetic::ClearTables() {
  m_vowelTable.ClearConv();
  m_consonantTable.ClearConv();
  m_otherTable.ClearConv();
}

void TvlPhonetic::FillPhoneticTables() {
  FillPhoneticRows(m_vowelTable, m_consonantTable, m_otherTable);
}

int TvlPhonetic::OrderOfKind(int kind) const {
  for (int i = 0; i < 3; ++i)
    if (kKindsInOrder[i] == kind) return i;
  AssertFailed(kModule, __LINE__, 0);
  return -1;
}

// A consonant needs the marker before ha where the reader would take its
// spelling and ha's as one longer spelling.
void TvlPhonetic::IndexAspirables() {
  m_aspirable.fill(false);
  const auto spellingOf = [this](int unit) -> std::basic_string<TvlUnit> {
    const TvlUnit code[] = {static_cast<TvlUnit>(unit), 0};
    const s_Byte2ByteConv* record = m_consonantTable.m_reverse.Find(code);
    if (!record || record->keyLen != 1) return {};
    return {record->value, static_cast<std::size_t>(record->valueLen)};
  };
  const std::basic_string<TvlUnit> ha = spellingOf(kHa);
  if (ha.empty()) return;
  for (int unit = TVL_CONSONANT_FIRST; unit < TVL_CONSONANT_LIMIT; ++unit) {
    const std::basic_string<TvlUnit> spelling = spellingOf(unit);
    if (spelling.empty()) continue;
    const std::basic_string<TvlUnit> text = spelling + ha;
    TvlUnit token[kTokenSize];
    m_aspirable[static_cast<std::size_t>(unit)] =
        ReadTokenByTables(text.c_str(), token).consumed > static_cast<int>(spelling.size());
  }
}

// --- reading ----------------------------------------------------------------

int TvlPhonetic::ToTvlCode(const TvlUnit* text, int length, TvlUnit* out, int outSize) {
  int written = 0;
  return ReadRun(text, text && out && outSize >= 1 ? ClampByteLength(text, length) : 0, out, outSize,
                 written);
}

int TvlPhonetic::ReadRun(const TvlUnit* text, int n, TvlUnit* out, int outSize, int& written) {
  written = 0;
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!text) return 0;
  const auto readToken = [this](const TvlUnit* at, TvlUnit* tok) { return ReadToken(at, tok); };
  int consumed = 0;
  PairReadKernel kernel(m_pairReads, kTokenSize, readToken);
  m_runs.Run(kernel, text, n, out, outSize, consumed, written);
  TvlUnit token[kTokenSize];
  ContinueTokenRun(text, n, consumed, out, outSize, written, token, readToken, [](int) { return false; });
  return consumed;
}

TokenStep TvlPhonetic::ReadToken(const TvlUnit* text, TvlUnit* token) const {
  const TokenStep kept = m_pairReads.Token(text, token);
  return kept.consumed ? kept : ReadTokenByTables(text, token);
}

TokenStep TvlPhonetic::ReadTokenByTables(const TvlUnit* text, TvlUnit* token) const {
  return CascadeToken(m_readLeads[text[0]], text, token,
                            [&](int i) { return ReadFromTable(i, text, token); });
}

TokenStep TvlPhonetic::ReadFromTable(int i, const TvlUnit* text, TvlUnit* token) const {
  return TakeRecord(m_tablesInOrder[i]->m_forward.Find(text), token);
}

int TvlPhonetic::ReadTableToken(int kind, const TvlUnit* text, TvlUnit* token) const {
  token[0] = 0;
  const int i = OrderOfKind(kind);
  return i < 0 ? 0 : ReadFromTable(i, text, token).consumed;
}

// Room for any table string: the probes take whatever the table holds.
bool TvlPhonetic::StartsWithVowel(const TvlUnit* text) {
  TvlUnit scratch[kConvStringMax + 1];
  return ReadTableToken(TVL_TABLE_VOWEL, text, scratch) != 0;
}

bool TvlPhonetic::StartsWithConsonant(const TvlUnit* text) {
  TvlUnit scratch[kConvStringMax + 1];
  return ReadTableToken(TVL_TABLE_CONSONANT, text, scratch) != 0;
}

bool TvlPhonetic::StartsWithLetter(const TvlUnit* text) {
  return StartsWithConsonant(text) || StartsWithVowel(text);
}

// --- writing ----------------------------------------------------------------

int TvlPhonetic::FromTvlCode(const TvlUnit* code, int length, TvlUnit* out, int outSize) {
  int written = 0;
  return WriteRun(code, code && out && outSize >= 1 ? ClampLength(code, length) : 0, out, outSize,
                  written);
}

int TvlPhonetic::WriteRun(const TvlUnit* code, int n, TvlUnit* out, int outSize, int& written) {
  TvlUnit token[kTokenSize];
  return ConvertUnitRun(m_unitWrites, code, n, out, outSize, token,
                        [this](const TvlUnit* at, TvlUnit* tok) { return WriteToken(at, tok); }, written);
}

TokenStep TvlPhonetic::WriteToken(const TvlUnit* code, TvlUnit* token) const {
  const DirectWrite& direct = m_directWrites[code[0]];
  const TvlUnit next = code[1];
  if (direct.known && !((direct.searchSeconds >> (next & 63)) & 1)) {
    const bool marked = direct.marker == DirectWrite::kBeforeVowel
                            ? IsTvlVowel(next)
                            : direct.marker == DirectWrite::kBeforeHa && next == kHa;
    // Both spellings are kept in 8 units: copied whole, then cut.
    const int length = marked ? direct.markedLength : direct.length;
    std::memcpy(token, marked ? direct.marked : direct.units, sizeof direct.units);
    token[length] = 0;
    return {1, length};
  }
  return WithJoinMarker(code, token, WriteIndexedToken(code, token));
}

TokenStep TvlPhonetic::WriteTokenByTables(const TvlUnit* code, TvlUnit* token) const {
  return WithJoinMarker(code, token, WriteSpelledToken(code, token));
}

TokenStep TvlPhonetic::WithJoinMarker(const TvlUnit* code, TvlUnit* token, TokenStep step) const {
  if (m_mayJoinNext[code[0]] && step.length > 0 &&
      JoinsWithWhatFollows(token, step.length, code + step.consumed))
    step.length = AppendMarker(token, step.length, kSpellingBreak);
  return step;
}

TokenStep TvlPhonetic::WriteSpelledToken(const TvlUnit* code, TvlUnit* token) const {
  return CascadeToken(m_writeLeads[code[0]], code, token,
                            [&](int i) { return WriteFromTable(i, code, token); });
}

bool TvlPhonetic::JoinsWithWhatFollows(const TvlUnit* token, int tokenLength,
                                       const TvlUnit* next) const {
  // The text as the reader will meet it, as far as its longest spelling
  // reaches: the token, then the spellings of the units after it.
  TvlUnit text[kConvStringMax + 2 * kTokenSize];
  std::copy_n(token, tokenLength, text);
  int length = tokenLength;
  while (length < m_longestSpelling && *next) {
    const TokenStep step = WriteSpelledToken(next, text + length);
    length += step.length;
    next += std::max(step.consumed, 1);
  }
  text[length] = 0;
  TvlUnit scratch[kTokenSize];
  if (ReadToken(text, scratch).consumed <= tokenLength) return false;
  // A marker that would itself join the token ("^" and "^^") cannot help.
  AppendMarker(text, tokenLength, kSpellingBreak);
  return ReadToken(text, scratch).consumed == tokenLength;
}

int TvlPhonetic::WriteTableToken(int kind, const TvlUnit* code, TvlUnit* token) const {
  token[0] = 0;
  const int i = OrderOfKind(kind);
  return i < 0 ? 0 : WriteFromTable(i, code, token).consumed;
}

// The marker belongs to the token but consumes no unit.
TokenStep TvlPhonetic::WriteFromTable(int i, const TvlUnit* code, TvlUnit* token) const {
  TokenStep step = TakeRecord(m_tablesInOrder[i]->m_reverse.Find(code), token);
  if (step.consumed == 0) return step;
  step.length = AppendWriteBreaks(i, code, code[step.consumed], token, step.length);
  return step;
}

int TvlPhonetic::AppendWriteBreaks(int i, const TvlUnit* code, TvlUnit next, TvlUnit* token,
                                   int length) const {
  const int kind = kKindsInOrder[i];
  if (kind == TVL_TABLE_VOWEL && IsTvlVowel(next))
    length = AppendMarker(token, length, kSpellingBreak);
  if (kind == TVL_TABLE_CONSONANT && next == kHa && IsAspirable(code[0]))
    length = AppendMarker(token, length, kAspirationBreak);
  return length;
}

// The tables in order as CascadeToken tries them, each answered by
// its index: a one-unit code consumes one unit.
TokenStep TvlPhonetic::WriteIndexedToken(const TvlUnit* code, TvlUnit* token) const {
  for (unsigned tables = m_writeLeads[code[0]]; tables != 0; tables &= tables - 1) {
    const int i = std::countr_zero(tables);
    const LeadIndex<LookupByKey>& index = m_writeIndexes[i];
    if (index.NeedsSearch(code)) return WriteSpelledToken(code, token);
    const auto& entry = index.At(code[0]);
    if (!entry.hasSingle) continue;
    // Entries keep kKeptUnits units: copied whole, then cut by the length.
    std::memcpy(token, entry.units, sizeof entry.units);
    token[entry.length] = 0;
    return {1, AppendWriteBreaks(i, code, code[1], token, entry.length)};
  }
  return SkipOrPassControls(code, token);
}

}  // namespace tvl
