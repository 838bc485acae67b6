#pragma once
// Builders of short literal strings for table rows and one-unit strings:
// each family writes into its own static buffer and returns it, so one call
// can take two literals of a kind (the A family first, the B family second).
// A returned string stays valid until the next call of the same family.
#include <cstdint>
#include <initializer_list>

#include "engine/TvlCode.h"

namespace tvl {

namespace literal_detail {
TvlUnit* FillCode(int family, std::initializer_list<unsigned> units);
char16_t* FillWide(int family, std::initializer_list<std::uint32_t> codePoints);
}  // namespace literal_detail

template <class... U>
  requires(sizeof...(U) >= 1 && sizeof...(U) <= 6)
TvlUnit* MakeCodeStr(U... units) {
  return literal_detail::FillCode(0, {static_cast<unsigned>(units)...});
}
template <class... U>
  requires(sizeof...(U) >= 1 && sizeof...(U) <= 6)
TvlUnit* MakeCodeStrB(U... units) {
  return literal_detail::FillCode(1, {static_cast<unsigned>(units)...});
}
template <class... C>
  requires(sizeof...(C) >= 1 && sizeof...(C) <= 4)
char16_t* MakeWStr(C... codePoints) {
  return literal_detail::FillWide(0, {static_cast<std::uint32_t>(codePoints)...});
}
template <class... C>
  requires(sizeof...(C) >= 1 && sizeof...(C) <= 4)
char16_t* MakeWStrB(C... codePoints) {
  return literal_detail::FillWide(1, {static_cast<std::uint32_t>(codePoints)...});
}

}  // namespace tvl
