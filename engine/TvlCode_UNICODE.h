#pragma once
// The script's Unicode text in UTF-16. The engine holds the four tables and
// the syllable rules; a script subclass fills the tables and answers
// questions about its code points.
#include "engine/ConvTable.h"

namespace tvl {

class TvlCode_UNICODE {
 public:
  virtual ~TvlCode_UNICODE() = default;
  TvlCode_UNICODE(const TvlCode_UNICODE&) = delete;
  TvlCode_UNICODE& operator=(const TvlCode_UNICODE&) = delete;

  // TvlCode to UTF-16; outSize in UTF-16 units; returns TvlCode units consumed.
  int FromTvlCode(const TvlUnit* code, int length, char16_t* out, int outSize);
  // UTF-16 to TvlCode; outSize in bytes; returns UTF-16 units consumed.
  int ToTvlCode(const char16_t* text, int length, TvlUnit* out, int outSize);

 protected:
  TvlCode_UNICODE() = default;

  virtual int WriteToken(const TvlUnit* code, char16_t* out);
  virtual int ReadToken(const char16_t* text, TvlUnit* out);
  virtual char32_t GetVirama() const = 0;
  virtual bool IsVirama(const char16_t* position) const = 0;
  virtual bool IsIndependentVowel(const char16_t* position) const = 0;
  virtual bool IsVowelSign(const char16_t* position) const = 0;
  virtual bool IsConsonant(const char16_t* position) const = 0;

  Byte2WordTable m_vowelTable;      // TVL_TABLE_VOWEL
  Byte2WordTable m_vowelSignTable;  // TVL_TABLE_VOWEL_SIGN
  Byte2WordTable m_consonantTable;  // TVL_TABLE_CONSONANT
  Byte2WordTable m_otherTable;      // TVL_TABLE_OTHER
};

}  // namespace tvl
