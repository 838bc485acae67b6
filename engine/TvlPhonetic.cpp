#include "engine/TvlPhonetic.h"

#include <cstring>

#include "common/ErrorDump.h"
#include "engine/PhoneticTable.h"
#include "engine/TextRun.h"

namespace tvl {
namespace {

constexpr const char* kModule = "TvlPhonetic";

// Written between two vowels, so that "a" "i" does not read back as "ai".
constexpr char kVowelBreak[] = "^^";
// Written between an aspirable consonant and h, so that "t" "h" does not
// read back as "th".
constexpr char kAspirationBreak[] = "~";

// The tables in the order a token tries them.
constexpr int kKindsInOrder[] = {TVL_TABLE_VOWEL, TVL_TABLE_CONSONANT, TVL_TABLE_OTHER};

// Copies a record's other string into token and returns its key length.
// The strings are a few units long: a plain loop beats a library call.
int TakeRecord(const s_Byte2ByteConv* record, TvlUnit* token) {
  if (!record) return 0;
  const int length = record->valueLen;
  for (int i = 0; i < length; ++i) token[i] = record->value[i];
  token[length] = 0;
  return record->keyLen;
}

// Marks, for each leading unit, the tables in which some lookup string of
// the chosen direction begins with it.
template <class Array>
void MarkLeads(std::array<std::uint8_t, 256>& leads, const Array& array, int kindBit) {
  for (const s_Byte2ByteConv& record : array)
    if (record.keyLen > 0) leads[record.key[0]] |= static_cast<std::uint8_t>(kindBit);
}

void AppendMarker(TvlUnit* token, const char* marker) {
  std::strcat(reinterpret_cast<char*>(token), marker);
}

// No table matched at text: a printable unit is skipped with nothing
// written, a run of control units passes through unchanged.
int PassControlRun(const TvlUnit* text, TvlUnit* token) {
  token[0] = 0;
  if (text[0] >= TVL_FIRST_PRINTABLE) return 1;
  return CopyControlRun(text, token);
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
    const Byte2ByteTable* table = TableOfKind(kKindsInOrder[i]);
    MarkLeads(m_readLeads, table->m_forward, 1 << i);
    MarkLeads(m_writeLeads, table->m_reverse, 1 << i);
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

const Byte2ByteTable* TvlPhonetic::TableOfKind(int kind) const {
  switch (kind) {
    case TVL_TABLE_VOWEL: return &m_vowelTable;
    case TVL_TABLE_CONSONANT: return &m_consonantTable;
    case TVL_TABLE_OTHER: return &m_otherTable;
    default:
      AssertFailed(kModule, __LINE__, 0);
      return nullptr;
  }
}

bool TvlPhonetic::IsAspirable(int unit) {
  switch (unit & 0xFF) {
    case 130: case 132: case 135: case 136: case 137: case 140: case 142:
    case 145: case 147: case 152: case 154: case 166: case 168: return true;
    default: return false;
  }
}

// --- reading ----------------------------------------------------------------

int TvlPhonetic::ToTvlCode(const TvlUnit* text, int length, TvlUnit* out, int outSize) {
  TvlUnit token[kTokenSize];
  return ConvertTokens(text, length, out, outSize, token,
                       [this](const TvlUnit* at, TvlUnit* tok) { return ReadToken(at, tok); });
}

int TvlPhonetic::ReadToken(const TvlUnit* text, TvlUnit* token) {
  // An earlier table wins even over a longer key in a later one.
  const unsigned tables = m_readLeads[text[0]];
  for (int i = 0; i < 3; ++i)
    if (tables & (1u << i))
      if (const int consumed = ReadTableToken(kKindsInOrder[i], text, token)) return consumed;
  return PassControlRun(text, token);
}

int TvlPhonetic::ReadTableToken(int kind, const TvlUnit* text, TvlUnit* token) {
  token[0] = 0;
  const Byte2ByteTable* table = TableOfKind(kind);
  return table ? TakeRecord(table->m_forward.Find(text), token) : 0;
}

bool TvlPhonetic::StartsWithVowel(const TvlUnit* text) {
  TvlUnit scratch[kTokenSize];
  return ReadTableToken(TVL_TABLE_VOWEL, text, scratch) != 0;
}

bool TvlPhonetic::StartsWithConsonant(const TvlUnit* text) {
  TvlUnit scratch[kTokenSize];
  return ReadTableToken(TVL_TABLE_CONSONANT, text, scratch) != 0;
}

bool TvlPhonetic::StartsWithLetter(const TvlUnit* text) {
  return StartsWithConsonant(text) || StartsWithVowel(text);
}

// --- writing ----------------------------------------------------------------

int TvlPhonetic::FromTvlCode(const TvlUnit* code, int length, TvlUnit* out, int outSize) {
  TvlUnit token[kTokenSize];
  return ConvertTokens(code, length, out, outSize, token,
                       [this](const TvlUnit* at, TvlUnit* tok) { return WriteToken(at, tok); });
}

int TvlPhonetic::WriteToken(const TvlUnit* code, TvlUnit* token) {
  const unsigned tables = m_writeLeads[code[0]];
  for (int i = 0; i < 3; ++i)
    if (tables & (1u << i))
      if (const int consumed = WriteTableToken(kKindsInOrder[i], code, token)) return consumed;
  return PassControlRun(code, token);
}

// The marker belongs to the token but consumes no unit.
int TvlPhonetic::WriteTableToken(int kind, const TvlUnit* code, TvlUnit* token) {
  token[0] = 0;
  const Byte2ByteTable* table = TableOfKind(kind);
  if (!table) return 0;
  const int consumed = TakeRecord(table->m_reverse.Find(code), token);
  if (consumed == 0) return 0;
  const TvlUnit next = code[consumed];
  if (kind == TVL_TABLE_VOWEL && IsTvlVowel(next)) AppendMarker(token, kVowelBreak);
  if (kind == TVL_TABLE_CONSONANT && next == TVL_HA && IsAspirable(code[0]))
    AppendMarker(token, kAspirationBreak);
  return consumed;
}

// --- diagnostics ------------------------------------------------------------

bool TvlPhonetic::DumpOrderSample(const std::string& path) {
  static constexpr const char* kPairs[][2] = {
      {"ccc", "bb1"}, {"cccc", "bbbb"}, {"xxx", "ss2"}, {"xxx", "ss1"},
      {"ccc", "b2"},  {"ccc", "bb"},    {"aaa", "b"},   {"aaa", "bb"},
      {"aaa", "bbb"}, {"rrr", "ss1"},   {"rrr", "ss2"}, {"ccc", "bb"},
      {"ccc", "bbb"}, {"ccc", "b"},     {"cc", "bbb"},  {"c", "b"},
  };
  Byte2ByteTable sample;
  for (const auto& pair : kPairs) AddConv(sample, pair[0], pair[1], CONV_BOTH, INSERT_BY_LENGTH);
  return DumpByte2Byte(sample, path);
}

}  // namespace tvl
