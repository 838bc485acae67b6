/*
 * Implements the 8-bit ISO 15919 converter. InitTable fills the table from the ANSI rows and
 * builds its write and read lead indexes, which every later call needs. Writing goes token by
 * token through the write index and the colon rule. Reading goes token by token through the read
 * index, with the avagraha rule limited to the run's end.
 */
#include "engine/formats/TvlCode_iso15919_ANSI.h"

#include "engine/formats/IsoAvagrahaRule.h"
#include "engine/formats/IsoColonRule.h"
#include "engine/tables/Iso15919Table.h"

namespace tvl {

void TvlCode_iso15919_ANSI::InitTable() {
  m_table.ClearConv();
  FillIso15919AnsiRows(m_table);
  m_writeLeads.Build(m_table.m_forward);
  m_readLeads.Build(m_table.m_reverse);
}

bool TvlCode_iso15919_ANSI::IsAspirable(int unit) {
  // Only the low byte of the unit is tested, against a fixed list of codes.
  switch (unit & 0xFF) {
    case 130: case 132: case 135: case 136: case 137: case 140: case 142:
    case 145: case 147: case 152: case 154: case 166: case 168: return true;
    default: return false;
  }
}

TokenStep TvlCode_iso15919_ANSI::WriteToken(const TvlUnit* code, TvlUnit* token) const {
  return WithColonSeparator(m_writeLeads.Token(m_table.m_forward, code, token), code, token,
                            IsAspirable(code[0]));
}

int TvlCode_iso15919_ANSI::FromTvlCode(const TvlUnit* code, int length, TvlUnit* out,
                                       int outSize) {
  TvlUnit token[kTokenSize];
  return ConvertTokens(code, length, out, outSize, token,
                       [this](const TvlUnit* at, TvlUnit* tok) { return WriteToken(at, tok); });
}

int TvlCode_iso15919_ANSI::ToTvlCode(const TvlUnit* text, int length, TvlUnit* out,
                                     int outSize) {
  TvlUnit token[kTokenSize];
  // A null text gives a run of 0 units.
  const int n = text ? ClampLength(text, length) : 0;
  const auto readToken = [this](const TvlUnit* at, TvlUnit* tok) { return ReadToken(at, tok); };
  int written = 0;
  return ConvertTokenRun(text, n, out, outSize, token,
                         [&, end = text + n](const TvlUnit* at, TvlUnit* tok) {
                           // The avagraha look-ahead reuses the plain reader and never goes past
                           // end.
                           return WithAvagraha(readToken(at, tok), at, end, tok, readToken);
                         },
                         written);
}

}  // namespace tvl
