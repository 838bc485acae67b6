#pragma once
// TvlCode as ASCII Braille ("BRAILLE"): each byte from 32 to 95 is one
// six-dot cell of the North American Braille ASCII code. The text is cut
// into words at blanks, tabs and line ends; within a word the inherent
// vowel is silent, a dead consonant takes the halant cell in front of it,
// a number takes the number sign before its first digit and double quotes
// alternate between an opening and a closing cell. Options from the
// conversion properties add Nemeth mathematics cells and a subscript or
// superscript prefix before every word.
#include <array>
#include <cstdint>
#include <string>

#include "engine/lookup/ConvTable.h"
#include "engine/shell/TextConverter.h"
#include "engine/lookup/TextRun.h"

namespace tvl {

inline constexpr const char* TVL_KEY_BRL_NEMETH = "TVL_KEY_BRL_NEMETH";
inline constexpr const char* TVL_KEY_BRL_SUBSCRIPT = "TVL_KEY_BRL_SUBSCRIPT";
inline constexpr const char* TVL_KEY_BRL_SUPERSCRIPT = "TVL_KEY_BRL_SUPERSCRIPT";

inline constexpr std::uint16_t BRL_OPT_NEMETH = 1;
inline constexpr std::uint16_t BRL_OPT_SUBSCRIPT = 2;
inline constexpr std::uint16_t BRL_OPT_SUPERSCRIPT = 4;

class TvlCode_Braille : public TextConverter {
 public:
  TvlCode_Braille() = default;
  TvlCode_Braille(const TvlCode_Braille&) = delete;
  TvlCode_Braille& operator=(const TvlCode_Braille&) = delete;

  // Adds the cells of every table; called once after construction.
  void InitTable();

  // Takes the options from the properties and starts the quotes and the
  // words afresh.
  void BeginConversion(const PropertyMap& properties) override;
  // Writes code as Braille into out (outSize bytes, NUL included), going
  // on from where the previous call of the conversion stopped: a word cut
  // between two calls is written as if it were whole. Stops before the
  // first word that does not fit; returns the units consumed.
  int Write(const TvlUnit* code, int length, void* out, int outSize) override;
  // The same over exactly length units, none of them NUL.
  int WriteExact(const TvlUnit* code, int length, void* out, int outSize, int& written) override {
    written = -1;
    return WriteRun(code, length, out, outSize);
  }
  // The text's last word, when the text ends with a separator or is empty:
  // an empty word, written as its prefix alone.
  int FinishText(void* out, int outSize) override;
  // One whole conversion: the options from properties, then all of text.
  int FromTvlCode(const PropertyMap& properties, const TvlUnit* text, char* out, int outSize);

  std::uint16_t Options() const { return m_options; }

  // Room for the longest token: a run of control characters and its NUL.
  static constexpr int kTokenSize = 40;

 private:
  // Resets the word's number state and writes the word's prefix at
  // *written, if it fits; false when it does not.
  bool StartWord(TvlUnit* out, int* written, int outSize);
  // Write over the n units of code.
  int WriteRun(const TvlUnit* code, int n, void* out, int outSize);
  TokenStep WriteToken(const TvlUnit* text, TvlUnit* token);
  TokenStep WriteSyllable(const s_Byte2ByteConv& consonant, const TvlUnit* text,
                          TvlUnit* token) const;
  TokenStep WriteSign(const TvlUnit* text, TvlUnit* token);
  // The token of a letter where its cells and those of the unit after it
  // decide it, or of a sign that only ends a number, as WriteToken writes
  // it and with the same change of the word's state; consumed 0, and
  // nothing written, where they do not. Letters change no state.
  TokenStep WriteKeptToken(const TvlUnit* text, TvlUnit* token, bool signsKept);
  // The word's tokens from position on, written in place while any token
  // fits; true when a separator ended the word.
  bool WriteWordWhileRoom(const TvlUnit* code, int n, int& position, TvlUnit* out, int outSize,
                          int& written);
  void KeepLetterCells();

  std::uint16_t m_options = 0;
  bool m_quoteOpen = false;    // an opening double quote was written last
  bool m_numberSign = false;   // the number in progress has its number sign
  bool m_digitRun = false;     // at a digit, or a sign before a digit, in a number
  bool m_afterMinus = false;   // the last sign written was the hyphen-minus
  bool m_inWord = false;       // a word is begun and not yet ended by a separator
  std::string m_bounded;       // a text cut short by a length, NUL-terminated

  Byte2ByteTable m_vowels;
  Byte2ByteTable m_consonants;
  Byte2ByteTable m_signs;
  Byte2ByteTable m_nemeth;   // replaces signs under the Nemeth option
  Byte2ByteTable m_number;   // signs inside a number

 protected:
  // The cells kept for the common tokens; all kAsk, every token goes the
  // tables' way.
  // Per unit, the cells of a consonant, vowel or sign that is a key of its
  // own and begins no longer key of the table it is found in.
  struct LetterCells {
    // kSign: a sign of one unit that begins no longer key, has no cell of
    // its own in a number and neither starts nor keeps one.
    enum Kind : std::uint8_t { kAsk, kConsonant, kVowel, kSign };
    Kind kind;
    std::uint8_t length;
    TvlUnit cells[6];  // zero past length
  };
  // Per unit after a consonant: what it makes of the consonant's token.
  struct Follower {
    bool ask;       // a longer consonant key, or a vowel without cells
    bool halant;    // not a vowel: the consonant is dead
    bool inherent;  // the inherent vowel, silent unless a vowel or joiner follows
    std::uint8_t consumed;  // units of the syllable: 1, or 2 with its vowel
    std::uint8_t length;
    TvlUnit cells[6];       // the vowel's cells, zero past length
  };
  std::array<LetterCells, 256> m_letterCells{};
  std::array<Follower, 256> m_followers{};
  std::array<bool, 256> m_keepsInherent{};  // a vowel or a joiner after the inherent a
};

}  // namespace tvl
