#include "engine/formats/TvlKbd_TvlCode.h"

#include "engine/tables/KbdTable.h"

namespace tvl {
namespace {

constexpr TvlUnit kDeadKey = 'f';
constexpr TvlUnit kRephKey = 'F';

// The NUL-terminated concatenation of a and b in out; returns its length.
int Join(const TvlUnit* a, int aLength, const TvlUnit* b, int bLength, TvlUnit* out) {
  // b may be out itself: move it into place first.
  for (int i = bLength - 1; i >= 0; --i) out[aLength + i] = b[i];
  for (int i = 0; i < aLength; ++i) out[i] = a[i];
  out[aLength + bLength] = 0;
  return aLength + bLength;
}

}  // namespace

void TvlKbd_TvlCode::FillKbdTables() {
  FillKbdRows(m_vowelTable, m_consonantTable, m_otherTable);
  KeepKeyTokens();
}

namespace {

using Share = KeyTokenTables::Share;
using KeyEntry = KeyTokenTables::KeyEntry;

Share EntryShare(const KeyEntry& entry, int consumed, KbdTokenClass tokenClass, int max) {
  return KeyTokenTables::MakeShare(entry.units, entry.length, consumed, tokenClass, max);
}

// A byte at the start of a token, in the general path's order: a consonant
// (which takes what follows it), a vowel, a sign, or no key.
Share LeadShare(TvlUnit unit, const KeyEntry& consonant, const KeyEntry& vowel,
                const KeyEntry& other) {
  constexpr int kMax = KeyTokenTables::kLeadUnits;
  if (consonant.hasSingle)
    return KeyTokenTables::TakingNext(EntryShare(consonant, 1, KBD_TOKEN_NONE, kMax));
  if (vowel.hasSingle) return EntryShare(vowel, 1, KBD_TOKEN_VOWEL, kMax);
  if (other.hasSingle) return EntryShare(other, 1, KBD_TOKEN_OTHER, kMax);
  return KeyTokenTables::NoKeyShare(unit, KBD_TOKEN_NONE);
}

// A byte after a consonant's key: its vowel, the dead key, a joiner (no
// vowel), or anything else (the inherent vowel). A vowel key that a longer
// one may extend is left to the tables.
Share ShareAfterConsonant(TvlUnit unit, const KeyEntry& vowel) {
  constexpr int kMax = KeyTokenTables::kNextUnits;
  if (vowel.longerSeconds != 0) return KeyTokenTables::OwnPath();
  if (vowel.hasSingle) return EntryShare(vowel, 1, KBD_TOKEN_SYLLABLE, kMax);
  if (unit == kDeadKey) return KeyTokenTables::DeadMarkShare(KBD_TOKEN_DEAD);
  if (unit == '^' || unit == '&') return KeyTokenTables::MakeShare(nullptr, 0, 0, KBD_TOKEN_NONE, kMax);
  return KeyTokenTables::InherentVowelShare(KBD_TOKEN_SYLLABLE);
}

}  // namespace

void TvlKbd_TvlCode::KeepKeyTokens() {
  const KeyTokenTables::LayoutKeys keys(m_consonantTable, m_vowelTable, m_otherTable);
  m_keyTokens.SetControlTag(KBD_TOKEN_CONTROL);
  m_keyTokens.FillLayout(
      keys, kDeadKey,
      [&](TvlUnit unit) {
        return LeadShare(unit, keys.consonants.At(unit), keys.vowels.At(unit), keys.others.At(unit));
      },
      [&](TvlUnit unit) { return ShareAfterConsonant(unit, keys.vowels.At(unit)); });
}

bool TvlKbd_TvlCode::StartsWithVowel(const TvlUnit* text) const {
  return m_vowelTable.m_forward.Find(text) != nullptr;
}

bool TvlKbd_TvlCode::StartsWithConsonant(const TvlUnit* text) const {
  return m_consonantTable.m_forward.Find(text) != nullptr;
}

bool TvlKbd_TvlCode::StartsWithLetter(const TvlUnit* text) const {
  return StartsWithConsonant(text) || StartsWithVowel(text);
}

TokenStep TvlKbd_TvlCode::ReadKbdToken(const TvlUnit* text, TvlUnit* token,
                                       KbdTokenClass* tokenClass) const {
  token[0] = 0;
  *tokenClass = KBD_TOKEN_NONE;
  if (const s_Byte2ByteConv* consonant = m_consonantTable.m_forward.Find(text)) {
    int consumed = consonant->keyLen;
    int length = AppendToToken(token, consonant->value, consonant->valueLen);
    const TvlUnit* next = text + consumed;
    if (const s_Byte2ByteConv* vowel = m_vowelTable.m_forward.Find(next)) {
      length += AppendToToken(token + length, vowel->value, vowel->valueLen);
      *tokenClass = KBD_TOKEN_SYLLABLE;
      return {consumed + vowel->keyLen, length};
    }
    if (next[0] == kDeadKey) {
      ++consumed;
      // "ff" keeps the consonant apart from the next one; a vowel key after
      // a single "f" would otherwise read as the consonant's vowel.
      if (next[1] == kDeadKey) ++consumed;
      if (next[1] == kDeadKey || StartsWithVowel(next + 1)) {
        token[length++] = kZwnj;
        token[length] = 0;
      }
      *tokenClass = KBD_TOKEN_DEAD;
      return {consumed, length};
    }
    // The joiner key after a consonant keeps it without vowel.
    if (next[0] == '^' || next[0] == '&') return {consumed, length};
    token[length++] = kA;
    token[length] = 0;
    *tokenClass = KBD_TOKEN_SYLLABLE;
    return {consumed, length};
  }
  if (const s_Byte2ByteConv* vowel = m_vowelTable.m_forward.Find(text)) {
    *tokenClass = KBD_TOKEN_VOWEL;
    return {vowel->keyLen, AppendToToken(token, vowel->value, vowel->valueLen)};
  }
  if (const s_Byte2ByteConv* other = m_otherTable.m_forward.Find(text)) {
    *tokenClass = KBD_TOKEN_OTHER;
    return {other->keyLen, AppendToToken(token, other->value, other->valueLen)};
  }
  const TokenStep skipped = SkipOrPassControls(text, token);
  if (skipped.length > 0) *tokenClass = KBD_TOKEN_CONTROL;
  return skipped;
}

// Most tokens: no reph key after them, no dead consonant, none held. One
// test of the three, where testing each would branch on the token's class.
bool TvlKbd_TvlCode::IsPlain(KeyTokenTables::Found found, const TvlUnit* text) {
  return (text[found.Consumed()] != kRephKey) & (found.Tag() != KBD_TOKEN_DEAD);
}

TokenStep TvlKbd_TvlCode::ReadClusterToken(const TvlUnit* text, TvlUnit* token) {
  const KeyTokenTables::Found found = m_keyTokens.Read(text, token);
  if (found && IsPlain(found, text) && m_pendingLength == 0) [[likely]] return found.Step();
  return ReadRareClusterToken(text, token);
}

TokenStep TvlKbd_TvlCode::ReadRareClusterToken(const TvlUnit* text, TvlUnit* token) {
  KbdTokenClass tokenClass;
  TokenStep step = ReadIndexedKbdToken(text, token, &tokenClass);
  const bool letter = tokenClass == KBD_TOKEN_DEAD || tokenClass == KBD_TOKEN_SYLLABLE;
  const bool reph = letter && text[step.consumed] == kRephKey && UseRephKey();
  if (tokenClass == KBD_TOKEN_DEAD && !reph &&
      m_pendingLength + step.length <= kClusterMax) {
    // Held back, so that a reph typed later still reaches this consonant.
    for (int i = 0; i < step.length; ++i) m_pendingCluster[m_pendingLength++] = token[i];
    token[0] = 0;
    return {step.consumed, 0};
  }
  if (!reph && m_pendingLength == 0) return step;
  // Anything else writes the cluster out first, with RA before it when the
  // reph key follows.
  TvlUnit head[kClusterMax + 2];
  int headLength = 0;
  if (reph) {
    head[headLength++] = kRa;
    ++step.consumed;
  }
  for (int i = 0; i < m_pendingLength; ++i) head[headLength++] = m_pendingCluster[i];
  m_pendingLength = 0;
  step.length = Join(head, headLength, token, step.length, token);
  return step;
}

int TvlKbd_TvlCode::ToTvlCode(const TvlUnit* text, int length, TvlUnit* out, int outSize) {
  int written = 0;
  return ReadRun(text, text && out && outSize >= 1 ? ClampLength(text, length) : 0, out, outSize,
                 written);
}

int TvlKbd_TvlCode::ReadRun(const TvlUnit* text, int n, TvlUnit* out, int outSize, int& written) {
  m_pendingLength = 0;
  written = 0;
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!text) return 0;
  const auto readToken = [this](const TvlUnit* at, TvlUnit* tok) { return ReadClusterToken(at, tok); };
  KeyReadKernel kernel(
      m_keyTokens, kTokenSize, [this] { return m_pendingLength == 0; }, [this] { m_pendingLength = 0; },
      // Only a token that takes a third byte is dead, and none on the
      // tables' common path does.
      [](KeyTokenTables::Found found, const TvlUnit* at) { return at[found.Consumed()] != kRephKey; },
      readToken);
  int consumed = 0;
  m_runs.Run(kernel, text, n, out, outSize, consumed, written);
  TvlUnit token[kTokenSize];
  ContinueTokenRun(text, n, consumed, out, outSize, written, token, readToken, [](int) { return false; });
  // A cluster still held at the end is written if it fits, else dropped.
  if (written + m_pendingLength + 1 <= outSize)
    written = Join(out, written, m_pendingCluster, m_pendingLength, out);
  m_pendingLength = 0;
  return consumed;
}

}  // namespace tvl
