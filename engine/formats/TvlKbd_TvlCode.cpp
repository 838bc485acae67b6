#include "engine/formats/TvlKbd_TvlCode.h"

#include <cstring>
#include <utility>

#include "engine/tables/KeyRows.h"

namespace tvl {
namespace {

constexpr TvlUnit kDeadKey = 'f';
constexpr TvlUnit kRephKey = 'F';
// Keys whose meaning depends on the key after them: the dead key, and the
// joiners, which keep a consonant before them without vowel.
constexpr std::string_view kMarks = "f^&";

constexpr KeyRow kVowels[] = {
    // key units
    {"a",  {kA}},
    {"A",  {kAa}},
    {"i",  {kI}},
    {"I",  {kIi}},
    {"u",  {kU}},
    {"U",  {kUu}},
    {"R",  {kVocalicR}},
    {"Rx", {kVocalicRr}},
    {"E",  {kCandraE}},
    {"e",  {kEe}},
    {"Y",  {kAi}},
    {"O",  {kCandraO}},
    {"o",  {kOo}},
    {"V",  {kAu}},
};

constexpr KeyRow kConsonants[] = {
    // key units
    {"k",  {kKa}},
    {"K",  {kKha}},
    {"g",  {kGa}},
    {"G",  {kGha}},
    {"Z",  {kNga}},
    {"c",  {kCa}},
    {"C",  {kCha}},
    {"j",  {kJa}},
    {"J",  {kJha}},
    {"z",  {kNya}},
    {"q",  {kTta}},
    {"Q",  {kTtha}},
    {"w",  {kDda}},
    {"W",  {kDdha}},
    {"N",  {kNna}},
    {"t",  {kTa}},
    {"T",  {kTha}},
    {"d",  {kDa}},
    {"D",  {kDha}},
    {"n",  {kNa}},
    {"p",  {kPa}},
    {"P",  {kPha}},
    {"b",  {kBa}},
    {"B",  {kBha}},
    {"m",  {kMa}},
    {"y",  {kYa}},
    {"r",  {kRa}},
    {"l",  {kLa}},
    {"L",  {kLla}},
    {"v",  {kVa}},
    {"S",  {kSha}},
    {"X",  {kSsa}},
    {"s",  {kSa}},
    {"h",  {kHa}},
    {"kx", {kKa, kNukta}},
    {"Kx", {kKha, kNukta}},
    {"gx", {kGa, kNukta}},
    {"jx", {kJa, kNukta}},
    {"wx", {kDda, kNukta}},
    {"Wx", {kDdha, kNukta}},
    {"Px", {kPha, kNukta}},
    {"yx", {kYa, kNukta}},
};

constexpr KeyRow kSigns[] = {
    // key units
    {"M", {kAnusvara}},
    {"H", {kVisarga}},
    {"*", {kCandrabindu}},
    {"^", {kZwnj}},         // zero width non-joiner
    {"&", {kZwj}},          // zero width joiner
    {"@", {kRupeeSign}},
};

// Punctuation keys that the signs above take: their own units (kAmpersand,
// kAsterisk and kAtSign) cannot be typed.
constexpr std::string_view kKeysTakenBySigns = "&*@";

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
  AddKeyRows(m_vowelTable, kVowels);
  AddKeyRows(m_consonantTable, kConsonants);
  AddKeyRows(m_otherTable, kSigns);
  AddCharacterKeys(m_otherTable, kAsciiPunctuation, kKeysTakenBySigns);
  AddCharacterKeys(m_otherTable, kAsciiDigits);
  m_consonantLeads.Build(m_consonantTable.m_forward);
  m_vowelLeads.Build(m_vowelTable.m_forward);
  m_otherLeads.Build(m_otherTable.m_forward);
  m_keptTokens.Build({&m_vowelTable, &m_consonantTable, &m_otherTable}, kMarks,
                     [this](const TvlUnit* text, TvlUnit* token, std::uint8_t* tag) {
    KbdTokenClass tokenClass;
    const TokenStep step = ReadLeadIndexedKbdToken(text, token, &tokenClass);
    *tag = tokenClass;
    return step;
  });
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
    token[length++] = TVL_INHERENT_A;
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

bool TvlKbd_TvlCode::StartsWithVowelIndexed(const TvlUnit* text) const {
  if (m_vowelLeads.NeedsSearch(text)) return StartsWithVowel(text);
  return m_vowelLeads.At(text[0]).hasSingle;
}

TokenStep TvlKbd_TvlCode::ReadIndexedSyllable(const LeadIndex<LookupByKey>::Entry& consonant,
                                              const TvlUnit* text, TvlUnit* token,
                                              KbdTokenClass* tokenClass) const {
  const TvlUnit* next = text + 1;
  if (m_vowelLeads.NeedsSearch(next)) return ReadKbdToken(text, token, tokenClass);
  // Entries keep kKeptUnits units: copied whole, then cut by the length.
  int length = consonant.length;
  std::memcpy(token, consonant.units, sizeof consonant.units);
  const auto& vowel = m_vowelLeads.At(next[0]);
  if (vowel.hasSingle) {
    std::memcpy(token + length, vowel.units, sizeof vowel.units);
    length += vowel.length;
    token[length] = 0;
    *tokenClass = KBD_TOKEN_SYLLABLE;
    return {2, length};
  }
  *tokenClass = KBD_TOKEN_NONE;
  if (next[0] == kDeadKey) {
    const bool twice = next[1] == kDeadKey;
    if (twice || StartsWithVowelIndexed(next + 1)) token[length++] = kZwnj;
    token[length] = 0;
    *tokenClass = KBD_TOKEN_DEAD;
    return {twice ? 3 : 2, length};
  }
  if (next[0] != '^' && next[0] != '&') {
    token[length++] = TVL_INHERENT_A;
    *tokenClass = KBD_TOKEN_SYLLABLE;
  }
  token[length] = 0;
  return {1, length};
}

TokenStep TvlKbd_TvlCode::ReadIndexedKbdToken(const TvlUnit* text, TvlUnit* token,
                                              KbdTokenClass* tokenClass) const {
  const KeptKeyTokens::Token& kept = m_keptTokens.At(text);
  if (kept.consumed == 0) return ReadLeadIndexedKbdToken(text, token, tokenClass);
  *tokenClass = static_cast<KbdTokenClass>(kept.tag);
  return KeptKeyTokens::Write(kept, token);
}

// The order of the tables is the general path's: consonant, vowel, other.
TokenStep TvlKbd_TvlCode::ReadLeadIndexedKbdToken(const TvlUnit* text, TvlUnit* token,
                                                  KbdTokenClass* tokenClass) const {
  if (m_consonantLeads.NeedsSearch(text)) return ReadKbdToken(text, token, tokenClass);
  const auto& consonant = m_consonantLeads.At(text[0]);
  if (consonant.hasSingle) return ReadIndexedSyllable(consonant, text, token, tokenClass);
  for (auto [leads, tokenClassOfTable] : {std::pair{&m_vowelLeads, KBD_TOKEN_VOWEL},
                                          std::pair{&m_otherLeads, KBD_TOKEN_OTHER}}) {
    if (leads->NeedsSearch(text)) return ReadKbdToken(text, token, tokenClass);
    const auto& entry = leads->At(text[0]);
    if (!entry.hasSingle) continue;
    std::memcpy(token, entry.units, sizeof entry.units);
    token[entry.length] = 0;
    *tokenClass = tokenClassOfTable;
    return {1, entry.length};
  }
  const TokenStep skipped = SkipOrPassControls(text, token);
  *tokenClass = skipped.length > 0 ? KBD_TOKEN_CONTROL : KBD_TOKEN_NONE;
  return skipped;
}

TokenStep TvlKbd_TvlCode::ReadClusterToken(const TvlUnit* text, TvlUnit* token) {
  KbdTokenClass tokenClass;
  TokenStep step = ReadIndexedKbdToken(text, token, &tokenClass);
  // Most tokens: no reph key after them, no dead consonant, none held. One
  // test of the three, where testing each would branch on the token's class.
  const bool plain = (text[step.consumed] != kRephKey) & (tokenClass != KBD_TOKEN_DEAD) &
                     (m_pendingLength == 0);
  if (plain) return step;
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
  m_pendingLength = 0;
  TvlUnit token[kTokenSize];
  const int n = text && out && outSize >= 1 ? ClampLength(text, length) : 0;
  int written = 0;
  const int consumed =
      ConvertTokenRun(text, n, out, outSize, token,
                      [this](const TvlUnit* at, TvlUnit* tok) { return ReadClusterToken(at, tok); },
                      written);
  if (!out || outSize < 1) return consumed;
  // A cluster still held at the end is written if it fits, else dropped.
  if (written + m_pendingLength + 1 <= outSize)
    Join(out, written, m_pendingCluster, m_pendingLength, out);
  m_pendingLength = 0;
  return consumed;
}

}  // namespace tvl
