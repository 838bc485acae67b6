/*
 * Fills the sort-key table from rows and converts TvlCode to keys and keys back, token by token.
 * AddKeyRows rebuilds both lead indexes and the per-unit writes after each batch, so the
 * conversions see every row added so far.
 */
#include "engine/formats/TvlCode_CollCode.h"

namespace tvl {

void TvlCode_CollCode::AddKeyRows(std::span<const CollKeyRow> rows, int keyOffset) {
  for (const CollKeyRow& row : rows) {
    const TvlUnit unit[] = {row.unit, 0};
    const char16_t key[] = {static_cast<char16_t>(row.key + keyOffset), 0};
    AddConvW(m_keyTable, unit, key, CONV_BOTH, INSERT_BY_LENGTH);
  }
  m_writeLeads.Build(m_keyTable.m_forward);
  m_readLeads.Build(m_keyTable.m_reverse);
  // Built after m_writeLeads, which it asks: a unit that needs a search gets no kept write
  // (consumed 0) and goes to WriteToken.
  m_unitWrites.Build<kTokenSize>([this](const TvlUnit* code, char16_t* token) {
    return m_writeLeads.NeedsSearch(code) ? TokenStep{0, 0} : WriteToken(code, token);
  });
}

int TvlCode_CollCode::FromTvlCode(const TvlUnit* code, int length, char16_t* out, int outSize) {
  int written = 0;
  // A null code or out, or outSize below 1, makes the run empty.
  return WriteRun(code, code && out && outSize >= 1 ? ClampLength(code, length) : 0, out, outSize,
                  written);
}

int TvlCode_CollCode::WriteRun(const TvlUnit* code, int n, char16_t* out, int outSize, int& written) {
  char16_t token[kTokenSize];
  return ConvertUnitRun(m_unitWrites, code, n, out, outSize, token,
                        [this](const TvlUnit* at, char16_t* tok) { return WriteToken(at, tok); }, written);
}

int TvlCode_CollCode::ToTvlCode(const char16_t* text, int length, TvlUnit* out, int outSize) {
  TvlUnit token[kTokenSize];
  return ConvertTokens(text, length, out, outSize, token,
                       [this](const char16_t* at, TvlUnit* tok) { return ReadToken(at, tok); });
}

}  // namespace tvl
