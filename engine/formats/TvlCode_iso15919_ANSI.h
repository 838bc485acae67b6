#pragma once
// ISO 15919 transliteration in an 8-bit font encoding ("ISO15919_ANSI"):
// ASCII for the letters without diacritics, one byte above 127 for each
// letter with one. The same colon separator as in UTF-16; the reader takes
// its bytes as they are, so capitals (which no row holds) are dropped.
#include "engine/lookup/ConvTable.h"
#include "engine/lookup/LeadIndex.h"
#include "engine/shell/TextConverter.h"
#include "engine/lookup/TextRun.h"

namespace tvl {

class TvlCode_iso15919_ANSI : public TextConverter {
 public:
  TvlCode_iso15919_ANSI() = default;
  TvlCode_iso15919_ANSI(const TvlCode_iso15919_ANSI&) = delete;
  TvlCode_iso15919_ANSI& operator=(const TvlCode_iso15919_ANSI&) = delete;

  int Read(const void* text, int length, TvlUnit* out, int outSize) override {
    return ToTvlCode(static_cast<const TvlUnit*>(text), length, out, outSize);
  }
  int Write(const TvlUnit* code, int length, void* out, int outSize) override {
    return FromTvlCode(code, length, static_cast<TvlUnit*>(out), outSize);
  }

  // Fills the table; once, before the first conversion.
  void InitTable();

  // TvlCode to the font encoding; returns TvlCode units consumed.
  int FromTvlCode(const TvlUnit* code, int length, TvlUnit* out, int outSize);
  // The font encoding to TvlCode; returns input bytes consumed.
  int ToTvlCode(const TvlUnit* text, int length, TvlUnit* out, int outSize);

  // The consonants whose aspirated partner, or whose spelling with a
  // following h, would swallow a following ha: the stops, ch, ś and s.
  static bool IsAspirable(int unit);

  // Room for the longest token, a run of control units, and its NUL.
  static constexpr int kTokenSize = 40;

 protected:
  TokenStep WriteToken(const TvlUnit* code, TvlUnit* token) const;
  TokenStep ReadToken(const TvlUnit* text, TvlUnit* token) const {
    return m_readLeads.Token(m_table.m_reverse, text, token);
  }

  Byte2ByteTable m_table;

 private:
  LeadIndex<LookupByKey> m_writeLeads;
  LeadIndex<LookupByKey> m_readLeads;
};

}  // namespace tvl
