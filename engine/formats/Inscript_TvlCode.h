#pragma once
// Key sequences of the Inscript layout ("INSCRIPT"). A consonant key gives
// the consonant with its inherent vowel unless a vowel-sign key follows
// (that vowel), the halant key "d" (dead), or "#", "^", "&" (no vowel);
// the layout has keys of its own for RA without vowel ("$") and after a
// dead consonant ("#"). The language property picks two variants: for
// Marathi the key of vowel 112 gives 102, for Bengali the key of consonant
// 165 gives 154.
#include <cstdint>
#include <string>

#include "engine/lookup/ConvTable.h"
#include "engine/tables/KeyRows.h"
#include "engine/lookup/KeyTokenTables.h"
#include "engine/shell/TextConverter.h"
#include "engine/lookup/TextRun.h"

namespace tvl {

inline constexpr const char* TVL_KEY_LANGUAGE = "TVL_KEY_LANGUAGE";

class Inscript_TvlCode : public TextConverter {
 public:
  Inscript_TvlCode() = default;
  Inscript_TvlCode(const Inscript_TvlCode&) = delete;
  Inscript_TvlCode& operator=(const Inscript_TvlCode&) = delete;

  // Adds the layout's keys; called once after construction.
  void FillInscriptTables();

  // Key text to TvlCode (length -1 for all of it; outSize bytes, NUL
  // included); returns the key bytes consumed.
  int ToTvlCode(const TvlUnit* text, int length, TvlUnit* out, int outSize) const;

  int Read(const void* text, int length, TvlUnit* out, int outSize) override {
    return ToTvlCode(static_cast<const TvlUnit*>(text), length, out, outSize);
  }
  int ReadExact(const void* text, int length, TvlUnit* out, int outSize, int& written) override {
    return ReadRun(static_cast<const TvlUnit*>(text), length, out, outSize, written);
  }
  // The same over exactly n units, none of them NUL; written receives the
  // units put out.
  int ReadRun(const TvlUnit* text, int n, TvlUnit* out, int outSize, int& written) const;
  void PropertiesChanged(const PropertyMap& properties) override {
    RefreshInscriptLanguage(properties);
  }

  // Takes the language from the properties when they hold one; otherwise
  // the language stays as it was.
  void RefreshInscriptLanguage(const PropertyMap& properties);
  const std::string& Language() const { return m_language; }

  // The key length of the table of the kind (TVL_TABLE_VOWEL, _VOWEL_SIGN,
  // _CONSONANT, _OTHER) that begins text, 0 for none, with the value and
  // the language's variant in value. Another kind is logged and finds
  // nothing.
  int FindInscriptConv(int kind, const TvlUnit* text, TvlUnit* value) const;
  // Whether a key of the vowel table, the consonant table, or either begins
  // the text.
  bool StartsWithVowel(const TvlUnit* text) const;
  bool StartsWithConsonant(const TvlUnit* text) const;
  bool StartsWithLetter(const TvlUnit* text) const;

  // Room for the longest token: a run of control characters and its NUL.
  static constexpr int kTokenSize = 40;

 protected:
  // One token through the tables, and the same answered from the parts
  // kept per byte where the first bytes decide it (a token buffer then
  // needs room for 8 units).
  TokenStep ReadInscriptToken(const TvlUnit* text, TvlUnit* token) const;
  TokenStep ReadIndexedToken(const TvlUnit* text, TvlUnit* token) const {
    const KeyTokenTables::Found found = m_keyTokens.Read(text, token);
    return found ? found.Step() : ReadInscriptToken(text, token);
  }
  // How a long run is read, for a probe that sets it.
  PartsRunner<TvlUnit>& Runs() const { return m_runs; }

 private:
  enum class Variant : std::uint8_t { None, Marathi, Bengali };

  const Byte2ByteTable* TableOfKind(int kind) const;
  // The record of a key of the table that begins text, or null.
  static const s_Byte2ByteConv* Key(const Byte2ByteTable& table, const TvlUnit* text) {
    return table.m_forward.Find(text);
  }
  // Appends a record's units to token with the variant of the kind
  // applied; returns the units appended.
  int AppendValue(int kind, const s_Byte2ByteConv& record, TvlUnit* token) const;
  // The variant of the kind applied to a value's first unit in token.
  void ApplyVariant(int kind, TvlUnit* token) const;
  // The units after a consonant's key: its vowel sign, the halant, or the
  // inherent vowel.
  TokenStep ReadAfterConsonant(const TvlUnit* text, const TvlUnit* next, TvlUnit* token) const;
  // The same where no vowel sign begins next.
  TokenStep ReadAfterConsonantWithoutSign(const TvlUnit* text, const TvlUnit* next,
                                          TvlUnit* token) const;

  Byte2ByteTable m_vowelTable;      // TVL_TABLE_VOWEL, independent vowels
  Byte2ByteTable m_vowelSignTable;  // TVL_TABLE_VOWEL_SIGN, the vowel of a sign
  Byte2ByteTable m_consonantTable;  // TVL_TABLE_CONSONANT
  Byte2ByteTable m_otherTable;      // TVL_TABLE_OTHER
  // What each byte adds to a token, with the language's variant applied:
  // made again when it changes.
  KeyTokenTables m_keyTokens;
  void KeepKeyTokens();
  // A long run read in parts: a converter's own, never shared between
  // threads.
  mutable PartsRunner<TvlUnit> m_runs;
  using KeyEntry = KeyTokenTables::KeyEntry;
  KeyTokenTables::Share EntryShare(int kind, const KeyEntry& entry, int max) const;
  KeyTokenTables::Share LeadShare(TvlUnit unit, const KeyEntry& consonant, const KeyEntry& vowel,
                                const KeyEntry& other) const;
  KeyTokenTables::Share ShareAfterConsonant(TvlUnit unit, const KeyEntry& sign) const;
  std::string m_language;
  Variant m_variant = Variant::None;  // of m_language, decided once per store
};

}  // namespace tvl
