#pragma once
// The Latin phonetic notation: a greedy tokenizer over three tables, read
// through their forward arrays and written through their reverse arrays.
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

 protected:
  virtual int ReadToken(const TvlUnit* text, TvlUnit* token);
  virtual int ReadTableToken(int kind, const TvlUnit* text, TvlUnit* token);
  virtual int WriteToken(const TvlUnit* code, TvlUnit* token);
  virtual int WriteTableToken(int kind, const TvlUnit* code, TvlUnit* token);

  void InitTables();
  void ClearTables();
  void FillPhoneticTables();

  Byte2ByteTable m_vowelTable;      // TVL_TABLE_VOWEL
  Byte2ByteTable m_consonantTable;  // TVL_TABLE_CONSONANT
  Byte2ByteTable m_otherTable;      // TVL_TABLE_OTHER
};

}  // namespace tvl
