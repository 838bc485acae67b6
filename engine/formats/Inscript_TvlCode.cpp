#include "engine/formats/Inscript_TvlCode.h"

#include <cstring>

#include "common/ErrorDump.h"
#include "engine/lookup/LeadIndex.h"
#include "engine/tables/InscriptTable.h"
#include "engine/lookup/TokenCascade.h"
#include "platform/ansi_case.h"

namespace tvl {
namespace {

constexpr const char* kModule = "Inscript_TvlCode";

constexpr TvlUnit kHalantKey = 'd';
constexpr TvlUnit kRaWithoutVowelKey = '$';

// The language variants: Marathi reads candra e as its own vowel, Bengali
// va as ba.
constexpr TvlUnit kMarathiFrom = kCandraE;
constexpr TvlUnit kMarathiTo = kAe;
constexpr TvlUnit kBengaliFrom = kVa;
constexpr TvlUnit kBengaliTo = kBa;

}  // namespace

void Inscript_TvlCode::FillInscriptTables() {
  FillInscriptRows(m_otherTable, m_vowelTable, m_vowelSignTable, m_consonantTable);
  KeepKeyTokens();
}

// The share of an index entry, with the variant of the kind applied.
KeyTokenTables::Share Inscript_TvlCode::EntryShare(int kind, const KeyEntry& entry, int max) const {
  TvlUnit units[LeadIndex<LookupByKey>::kKeptUnits + 1] = {};
  std::memcpy(units, entry.units, sizeof entry.units);
  ApplyVariant(kind, units);
  return KeyTokenTables::MakeShare(units, entry.length, 1, 0, max);
}

// A byte at the start of a token, in the general path's order: a consonant
// (which takes what follows it), a vowel, another key, or no key. RA's
// own key, which changes what follows it, is left to the tables.
KeyTokenTables::Share Inscript_TvlCode::LeadShare(TvlUnit unit, const KeyEntry& consonant,
                                                 const KeyEntry& vowel,
                                                 const KeyEntry& other) const {
  constexpr int kMax = KeyTokenTables::kLeadUnits;
  if (unit == kRaWithoutVowelKey) return KeyTokenTables::OwnPath();
  if (consonant.hasSingle)
    return KeyTokenTables::TakingNext(EntryShare(TVL_TABLE_CONSONANT, consonant, kMax));
  if (vowel.hasSingle) return EntryShare(TVL_TABLE_VOWEL, vowel, kMax);
  if (other.hasSingle) return EntryShare(TVL_TABLE_OTHER, other, kMax);
  return KeyTokenTables::NoKeyShare(unit, 0);
}

// A byte after a consonant's key: its vowel sign, the halant, a key that
// keeps the consonant without vowel, or anything else (the inherent
// vowel). A sign's key that a longer one may extend is left to the tables.
KeyTokenTables::Share Inscript_TvlCode::ShareAfterConsonant(TvlUnit unit, const KeyEntry& sign) const {
  if (sign.longerSeconds != 0) return KeyTokenTables::OwnPath();
  if (sign.hasSingle) return EntryShare(TVL_TABLE_VOWEL_SIGN, sign, KeyTokenTables::kNextUnits);
  if (unit == kHalantKey) return KeyTokenTables::DeadMarkShare(0);
  if (unit == '#' || unit == '^' || unit == '&')
    return KeyTokenTables::MakeShare(nullptr, 0, 0, 0, KeyTokenTables::kNextUnits);
  return KeyTokenTables::InherentVowelShare(0);
}

void Inscript_TvlCode::KeepKeyTokens() {
  const KeyTokenTables::LayoutKeys keys(m_consonantTable, m_vowelTable, m_otherTable);
  LeadIndex<LookupByKey> signs;
  signs.Build(m_vowelSignTable.m_forward);
  m_keyTokens.FillLayout(
      keys, kHalantKey,
      [&](TvlUnit unit) {
        return LeadShare(unit, keys.consonants.At(unit), keys.vowels.At(unit), keys.others.At(unit));
      },
      [&](TvlUnit unit) { return ShareAfterConsonant(unit, signs.At(unit)); });
}

void Inscript_TvlCode::RefreshInscriptLanguage(const PropertyMap& properties) {
  const auto found = properties.find(TVL_KEY_LANGUAGE);
  if (found == properties.end()) return;
  m_language = found->second;
  const Variant before = m_variant;
  if (platform::EqualNoCase1252(m_language, "Marathi"))
    m_variant = Variant::Marathi;
  else if (platform::EqualNoCase1252(m_language, "Bengali"))
    m_variant = Variant::Bengali;
  else
    m_variant = Variant::None;
  if (m_variant != before) KeepKeyTokens();
}

const Byte2ByteTable* Inscript_TvlCode::TableOfKind(int kind) const {
  switch (kind) {
    case TVL_TABLE_VOWEL: return &m_vowelTable;
    case TVL_TABLE_VOWEL_SIGN: return &m_vowelSignTable;
    case TVL_TABLE_CONSONANT: return &m_consonantTable;
    case TVL_TABLE_OTHER: return &m_otherTable;
    default: return nullptr;
  }
}

// The variant changes the value read, never the table.
int Inscript_TvlCode::AppendValue(int kind, const s_Byte2ByteConv& record, TvlUnit* token) const {
  const int length = AppendToToken(token, record.value, record.valueLen);
  ApplyVariant(kind, token);
  return length;
}

void Inscript_TvlCode::ApplyVariant(int kind, TvlUnit* token) const {
  const bool vowelKind = kind == TVL_TABLE_VOWEL || kind == TVL_TABLE_VOWEL_SIGN;
  if (m_variant == Variant::Marathi && vowelKind && token[0] == kMarathiFrom) token[0] = kMarathiTo;
  if (m_variant == Variant::Bengali && kind == TVL_TABLE_CONSONANT && token[0] == kBengaliFrom)
    token[0] = kBengaliTo;
}

int Inscript_TvlCode::FindInscriptConv(int kind, const TvlUnit* text, TvlUnit* value) const {
  value[0] = 0;
  const Byte2ByteTable* table = TableOfKind(kind);
  if (!table) {
    AssertFailed(kModule, __LINE__, 0);
    return 0;
  }
  const s_Byte2ByteConv* record = Key(*table, text);
  if (!record) return 0;
  TvlUnit units[kConvStringMax + 1];
  const int length = AppendValue(kind, *record, units);
  for (int i = 0; i <= length; ++i) value[i] = units[i];
  return record->keyLen;
}

bool Inscript_TvlCode::StartsWithVowel(const TvlUnit* text) const {
  return Key(m_vowelTable, text) != nullptr;
}

bool Inscript_TvlCode::StartsWithConsonant(const TvlUnit* text) const {
  return Key(m_consonantTable, text) != nullptr;
}

bool Inscript_TvlCode::StartsWithLetter(const TvlUnit* text) const {
  return StartsWithConsonant(text) || StartsWithVowel(text);
}

TokenStep Inscript_TvlCode::ReadAfterConsonant(const TvlUnit* text, const TvlUnit* next,
                                               TvlUnit* token) const {
  if (const s_Byte2ByteConv* sign = Key(m_vowelSignTable, next))
    return {sign->keyLen, AppendValue(TVL_TABLE_VOWEL_SIGN, *sign, token)};
  return ReadAfterConsonantWithoutSign(text, next, token);
}

TokenStep Inscript_TvlCode::ReadAfterConsonantWithoutSign(const TvlUnit* text, const TvlUnit* next,
                                                          TvlUnit* token) const {
  if (next[0] == kHalantKey) {
    // A second halant, or a vowel key after the halant, keeps the dead
    // consonant apart from what follows.
    if (next[1] == kHalantKey || StartsWithVowel(next + 1)) {
      token[0] = kZwnj;
      token[1] = 0;
      return {next[1] == kHalantKey ? 2 : 1, 1};
    }
    return {1, 0};
  }
  const bool withoutVowel =
      text[0] == kRaWithoutVowelKey || next[0] == '#' || next[0] == '^' || next[0] == '&';
  if (withoutVowel) return {0, 0};
  token[0] = kA;
  token[1] = 0;
  return {0, 1};
}

TokenStep Inscript_TvlCode::ReadInscriptToken(const TvlUnit* text, TvlUnit* token) const {
  static constexpr int kKindsInOrder[] = {TVL_TABLE_CONSONANT, TVL_TABLE_VOWEL, TVL_TABLE_OTHER};
  return CascadeToken(AllTables(3), text, token, [&](int i) -> TokenStep {
    const s_Byte2ByteConv* record = Key(*TableOfKind(kKindsInOrder[i]), text);
    if (!record) return {0, 0};
    const int length = AppendValue(kKindsInOrder[i], *record, token);
    if (kKindsInOrder[i] != TVL_TABLE_CONSONANT) return {record->keyLen, length};
    const TokenStep after = ReadAfterConsonant(text, text + record->keyLen, token + length);
    return {record->keyLen + after.consumed, length + after.length};
  });
}

int Inscript_TvlCode::ToTvlCode(const TvlUnit* text, int length, TvlUnit* out, int outSize) const {
  int written = 0;
  return ReadRun(text, text && out && outSize >= 1 ? ClampLength(text, length) : 0, out, outSize,
                 written);
}

int Inscript_TvlCode::ReadRun(const TvlUnit* text, int n, TvlUnit* out, int outSize,
                              int& written) const {
  written = 0;
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!text) return 0;
  const auto readToken = [this](const TvlUnit* at, TvlUnit* tok) { return ReadIndexedToken(at, tok); };
  // The reader carries nothing from token to token, and takes every pair
  // token as found.
  KeyReadKernel kernel(m_keyTokens, kTokenSize, [] { return true; }, [] {},
                       [](KeyTokenTables::Found, const TvlUnit*) { return true; }, readToken);
  int consumed = 0;
  m_runs.Run(kernel, text, n, out, outSize, consumed, written);
  TvlUnit token[kTokenSize];
  ContinueTokenRun(text, n, consumed, out, outSize, written, token, readToken, [](int) { return false; });
  return consumed;
}

}  // namespace tvl
