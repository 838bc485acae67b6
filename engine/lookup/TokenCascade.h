#pragma once
// The order a token takes through a converter's tables (vowel, consonant,
// other, or the order the converter keeps): each table in turn, the first
// that matches giving the token, an earlier table winning even over a
// longer match in a later one; where none matches, a printable unit is
// skipped and a run of control units passes through.
#include <bit>

#include "engine/lookup/TextRun.h"

namespace tvl {

// Every one of the first count tables.
constexpr unsigned AllTables(int count) { return (1u << count) - 1; }

// Tries the tables whose bits are set in tables, lowest bit first;
// tryTable(i) gives the i-th table's token, consuming 0 where it has no
// match.
template <class InUnit, class OutUnit, class TryTable>
TokenStep CascadeToken(unsigned tables, const InUnit* text, OutUnit* token, TryTable tryTable) {
  for (; tables != 0; tables &= tables - 1) {
    const TokenStep step = tryTable(std::countr_zero(tables));
    if (step.consumed) return step;
  }
  return SkipOrPassControls(text, token);
}

}  // namespace tvl
