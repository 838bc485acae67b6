#pragma once
// Rows of the key tables: a key sequence typed on a keyboard layout and the
// TvlCode units it gives. Shared by the keyboard readers and the phonetic
// notation, whose punctuation keys are the same.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "engine/lookup/ConvTable.h"
#include "engine/lookup/TextRun.h"
#include "engine/tables/AsciiUnits.h"

namespace tvl {

// One key sequence and up to three units, 0-padded.
struct KeyRow {
  const char* key;
  TvlUnit units[4];
};

// Adds every row, both directions, by length.
inline void AddKeyRows(Byte2ByteTable& table, std::span<const KeyRow> rows) {
  for (const KeyRow& row : rows) AddConv(table, row.key, row.units, CONV_BOTH, INSERT_BY_LENGTH);
}

// Each unit's ASCII character is its key; the characters of skip are left
// out (their units cannot be typed).
template <std::size_t N>
void AddCharacterKeys(Byte2ByteTable& table, const AsciiRow (&list)[N],
                      std::string_view skip = {}) {
  for (const AsciiRow& row : list) {
    const char key[2] = {static_cast<char>(row.text), 0};
    if (skip.find(key[0]) == std::string_view::npos)
      AddConv(table, key, row.code, CONV_BOTH, INSERT_BY_LENGTH);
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

  // Asks read(text, token, &tag) -> TokenStep for each pair of a
  // printable ASCII lead byte and any second byte, followed by each third
  // byte that may change the token, and keeps the token where all agree.
  // A third byte may change it where the pair begins a key of the tables,
  // where it continues a key that begins with the second byte, and after
  // a mark (a key whose meaning depends on the key after it, as a halant).
  template <class Read>
  void Build(std::initializer_list<const Byte2ByteTable*> tables, std::string_view marks,
             Read read);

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
void KeptKeyTokens::Build(std::initializer_list<const Byte2ByteTable*> tables,
                          std::string_view marks, Read read) {
  m_tokens.assign(256 * 256, Token{});
  // Per first byte of a key of two bytes or more, its second bytes.
  std::vector<std::vector<TvlUnit>> seconds(256);
  for (const Byte2ByteTable* table : tables)
    for (const s_Byte2ByteConv& record : table->m_forward)
      if (record.keyLen >= 2) seconds[record.key[0]].push_back(record.key[1]);
  // Keys are ASCII, so every byte from 128 on means the same to a reader:
  // 128 stands for them, and the NUL for the end of the text.
  std::vector<TvlUnit> everyThird(129);
  for (int i = 0; i < 129; ++i) everyThird[i] = static_cast<TvlUnit>(i);
  std::vector<TvlUnit> thirds;
  for (int lead = TVL_FIRST_PRINTABLE; lead < 128; ++lead) {
    for (int next = 0; next < 256; ++next) {
      const auto& leadSeconds = seconds[lead];
      const bool pairBeginsKey =
          std::find(leadSeconds.begin(), leadSeconds.end(), next) != leadSeconds.end();
      const bool afterMark = next != 0 && marks.find(static_cast<char>(next)) != marks.npos;
      if (pairBeginsKey || afterMark) {
        thirds = everyThird;
      } else {
        thirds = {0, 128};
        thirds.insert(thirds.end(), seconds[next].begin(), seconds[next].end());
        thirds.insert(thirds.end(), marks.begin(), marks.end());
      }
      Token kept{};
      bool agree = true;
      for (std::size_t i = 0; i < thirds.size() && agree; ++i) {
        const TvlUnit text[] = {static_cast<TvlUnit>(lead), static_cast<TvlUnit>(next), thirds[i],
                                0, 0};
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
        if (i == 0) kept = answer;
        agree = fits && std::memcmp(&answer, &kept, sizeof answer) == 0;
      }
      m_tokens[lead * 256u + next] = agree ? kept : Token{};
    }
  }
}

}  // namespace tvl
