#pragma once
// The Latin phonetic notation: a greedy tokenizer over three tables, read
// through their forward arrays and written through their reverse arrays.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/lookup/ConvTable.h"
#include "engine/lookup/LeadIndex.h"
#include "engine/lookup/PairReads.h"
#include "engine/shell/TextConverter.h"
#include "engine/lookup/TextRun.h"
#include "engine/lookup/UnitWrites.h"

namespace tvl {

class TvlPhonetic : public TextConverter {
 public:
  TvlPhonetic();
  virtual ~TvlPhonetic() = default;
  TvlPhonetic(const TvlPhonetic&) = delete;
  TvlPhonetic& operator=(const TvlPhonetic&) = delete;

  // Phonetic text to TvlCode; returns the input bytes consumed.
  int ToTvlCode(const TvlUnit* text, int length, TvlUnit* out, int outSize);
  // TvlCode to phonetic text; returns the TvlCode units consumed.
  int FromTvlCode(const TvlUnit* code, int length, TvlUnit* out, int outSize);

  int Read(const void* text, int length, TvlUnit* out, int outSize) override {
    return ToTvlCode(static_cast<const TvlUnit*>(text), length, out, outSize);
  }
  int Write(const TvlUnit* code, int length, void* out, int outSize) override {
    return FromTvlCode(code, length, static_cast<TvlUnit*>(out), outSize);
  }
  int ReadExact(const void* text, int length, TvlUnit* out, int outSize, int& written) override {
    return ReadRun(static_cast<const TvlUnit*>(text), length, out, outSize, written);
  }
  int WriteExact(const TvlUnit* code, int length, void* out, int outSize, int& written) override {
    return WriteRun(code, length, static_cast<TvlUnit*>(out), outSize, written);
  }

  // The same over exactly n units, none of them NUL; written receives the
  // units put out.
  int ReadRun(const TvlUnit* text, int n, TvlUnit* out, int outSize, int& written);
  int WriteRun(const TvlUnit* code, int n, TvlUnit* out, int outSize, int& written);

  // Called after every stored property; the notation has no options.
  virtual void OnPropertyChanged() {}
  void PropertiesChanged(const PropertyMap&) override { OnPropertyChanged(); }

  // Consonants whose spelling followed by the spelling of ha reads as
  // one longer spelling ("k" and "h" as "kh"), as the tables decide.
  bool IsAspirable(int unit) const { return m_aspirable[static_cast<std::size_t>(unit & 0xFF)]; }
  // Whether a vowel, a consonant, or either begins the phonetic text.
  bool StartsWithVowel(const TvlUnit* text);
  bool StartsWithConsonant(const TvlUnit* text);
  bool StartsWithLetter(const TvlUnit* text);

  // Room for the longest token: a run of control characters and its NUL.
  static constexpr int kTokenSize = 40;

 protected:
  // Each returns the units consumed (at least 1) and leaves a NUL-terminated
  // token of at most kTokenSize units. Not virtual: they run once per
  // character and the notation is the same for every script.
  TokenStep ReadToken(const TvlUnit* text, TvlUnit* token) const;
  TokenStep WriteToken(const TvlUnit* code, TvlUnit* token) const;
  // The token as the tables give it, without the answers kept per pair
  // of bytes: what ReadToken and ReadRun must always agree with.
  TokenStep ReadTokenByTables(const TvlUnit* text, TvlUnit* token) const;
  // Each returns the key length matched in the table of the kind, or 0.
  int ReadTableToken(int kind, const TvlUnit* text, TvlUnit* token) const;
  int WriteTableToken(int kind, const TvlUnit* code, TvlUnit* token) const;
  // A written token with its table's markers, before the check for
  // joining; the same from the lead-unit indexes of the tables where the
  // first two units decide it, through the tables where they do not.
  TokenStep WriteSpelledToken(const TvlUnit* code, TvlUnit* token) const;
  TokenStep WriteIndexedToken(const TvlUnit* code, TvlUnit* token) const;
  // The whole written token through the tables alone: what WriteToken,
  // with its per-unit answers, must always agree with.
  TokenStep WriteTokenByTables(const TvlUnit* code, TvlUnit* token) const;

