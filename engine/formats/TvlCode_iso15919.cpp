#include "engine/formats/TvlCode_iso15919.h"

#include <cstring>

#include "engine/formats/IsoAvagrahaRule.h"
#include "engine/formats/IsoColonRule.h"
#include "engine/formats/TvlCode_iso15919_ANSI.h"
#include "platform/wide_case.h"

namespace tvl {

template <class Encoding>
void Iso15919Converter<Encoding>::InitTable() {
  m_table.ClearConv();
  Encoding::FillRows(m_table);
  m_writeLeads.Build(m_table.m_forward);
  m_readLeads.Build(m_table.m_reverse);
  // A printable unit's token is kept where the index answers from the first
  // unit and the colon rule looks at the second only; pairs that begin a
  // longer key, and control units' runs, are asked for each time.
  const auto decidedByPair = [this](const TvlUnit* code, auto* token) {
    return m_writeLeads.NeedsSearch(code) ? TokenStep{0, 0} : WriteIndexedToken(code, token);
  };
  if constexpr (Encoding::kKeepsPairWrites) m_pairWrites = KeepPairWrites<5, kTokenSize>(decidedByPair);
  m_unitWrites.template Build<kTokenSize>(decidedByPair);
}

template <class Encoding>
inline TokenStep Iso15919Converter<Encoding>::WriteToken(const TvlUnit* code, Unit* token) const {
  if constexpr (Encoding::kKeepsPairWrites) {
    // Nothing is read past the NUL.
    const PairWrite& pair = m_pairWrites[code[0] == 0 ? 0 : code[0] * 256u + code[1]];
    if (pair.consumed == 0) return WriteIndexedToken(code, token);
    // Copied whole, then cut by the length.
    std::memcpy(token, pair.text, sizeof pair.text);
    token[pair.length] = 0;
    return {pair.consumed, pair.length};
  } else {
    return WriteIndexedToken(code, token);
  }
}

template <class Encoding>
TokenStep Iso15919Converter<Encoding>::WriteTokenByTables(const TvlUnit* code, Unit* token) const {
  TokenStep step =
      TakeRecord<typename Encoding::WritePolicy>(m_table.m_forward.Find(code), token);
  if (step.consumed == 0) step = SkipOrPassControls(code, token);
  return WithColonSeparator(step, code, token, IsAspirable(code[0]));
}

template <class Encoding>
TokenStep Iso15919Converter<Encoding>::WriteIndexedToken(const TvlUnit* code, Unit* token) const {
  return WithColonSeparator(m_writeLeads.Token(m_table.m_forward, code, token), code, token,
                            IsAspirable(code[0]));
}

template <class Encoding>
int Iso15919Converter<Encoding>::FromTvlCode(const TvlUnit* code, int length, Unit* out,
                                             int outSize) {
  int written = 0;
  return WriteRun(code, code && out && outSize >= 1 ? ClampLength(code, length) : 0, out, outSize,
                  written);
}

template <class Encoding>
int Iso15919Converter<Encoding>::WriteRun(const TvlUnit* code, int n, Unit* out, int outSize,
                                          int& written) {
  Unit token[kTokenSize];
  return ConvertUnitRun(m_unitWrites, code, n, out, outSize, token,
                        [this](const TvlUnit* at, Unit* tok) { return WriteToken(at, tok); }, written);
}

template <class Encoding>
int Iso15919Converter<Encoding>::ToTvlCode(const Unit* text, int length, TvlUnit* out,
                                           int outSize) {
  int written = 0;
  return ReadRun(text, length, out, outSize, written);
}

template <class Encoding>
int Iso15919Converter<Encoding>::ReadRun(const Unit* text, int length, TvlUnit* out, int outSize,
                                         int& written) {
  int n = 0;
  const Unit* readable = text;
  if constexpr (Encoding::kFoldsCase) {
    if (text) {
      // Measured and folded in one pass: the copy ends at the text's NUL.
      const int limit = length == -1 ? TextLength(text) : length;
      m_folded.resize(static_cast<std::size_t>(limit > 0 ? limit : 0));
      Unit* folded = m_folded.data();
      // The text's letters are all in the table: one look each, with no
      // branch on whether a letter is ASCII.
      const char16_t* small = platform::SmallLetterTable();
      while (n < limit && text[n]) {
        const char16_t unit = text[n];
        folded[n] = unit < platform::kSmallLetterTableLimit ? small[unit] : platform::LowerCaseNonAscii(unit);
        ++n;
      }
      m_folded.resize(static_cast<std::size_t>(n));
      // The folded copy holds no NUL: it is measured already.
      readable = m_folded.c_str();
    }
  } else if (text) {
    n = ClampLength(text, length);
  }
  TvlUnit token[kTokenSize];
  const auto readToken = [this](const Unit* at, TvlUnit* tok) { return ReadToken(at, tok); };
  return ConvertTokenRun(readable, out && outSize >= 1 ? n : 0, out, outSize, token,
                         [&, end = readable + n](const Unit* at, TvlUnit* tok) {
                           return WithAvagraha(readToken(at, tok), at, end, tok, readToken);
                         },
                         written);
}

template class Iso15919Converter<Iso15919Utf16>;
template class Iso15919Converter<Iso15919Ansi>;

}  // namespace tvl
