/*
 * Converts between TvlCode and ISO 15919 Latin text through one table whose lead indexes steer
 * each token lookup. Writing hands each token to WithColonSeparator, told whether its first unit
 * is aspirable. Reading first lowercases the input into m_folded, then lets WithAvagraha adjust
 * each token. Both directions run through ConvertTokens.
 */
#include "engine/TvlCode_iso15919.h"

#include "engine/IsoAvagrahaRule.h"
#include "engine/IsoColonRule.h"
#include "engine/Iso15919Table.h"
#include "platform/wide_case.h"

namespace tvl {

// The lead indexes are built after the fill, from its forward and reverse arrays, so they see
// every row.
void TvlCode_iso15919::InitTable() {
  m_table.ClearConv();
  FillIso15919Rows(m_table);
  m_writeLeads.Build(m_table.m_forward);
  m_readLeads.Build(m_table.m_reverse);
}

// These units are kKa, kGa, kCa, kJa, kTta, kDda, kTa, kDa, kPa and kBa; only the low 8 bits
// count.
bool TvlCode_iso15919::IsAspirable(int unit) {
  switch (unit & 0xFF) {
    case 130: case 132: case 135: case 137: case 140:
    case 142: case 145: case 147: case 152: case 154: return true;
    default: return false;
  }
}

TokenStep TvlCode_iso15919::WriteToken(const TvlUnit* code, char16_t* token) const {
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
  int n = 0;
  if (text) {
    // Measured and folded in one pass: the copy ends at the text's NUL.
    const int limit = length == -1 ? TextLength(text) : length;
    // A negative length other than -1 gives an empty copy; the second resize trims the copy at an
    // earlier NUL.
    m_folded.resize(static_cast<std::size_t>(limit > 0 ? limit : 0));
    char16_t* folded = m_folded.data();
    while (n < limit && text[n]) {
      folded[n] = platform::LowerCaseUnit(text[n]);
      ++n;
    }
    m_folded.resize(static_cast<std::size_t>(n));
  }
  TvlUnit token[kTokenSize];
  const auto readToken = [this](const char16_t* at, TvlUnit* tok) { return ReadToken(at, tok); };
  return ConvertTokens(text ? m_folded.c_str() : nullptr, n, out, outSize, token,
                       [&, end = m_folded.c_str() + n](const char16_t* at, TvlUnit* tok) {
                         return WithAvagraha(readToken(at, tok), at, end, tok, readToken);
                       });
}

}  // namespace tvl
