#include "engine/formats/TvlCode_iso15919.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/formats/IsoAvagrahaRule.h"
#include "engine/formats/IsoColonRule.h"
#include "engine/tables/Iso15919Table.h"
#include "platform/wide_case.h"

namespace tvl {

void TvlCode_iso15919::InitTable() {
  m_table.ClearConv();
  FillIso15919Rows(m_table);
  m_writeLeads.Build(m_table.m_forward);
  m_readLeads.Build(m_table.m_reverse);
  // A printable unit's token is kept where the index answers from the first
  // unit and the colon rule looks at the second only; pairs that begin a
  // longer key, and control units' runs, are asked for each time.
  m_pairWrites = KeepPairWrites<5, kTokenSize>([this](const TvlUnit* code, char16_t* token) {
    return m_writeLeads.NeedsSearch(code) ? TokenStep{0, 0} : WriteIndexedToken(code, token);
  });
}

bool TvlCode_iso15919::IsAspirable(int unit) {
  switch (unit & 0xFF) {
    case 130: case 132: case 135: case 137: case 140:
    case 142: case 145: case 147: case 152: case 154: return true;
    default: return false;
  }
}

TokenStep TvlCode_iso15919::WriteToken(const TvlUnit* code, char16_t* token) const {
  // Nothing is read past the NUL.
  const PairWrite& pair = m_pairWrites[code[0] == 0 ? 0 : code[0] * 256u + code[1]];
  if (pair.consumed == 0) return WriteIndexedToken(code, token);
  // Copied whole, then cut by the length.
  std::memcpy(token, pair.text, sizeof pair.text);
  token[pair.length] = 0;
  return {pair.consumed, pair.length};
}

TokenStep TvlCode_iso15919::WriteTokenByTables(const TvlUnit* code, char16_t* token) const {
  TokenStep step = TakeRecord<LookupByBytes>(m_table.m_forward.Find(code), token);
  if (step.consumed == 0) step = SkipOrPassControls(code, token);
  return WithColonSeparator(step, code, token, IsAspirable(code[0]));
}

TokenStep TvlCode_iso15919::WriteIndexedToken(const TvlUnit* code, char16_t* token) const {
  return WithColonSeparator(m_writeLeads.Token(m_table.m_forward, code, token), code, token,
                            IsAspirable(code[0]));
}

int TvlCode_iso15919::FromTvlCode(const TvlUnit* code, int length, char16_t* out, int outSize) {
  char16_t token[kTokenSize];
  return ConvertTokens(code, length, out, outSize, token,
                       [this](const TvlUnit* at, char16_t* tok) { return WriteToken(at, tok); });
}

// Capital letters read as their small letters, whatever the process's
// locale: the rows hold small letters only.
int TvlCode_iso15919::ToTvlCode(const char16_t* text, int length, TvlUnit* out, int outSize) {
  int written = 0;
  return ReadRun(text, length, out, outSize, written);
}

int TvlCode_iso15919::ReadRun(const char16_t* text, int length, TvlUnit* out, int outSize,
                              int& written) {
  int n = 0;
  if (text) {
    // Measured and folded in one pass: the copy ends at the text's NUL.
    const int limit = length == -1 ? TextLength(text) : length;
    m_folded.resize(static_cast<std::size_t>(limit > 0 ? limit : 0));
    char16_t* folded = m_folded.data();
    // The text's letters are all in the table: one look each, with no
    // branch on whether a letter is ASCII.
    const char16_t* small = platform::SmallLetterTable();
    while (n < limit && text[n]) {
      const char16_t unit = text[n];
      folded[n] = unit < platform::kSmallLetterTableLimit ? small[unit] : platform::LowerCaseNonAscii(unit);
      ++n;
    }
    m_folded.resize(static_cast<std::size_t>(n));
  }
  // The folded copy holds no NUL: it is measured already.
  TvlUnit token[kTokenSize];
  const auto readToken = [this](const char16_t* at, TvlUnit* tok) { return ReadToken(at, tok); };
  return ConvertTokenRun(text ? m_folded.c_str() : nullptr, out && outSize >= 1 ? n : 0, out, outSize,
                         token,
                         [&, end = m_folded.c_str() + n](const char16_t* at, TvlUnit* tok) {
                           return WithAvagraha(readToken(at, tok), at, end, tok, readToken);
                         },
                         written);
}

}  // namespace tvl
