#pragma once
// The Latin phonetic notation: a greedy tokenizer over three tables, read
// through their forward arrays and written through their reverse arrays.
#include <array>
#include <cstdint>
#include <string>

#include "engine/ConvTable.h"

namespace tvl {

class TvlPhonetic {
 public:
  TvlPhonetic();
  virtual ~TvlPhonetic() = default;
  TvlPhonetic(const TvlPhonetic&) = delete;
  TvlPhonetic& operator=(const TvlPhonetic&) = delete;

  // Phonetic text to TvlCode; returns the input bytes consumed.
  int ToTvlCode(const TvlUnit* text, int length, TvlUnit* out, int outSize);
  // TvlCode to phonetic text; returns the TvlCode units consumed.
  int FromTvlCode(const TvlUnit* code, int length, TvlUnit* out, int outSize);

  // Called after every stored property; the notation has no options.
  virtual void OnPropertyChanged() {}

  // Consonants whose spelling followed by "h" spells another consonant.
  static bool IsAspirable(int unit);
  // Whether a vowel, a consonant, or either begins the phonetic text.
  bool StartsWithVowel(const TvlUnit* text);
  bool StartsWithConsonant(const TvlUnit* text);
  bool StartsWithLetter(const TvlUnit* text);

  // Diagnostic: writes the order that the length-ordered insert gives a
  // small sample table.
  static bool DumpOrderSample(const std::string& path = "Byte2Byte.txt");

  // Room for the longest token: a run of control characters and its NUL.
  static constexpr int kTokenSize = 40;

 protected:
  // Each returns the units consumed (at least 1) and leaves a NUL-terminated
  // token of at most kTokenSize units.
  virtual int ReadToken(const TvlUnit* text, TvlUnit* token);
  virtual int WriteToken(const TvlUnit* code, TvlUnit* token);
  // Each returns the key length matched in the table of the kind, or 0.
  virtual int ReadTableToken(int kind, const TvlUnit* text, TvlUnit* token);
  virtual int WriteTableToken(int kind, const TvlUnit* code, TvlUnit* token);

  void InitTables();
  void ClearTables();
  void FillPhoneticTables();
  // Notes which tables can match at each leading unit; run after a fill.
  void IndexLeadUnits();

  Byte2ByteTable m_vowelTable;      // TVL_TABLE_VOWEL
  Byte2ByteTable m_consonantTable;  // TVL_TABLE_CONSONANT
  Byte2ByteTable m_otherTable;      // TVL_TABLE_OTHER

 private:
  // The table of a kind, or null (logged) for a kind it does not know.
  const Byte2ByteTable* TableOfKind(int kind) const;

  // Per leading unit, one bit per table (vowel, consonant, other) that has
  // a spelling (reading) or a code (writing) beginning with it.
  std::array<std::uint8_t, 256> m_readLeads{};
  std::array<std::uint8_t, 256> m_writeLeads{};
};

}  // namespace tvl
