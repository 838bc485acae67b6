#pragma once
// The token a writer writes for each pair of a printable unit and the unit
// after it, kept where the two units alone decide it, so that the common
// syllable is written by one look and one copy.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/lookup/TextRun.h"
#include "engine/TvlCode.h"

namespace tvl {

template <std::size_t TextUnits>
struct PairWrite {
  char16_t text[TextUnits];
  std::uint8_t consumed;  // 0: not kept, ask the writer
  std::uint8_t length;
};

// Asks writeToken(code, token) for every pair whose unit is firstUnit or
// after (with two NULs after it); a step that consumes nothing, or a text
// too long to keep, is not kept. token has room for TokenUnits units.
template <std::size_t TextUnits, std::size_t TokenUnits, class WriteToken>
std::vector<PairWrite<TextUnits>> KeepPairWrites(WriteToken writeToken, int firstUnit = TVL_FIRST_PRINTABLE) {
  std::vector<PairWrite<TextUnits>> pairs(256 * 256, PairWrite<TextUnits>{});
  for (int unit = std::max(firstUnit, 1); unit < 256; ++unit) {
    for (int next = 0; next < 256; ++next) {
      const TvlUnit code[] = {static_cast<TvlUnit>(unit), static_cast<TvlUnit>(next), 0, 0};
      char16_t token[TokenUnits];
      const TokenStep step = writeToken(code, token);
      if (step.consumed < 1 || step.length > static_cast<int>(TextUnits)) continue;
      PairWrite<TextUnits>& pair = pairs[static_cast<std::size_t>(unit * 256 + next)];
      std::copy_n(token, step.length, pair.text);
      pair.consumed = static_cast<std::uint8_t>(step.consumed);
      pair.length = static_cast<std::uint8_t>(step.length);
    }
  }
  return pairs;
}

}  // namespace tvl