  void InitTables();
  void ClearTables();
  void FillPhoneticTables();
  // Notes which tables can match at each leading unit; run after a fill.
  void IndexLeadUnits();
  void IndexPairReads();

  Byte2ByteTable m_vowelTable;      // TVL_TABLE_VOWEL
  Byte2ByteTable m_consonantTable;  // TVL_TABLE_CONSONANT
  Byte2ByteTable m_otherTable;      // TVL_TABLE_OTHER
  // The tokens that two bytes decide, kept for every pair of bytes.
  PairReads m_pairReads;
  // A long run read in parts.
  PartsRunner<TvlUnit> m_runs;

 private:
  // A kind's place in the order tokens try the tables; -1 (logged) for a
  // kind the notation does not have.
  int OrderOfKind(int kind) const;
  // One token from one table, the i-th in the order tokens try them.
  // The step is {0, 0} when the table has no match.
  TokenStep ReadFromTable(int i, const TvlUnit* text, TvlUnit* token) const;
  TokenStep WriteFromTable(int i, const TvlUnit* code, TvlUnit* token) const;
  // The markers after a written token of the i-th table that consumed
  // the units up to next.
  int AppendWriteBreaks(int i, const TvlUnit* code, TvlUnit next, TvlUnit* token,
                        int length) const;
  void IndexAspirables();
  // Whether the reader would join the written token with the spellings of
  // the units from next on into one longer spelling ("@" and "av" into
  // "@av"), where the "^^" marker after the token would keep them apart.
  // The "^^" marker after a written token that would join what follows.
  TokenStep WithJoinMarker(const TvlUnit* code, TvlUnit* token, TokenStep step) const;
  bool JoinsWithWhatFollows(const TvlUnit* token, int tokenLength, const TvlUnit* next) const;
  void IndexJoiningSpellings();

  // The tables in the order a token tries them: vowel, consonant, other.
  const Byte2ByteTable* const m_tablesInOrder[3] = {&m_vowelTable, &m_consonantTable,
                                                    &m_otherTable};

  // Per leading unit, one bit per table (vowel, consonant, other) that has
  // a spelling (reading) or a code (writing) beginning with it.
  std::array<std::uint8_t, 256> m_readLeads{};
  std::array<std::uint8_t, 256> m_writeLeads{};
  // Each table's codes (the writer's keys) by their first two units.
  std::array<LeadIndex<LookupByKey>, 3> m_writeIndexes;
  // Per unit, the written token where the unit and the class of the one
  // after it decide it: the first table that answers from its index with
  // no longer code possible after the unit, its spelling with and without
  // the marker that the next unit may call for.
  struct DirectWrite {
    enum Marker : std::uint8_t { kNever, kBeforeVowel, kBeforeHa };
    std::uint64_t searchSeconds;  // bit (next & 63): ask WriteIndexedToken
    bool known;
    Marker marker;
    std::uint8_t length;
    std::uint8_t markedLength;
    TvlUnit units[8];
    TvlUnit marked[8];
  };
  std::array<DirectWrite, 256> m_directWrites{};
  void IndexDirectWrites();
  // The direct answers that the next unit leaves as they are, kept with
  // the next units that change them.
  UnitWrites<TvlUnit, 8> m_unitWrites;
  // Consonants that take the "~" marker before ha, derived from the tables.
  std::array<bool, 256> m_aspirable{};

  // Leading units of the other table whose spelling begins a longer
  // spelling of the reader's ("@" of "@av", "^" of "^^"). Letters need no
  // such check: their own markers keep them apart.
  std::array<bool, 256> m_mayJoinNext{};
  int m_longestSpelling = 0;
};

}  // namespace tvl
