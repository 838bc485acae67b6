#pragma once
// The script's Unicode text in UTF-16. The engine holds the four tables and
// the syllable rules; a script subclass fills the tables and answers
// questions about its code points.
#include <span>

#include "engine/ConvTable.h"
#include "engine/TextConverter.h"
#include "engine/TextRun.h"

namespace tvl {

// One pair of a Unicode table: up to three TvlCode units and up to three
// code points, each side 0-padded. No code points give the empty text.
struct UnicodeRow {
  TvlUnit code[4];
  char32_t text[4];
};

class TvlCode_UNICODE : public TextConverter {
 public:
  int Read(const void* text, int length, TvlUnit* out, int outSize) override {
    return ToTvlCode(static_cast<const char16_t*>(text), length, out, outSize);
  }
  int Write(const TvlUnit* code, int length, void* out, int outSize) override {
    return FromTvlCode(code, length, static_cast<char16_t*>(out), outSize);
  }

  virtual ~TvlCode_UNICODE() = default;
  TvlCode_UNICODE(const TvlCode_UNICODE&) = delete;
  TvlCode_UNICODE& operator=(const TvlCode_UNICODE&) = delete;

  // TvlCode to UTF-16; outSize in UTF-16 units; returns TvlCode units consumed.
  int FromTvlCode(const TvlUnit* code, int length, char16_t* out, int outSize);
  // UTF-16 to TvlCode; outSize in bytes; returns UTF-16 units consumed.
  int ToTvlCode(const char16_t* text, int length, TvlUnit* out, int outSize);

 protected:
  TvlCode_UNICODE() = default;

  // Adds one pair to the table of the kind, logging a first unit of the
  // wrong class; a null text is stored as the empty text.
  void AddKindConv(int kind, const TvlUnit* tvlCode, const char16_t* text, int direction);
  // The signs every script shares: OM, avagraha, rupee, Aytham, Vedic marks.
  static void AddCommonSigns(Byte2WordTable& table);
  // The table's text of the longest key that begins tvlCode, into out;
  // returns the units matched, 0 (out empty) for none or an unknown kind.
  int FindKindConv(int kind, const TvlUnit* tvlCode, char16_t* out) const;
  // The TvlCode of the longest text that begins text, into out; returns the
  // UTF-16 units matched, 0 (out empty) for none; an unknown kind is logged.
  int FindKindConvRev(int kind, const char16_t* text, TvlUnit* out) const;

  // Row helpers for the script tables; every pair goes both ways.
  void AddKindRows(int kind, std::span<const UnicodeRow> rows);
  static void AddRows(Byte2WordTable& table, std::span<const UnicodeRow> rows);
  static void RemoveRows(Byte2WordTable& table, std::span<const UnicodeRow> rows);

  // One token each; not virtual, since the syllable rules are the same for
  // every script and they run once per character.
  TokenStep WriteToken(const TvlUnit* code, char16_t* out) const;
  TokenStep ReadToken(const char16_t* text, TvlUnit* out) const;
  virtual char32_t GetVirama() const = 0;
  virtual bool IsVirama(const char16_t* position) const = 0;
  virtual bool IsIndependentVowel(const char16_t* position) const = 0;
  virtual bool IsVowelSign(const char16_t* position) const = 0;
  virtual bool IsConsonant(const char16_t* position) const = 0;

  Byte2WordTable m_vowelTable;      // TVL_TABLE_VOWEL
  Byte2WordTable m_vowelSignTable;  // TVL_TABLE_VOWEL_SIGN
  Byte2WordTable m_consonantTable;  // TVL_TABLE_CONSONANT
  Byte2WordTable m_otherTable;      // TVL_TABLE_OTHER

 private:
  // The table of a kind, const or not as the object; null for another kind.
  template <class Self>
  static auto TableOfKind(Self& self, int kind) -> decltype(&self.m_otherTable);
  // A consonant found at the start of the token, with its vowel.
  TokenStep WriteConsonant(const s_Byte2WordConv& consonant, const TvlUnit* code,
                           char16_t* out) const;
  TokenStep ReadConsonant(const s_Byte2WordConv& consonant, const char16_t* text,
                          TvlUnit* out) const;
  // The script's nukta after a consonant, or null when text does not begin
  // with it.
  const s_Byte2WordConv* NuktaAt(const char16_t* text) const;
};

}  // namespace tvl
