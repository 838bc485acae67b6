#pragma once
// Sort keys ("COLLCODE"): one private-use UTF-16 unit per TvlCode unit,
// chosen so that comparing key strings unit by unit gives the script's
// alphabetical order. The engine holds the key table and the two
// conversions; a script subclass supplies the keys as rows.
#include <span>

#include "engine/lookup/ConvTable.h"
#include "engine/lookup/LeadIndex.h"
#include "engine/shell/TextConverter.h"
#include "engine/lookup/TextRun.h"
#include "engine/lookup/UnitWrites.h"
#include "engine/tables/RowTypes.h"

namespace tvl {

class TvlCode_CollCode : public TextConverter {
 public:
  virtual ~TvlCode_CollCode() = default;
  TvlCode_CollCode(const TvlCode_CollCode&) = delete;
  TvlCode_CollCode& operator=(const TvlCode_CollCode&) = delete;

  int Read(const void* text, int length, TvlUnit* out, int outSize) override {
    return ToTvlCode(static_cast<const char16_t*>(text), length, out, outSize);
  }
  int Write(const TvlUnit* code, int length, void* out, int outSize) override {
    return FromTvlCode(code, length, static_cast<char16_t*>(out), outSize);
  }
  int WriteExact(const TvlUnit* code, int length, void* out, int outSize, int& written) override {
    return WriteRun(code, length, static_cast<char16_t*>(out), outSize, written);
  }

  // TvlCode to keys; outSize in UTF-16 units; returns TvlCode units consumed.
  int FromTvlCode(const TvlUnit* code, int length, char16_t* out, int outSize);
  // The same over exactly n units, none of them NUL; written receives the
  // units put out.
  int WriteRun(const TvlUnit* code, int n, char16_t* out, int outSize, int& written);
  // Keys to TvlCode; outSize in bytes; returns UTF-16 units consumed.
  int ToTvlCode(const char16_t* text, int length, TvlUnit* out, int outSize);

  // Room for the longest token, a run of control units, and its NUL.
  static constexpr int kTokenSize = 40;

 protected:
  TvlCode_CollCode() = default;

  // Adds each unit with its key moved by keyOffset, both ways: a script
  // whose key page lies elsewhere reuses another script's rows.
  void AddKeyRows(std::span<const CollKeyRow> rows, int keyOffset = 0);

  // One token each: a keyed unit, a run of control units, or a skipped unit.
  TokenStep WriteToken(const TvlUnit* code, char16_t* out) const {
    return m_writeLeads.Token(m_keyTable.m_forward, code, out);
  }
  TokenStep ReadToken(const char16_t* text, TvlUnit* out) const {
    return m_readLeads.Token(m_keyTable.m_reverse, text, out);
  }

  Byte2WordTable m_keyTable;

 private:
  LeadIndex<LookupByBytes> m_writeLeads;
  LeadIndex<LookupByWord> m_readLeads;
  // Each unit's key, or nothing for a unit without one: one copy each.
  UnitWrites<char16_t, 2> m_unitWrites;
};

}  // namespace tvl
