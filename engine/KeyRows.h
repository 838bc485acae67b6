#pragma once
// Rows of the key tables: a key sequence typed on a keyboard layout and the
// TvlCode units it gives. Shared by the keyboard readers and the phonetic
// notation, whose punctuation keys are the same.
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ConvTable.h"
#include "engine/TextRun.h"

namespace tvl {

// One key sequence and up to three units, 0-padded.
struct KeyRow {
  const char* key;
  TvlUnit units[4];
};

// The blank and the ASCII punctuation, in ASCII order, give the units from
// 32 on. "^" and "~" are left out: the notations use them as markers.
inline constexpr std::string_view kAsciiPunctuation = " !\"#$%&'()*+,-./:;<=>?@[\\]_`{|}";
static_assert(kAsciiPunctuation.size() == 31 && kAsciiPunctuation[29] == '|');
inline constexpr int kAsciiPunctuationFirst = 32;

inline constexpr std::string_view kAsciiDigits = "0123456789";

// Adds every row, both directions, by length.
inline void AddKeyRows(Byte2ByteTable& table, std::span<const KeyRow> rows) {
  for (const KeyRow& row : rows) AddConv(table, row.key, row.units, CONV_BOTH, INSERT_BY_LENGTH);
}

// Each character of run is a key of one unit, counting up from first; the
// characters of skip are left out (their units cannot be typed).
inline void AddCharacterKeys(Byte2ByteTable& table, std::string_view run, int first,
                             std::string_view skip = {}) {
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (skip.find(run[i]) != std::string_view::npos) continue;
    const char key[2] = {run[i], 0};
    const TvlUnit units[2] = {static_cast<TvlUnit>(first + static_cast<int>(i)), 0};
    AddConv(table, key, units, CONV_BOTH, INSERT_BY_LENGTH);
  }
}

// The tokens that two keys decide, kept for every pair of leading bytes
// of a key text, so that most tokens cost one look and no branch on the
// kind of key or on what follows a consonant. A pair whose token a third
// byte may change (a halant and what follows it, a key of two bytes) keeps
// nothing: its reader takes its own path there.
class KeptKeyTokens {
 public:
  struct Token {
    TvlUnit units[4];
    std::uint8_t consumed;  // 0: nothing kept
    std::uint8_t length;
    std::uint8_t tag;  // what the reader says of the token besides its units
  };

  // Asks read(text, token, &tag) -> TokenStep for each pair of printable
  // ASCII lead byte and any second byte, followed by every third byte that
  // can mean anything to a key reader, and keeps the token where all agree.
  template <class Read>
  void Build(Read read);

  // The kept token at text; nothing is read past its NUL.
  const Token& At(const TvlUnit* text) const {
    return m_tokens[text[0] == 0 ? 0 : text[0] * 256u + text[1]];
  }

  // Writes a kept token, NUL-terminated, with room for 4 units at token.
  static TokenStep Write(const Token& kept, TvlUnit* token) {
    std::memcpy(token, kept.units, sizeof kept.units);
    token[kept.length] = 0;
    return {kept.consumed, kept.length};
  }

 private:
  std::vector<Token> m_tokens = std::vector<Token>(256 * 256);
};

template <class Read>
void KeptKeyTokens::Build(Read read) {
  m_tokens.assign(256 * 256, Token{});
  // Keys are ASCII, so every byte from 128 on means the same to a reader.
  constexpr int kThirds = 129;
  for (int lead = TVL_FIRST_PRINTABLE; lead < 128; ++lead) {
    for (int next = 0; next < 256; ++next) {
      Token kept{};
      bool agree = true;
      for (int third = 0; third < kThirds && agree; ++third) {
        const TvlUnit text[] = {static_cast<TvlUnit>(lead), static_cast<TvlUnit>(next),
                                static_cast<TvlUnit>(third), 0, 0};
        TvlUnit token[64];
        std::uint8_t tag = 0;
        const TokenStep step = read(text, token, &tag);
        const bool fits = step.consumed >= 1 && step.consumed <= 2 &&
                          step.length <= static_cast<int>(sizeof kept.units);
        Token answer{};
        if (fits) {
          std::memcpy(answer.units, token, step.length * sizeof(TvlUnit));
          answer.consumed = static_cast<std::uint8_t>(step.consumed);
          answer.length = static_cast<std::uint8_t>(step.length);
          answer.tag = tag;
        }
        if (third == 0) kept = answer;
        agree = fits && std::memcmp(&answer, &kept, sizeof answer) == 0;
      }
      m_tokens[lead * 256u + next] = agree ? kept : Token{};
    }
  }
}

}  // namespace tvl
