#pragma once
// The token a writer writes for a unit where the unit alone decides it,
// kept per unit with the units after it that would change it (a longer
// key, a separator, a marker), so that the common unit costs one look, one
// test of its neighbour and one fixed-size copy; the rest go the writer's
// own way.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/lookup/TextRun.h"
#include "engine/TvlCode.h"

namespace tvl {

template <class Unit, std::size_t TextUnits>
class UnitWrites {
 public:
  struct Entry {
    // Bit (next & 63) of word (next >> 6): the unit's token before next
    // is not text, and the writer decides it.
    std::uint64_t asks[4];
    Unit text[TextUnits];  // zero past length, copied whole
    std::uint8_t length;
  };

  // Asks writeToken(code, token) for every pair (with two NULs after it),
  // which answers with the token where the two units decide it and
  // consumes 0 where they do not; token has room for TokenUnits units. A
  // unit's text is the token it writes alone, consuming itself, before
  // the first next unit that gives one that fits; every next unit that
  // gives another answer asks. Control units always ask.
  template <std::size_t TokenUnits, class WriteToken>
  void Build(WriteToken writeToken);

  const Entry& At(TvlUnit unit) const { return m_entries[unit]; }
  static bool Decides(const Entry& entry, TvlUnit next) {
    return !((entry.asks[next >> 6] >> (next & 63)) & 1);
  }

  // Writes units from at on, in place at written, while any token of
  // tokenUnits units fits: a unit that it decides from the entry, any
  // other through writeToken(position, target), which may consume more.
  // Leaves out terminated at written. Reads the unit after each, as the
  // writers' tokens do.
  template <class WriteToken>
  void WriteWhileRoom(const TvlUnit* code, int n, int& at, Unit* out, int outSize, int& written,
                      int tokenUnits, WriteToken writeToken) const;

 private:
  std::array<Entry, 256> m_entries{};
};

template <class Unit, std::size_t TextUnits>
template <std::size_t TokenUnits, class WriteToken>
void UnitWrites<Unit, TextUnits>::Build(WriteToken writeToken) {
  m_entries.fill(Entry{});
  for (int unit = 0; unit < 256; ++unit) {
    Entry& entry = m_entries[static_cast<std::size_t>(unit)];
    std::fill(std::begin(entry.asks), std::end(entry.asks), ~std::uint64_t{0});
    if (unit < TVL_FIRST_PRINTABLE) continue;
    bool known = false;
    for (int next = 0; next < 256; ++next) {
      const TvlUnit code[] = {static_cast<TvlUnit>(unit), static_cast<TvlUnit>(next), 0, 0};
      Unit token[TokenUnits];
      const TokenStep step = writeToken(code, token);
      if (step.consumed != 1 || step.length > static_cast<int>(TextUnits)) continue;
      if (!known) {
        std::copy_n(token, step.length, entry.text);
        entry.length = static_cast<std::uint8_t>(step.length);
        known = true;
      }
      if (step.length == entry.length && std::equal(token, token + step.length, entry.text))
        entry.asks[next >> 6] &= ~(std::uint64_t{1} << (next & 63));
    }
  }
}

template <class Unit, std::size_t TextUnits>
template <class WriteToken>
void UnitWrites<Unit, TextUnits>::WriteWhileRoom(const TvlUnit* code, int n, int& at, Unit* out,
                                                 int outSize, int& written, int tokenUnits,
                                                 WriteToken writeToken) const {
  static_assert(TextUnits < 40, "a unit's text must fit where any token fits");
  const TvlUnit* unit = code + at;
  const TvlUnit* const end = code + n;
  Unit* target = out + written;
  // Any token fits while target stays below stop.
  const std::ptrdiff_t room = static_cast<std::ptrdiff_t>(outSize) - tokenUnits - written;
  if (room > 0) {
    Unit* const stop = target + room;
    while (unit < end && target < stop) {
      const Entry& entry = m_entries[unit[0]];
      if (Decides(entry, unit[1])) [[likely]] {
        std::memcpy(target, entry.text, sizeof entry.text);
        target += entry.length;
        ++unit;
        continue;
      }
      const TokenStep step = writeToken(unit, target);
      target += step.length;
      unit += step.consumed < 1 ? 1 : step.consumed;
    }
  }
  *target = 0;
  at = static_cast<int>(unit - code);
  written = static_cast<int>(target - out);
}

// ConvertTokenRun with the units the table decides written from it.
template <class Unit, std::size_t TextUnits, std::size_t N, class WriteToken>
int ConvertUnitRun(const UnitWrites<Unit, TextUnits>& writes, const TvlUnit* code, int n, Unit* out,
                   int outSize, Unit (&token)[N], WriteToken writeToken, int& written) {
  written = 0;
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!code) return 0;
  int consumed = 0;
  writes.WriteWhileRoom(code, n, consumed, out, outSize, written, static_cast<int>(N), writeToken);
  ContinueTokenRun(code, n, consumed, out, outSize, written, token, writeToken, [](int) { return false; });
  return consumed;
}

}  // namespace tvl
