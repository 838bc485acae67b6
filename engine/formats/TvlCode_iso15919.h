#pragma once
// ISO 15919 transliteration in UTF-16 ("ISO15919"). The letters are table
// rows shared by every script; on top of them the writer puts the colon
// separator where two letters would otherwise read as one, and the reader
// folds its input to small letters before it looks anything up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/lookup/ConvTable.h"
#include "engine/lookup/LeadIndex.h"
#include "engine/lookup/PairWrites.h"
#include "engine/shell/TextConverter.h"
#include "engine/lookup/TextRun.h"

namespace tvl {

class TvlCode_iso15919 : public TextConverter {
 public:
  TvlCode_iso15919() = default;
  virtual ~TvlCode_iso15919() = default;
  TvlCode_iso15919(const TvlCode_iso15919&) = delete;
  TvlCode_iso15919& operator=(const TvlCode_iso15919&) = delete;

  int Read(const void* text, int length, TvlUnit* out, int outSize) override {
    return ToTvlCode(static_cast<const char16_t*>(text), length, out, outSize);
  }
  int Write(const TvlUnit* code, int length, void* out, int outSize) override {
    return FromTvlCode(code, length, static_cast<char16_t*>(out), outSize);
  }
  int ReadExact(const void* text, int length, TvlUnit* out, int outSize, int& written) override {
    return ReadRun(static_cast<const char16_t*>(text), length, out, outSize, written);
  }

  // Fills the table; once, before the first conversion.
  void InitTable();

  // TvlCode to ISO 15919; outSize in UTF-16 units; returns TvlCode units consumed.
  int FromTvlCode(const TvlUnit* code, int length, char16_t* out, int outSize);
  // ISO 15919 to TvlCode; outSize in bytes; returns UTF-16 units consumed.
  int ToTvlCode(const char16_t* text, int length, TvlUnit* out, int outSize);
  // The same; written receives the units put out.
  int ReadRun(const char16_t* text, int length, TvlUnit* out, int outSize, int& written);

  // The stops whose aspirated partner is written with a following h.
  static bool IsAspirable(int unit);

  // Room for the longest token, a run of control units, and its NUL.
  static constexpr int kTokenSize = 40;

 protected:
  // One written token: kept by pair of units, else from the lead index;
  // and the same through the table alone.
  TokenStep WriteToken(const TvlUnit* code, char16_t* token) const;
  TokenStep WriteIndexedToken(const TvlUnit* code, char16_t* token) const;
  TokenStep WriteTokenByTables(const TvlUnit* code, char16_t* token) const;
  TokenStep ReadToken(const char16_t* text, TvlUnit* token) const {
    return m_readLeads.Token(m_table.m_reverse, text, token);
  }

  Byte2WordTable m_table;

 private:
  LeadIndex<LookupByBytes> m_writeLeads;
  // The written token of each pair of units that the two decide (no longer
  // key may begin with them), colon separator included, so that most
  // tokens cost one look and one copy; consumed 0 where it is not kept.
  using PairWrite = tvl::PairWrite<5>;
  std::vector<PairWrite> m_pairWrites;
  LeadIndex<LookupByWord> m_readLeads;
  // The reader's small-letter copy of its input, kept between calls so
  // that a conversion allocates only when a piece is longer than before.
  std::u16string m_folded;
};

}  // namespace tvl
