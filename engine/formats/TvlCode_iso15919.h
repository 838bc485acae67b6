#pragma once
// ISO 15919 transliteration, one converter for both of its encodings: the
// letters are table rows shared by every script; on top of them the writer
// puts the colon separator where two letters would otherwise read as one.
// An encoding (a small struct: Iso15919Utf16 below, Iso15919Ansi in
// TvlCode_iso15919_ANSI.h) says what sets it apart: its unit, its table,
// which consonants take the colon before a following h, and whether the
// reader folds its input to small letters first.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/TvlCode.h"
#include "engine/lookup/ConvTable.h"
#include "engine/lookup/LeadIndex.h"
#include "engine/lookup/PairReads.h"
#include "engine/lookup/PairWrites.h"
#include "engine/lookup/TextRun.h"
#include "engine/lookup/UnitWrites.h"
#include "engine/shell/TextConverter.h"
#include "engine/tables/Iso15919Table.h"

namespace tvl {

// ISO 15919 in UTF-16 ("ISO15919").
struct Iso15919Utf16 {
  using Unit = char16_t;
  using Table = Byte2WordTable;
  using WritePolicy = LookupByBytes;
  using ReadPolicy = LookupByWord;
  static void FillRows(Table& table) { FillIso15919Rows(table); }
  // The stops whose aspirated partner is written with a following h.
  static constexpr bool IsAspirable(int unit) {
    switch (unit & 0xFF) {
      case kKa: case kGa: case kCa: case kJa: case kTta:
      case kDda: case kTa: case kDa: case kPa: case kBa: return true;
      default: return false;
    }
  }
  // Capital letters read as their small letters, whatever the process's
  // locale: the rows hold small letters only.
  static constexpr bool kFoldsCase = true;
  // Most tokens are kept by pair of units (the index alone costs a second
  // look and the colon rule's branches per token).
  static constexpr bool kKeepsPairWrites = true;
};

template <class Encoding>
class Iso15919Converter : public TextConverter {
 public:
  using Unit = typename Encoding::Unit;

  Iso15919Converter() = default;
  Iso15919Converter(const Iso15919Converter&) = delete;
  Iso15919Converter& operator=(const Iso15919Converter&) = delete;

  int Read(const void* text, int length, TvlUnit* out, int outSize) override {
    return ToTvlCode(static_cast<const Unit*>(text), length, out, outSize);
  }
  int Write(const TvlUnit* code, int length, void* out, int outSize) override {
    return FromTvlCode(code, length, static_cast<Unit*>(out), outSize);
  }
  int ReadExact(const void* text, int length, TvlUnit* out, int outSize, int& written) override {
    return ReadRun(static_cast<const Unit*>(text), length, out, outSize, written);
  }
  int WriteExact(const TvlUnit* code, int length, void* out, int outSize, int& written) override {
    return WriteRun(code, length, static_cast<Unit*>(out), outSize, written);
  }

  // Fills the table; once, before the first conversion.
  void InitTable();

  // TvlCode to ISO 15919; outSize in units of the encoding; returns TvlCode
  // units consumed.
  int FromTvlCode(const TvlUnit* code, int length, Unit* out, int outSize);
  // The same over exactly n units, none of them NUL; written receives the
  // units put out. Kept out of the callers: the token loop is compiled
  // into it with its state in registers.
  [[gnu::noinline]] int WriteRun(const TvlUnit* code, int n, Unit* out, int outSize, int& written);
  // ISO 15919 to TvlCode; outSize in bytes; returns units of the encoding
  // consumed.
  int ToTvlCode(const Unit* text, int length, TvlUnit* out, int outSize);
  // The same; written receives the units put out.
  int ReadRun(const Unit* text, int length, TvlUnit* out, int outSize, int& written);

  static bool IsAspirable(int unit) { return Encoding::IsAspirable(unit); }

  // Room for the longest token, a run of control units, and its NUL.
  static constexpr int kTokenSize = 40;

 protected:
  // One written token: kept by pair of units, else from the lead index;
  // and the same through the table alone.
  TokenStep WriteToken(const TvlUnit* code, Unit* token) const;
  TokenStep WriteIndexedToken(const TvlUnit* code, Unit* token) const;
  TokenStep WriteTokenByTables(const TvlUnit* code, Unit* token) const;
  // One token read through the table, from the text as it comes (folded
  // to small letters where the encoding folds): what the reader, with its
  // kept answers, must always agree with.
  TokenStep ReadToken(const Unit* text, TvlUnit* token) const {
    return m_readLeads.Token(m_table.m_reverse, text, token);
  }

  typename Encoding::Table m_table;
  // The tokens of the byte text that two bytes decide.
  PairReads m_pairReads;
  // A long run read in parts.
  PartsRunner<TvlUnit> m_runs;

 private:
  LeadIndex<typename Encoding::WritePolicy> m_writeLeads;
  // The written token of each pair of units that the two decide (no longer
  // key may begin with them), colon separator included, so that most
  // tokens cost one look and one copy; consumed 0 where it is not kept.
  // Empty where the encoding keeps none.
  using PairWrite = tvl::PairWrite<5>;
  std::vector<PairWrite> m_pairWrites;
  // Each unit's token where no unit after it changes it (no longer key,
  // no colon before it): most units of a text are written from here.
  UnitWrites<Unit, 8> m_unitWrites;
  LeadIndex<typename Encoding::ReadPolicy> m_readLeads;

  // The reader reads bytes. UTF-16 text is read as one byte per unit, its
  // letter class: ASCII as itself, each other unit of a lookup string as a
  // byte of its own from 128 on, any other unit as kOtherClass; the units
  // folded to small letters first. The lookup strings, so spelled, are
  // kept in m_classTable in the table's order, so that a byte text matches
  // the same record as the text it was made from.
  static constexpr TvlUnit kOtherClass = 0xFF;
  void IndexByteReads();
  void IndexLetterClasses();
  TvlUnit ClassOf(char16_t folded) const;
  // The class of a unit past the small-letter table: rare, kept out of line.
  [[gnu::noinline]] TvlUnit WideClassOf(char16_t unit) const;
  // The byte text of the units up to length (-1: the NUL) in m_classes;
  // returns its length.
  int ClassifyUnits(const Unit* text, int length);
  // One token read from the byte text, and the same with the avagraha rule,
  // which may look at the token after it, up to end.
  TokenStep ReadByteToken(const TvlUnit* text, TvlUnit* token) const {
    return m_byteLeads.Token(*m_byteArray, text, token);
  }
  TokenStep ReadByteTokenInRun(const TvlUnit* text, const TvlUnit* end, TvlUnit* token) const;

  Byte2ByteTable m_classTable;
  const Byte2ByteArray* m_byteArray = nullptr;  // the byte strings read
  LeadIndex<LookupByKey> m_byteLeads;
  // The class of each unit below the small-letter table's limit, folded;
  // the units of lookup strings beyond ASCII in order, the i-th of class
  // 128 + i.
  std::vector<TvlUnit> m_smallClasses;
  std::vector<char16_t> m_wideKeyUnits;
  // The reader's byte copy of UTF-16 input, kept between calls so that a
  // conversion allocates only when a piece is longer than before.
  std::basic_string<TvlUnit> m_classes;
};

extern template class Iso15919Converter<Iso15919Utf16>;

using TvlCode_iso15919 = Iso15919Converter<Iso15919Utf16>;

}  // namespace tvl
