#pragma once
// The one output buffer of every converter test: outSize units for the
// converter with guard units before and after them. A converter may write
// only inside its outSize units; one that writes a unit past them (a
// terminator one too far, say) fails the test that called it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace tvl::test {

template <class Unit>
using TextUnitOf = std::conditional_t<sizeof(Unit) == 1, char, char16_t>;

template <class Unit>
class GuardedOutput {
 public:
  static constexpr std::size_t kGuardUnits = 16;

  explicit GuardedOutput(std::int32_t outSize)
      : m_size(static_cast<std::size_t>(std::max(outSize, 0))),
        m_units(m_size + 2 * kGuardUnits, Guard()) {}

  Unit* data() { return m_units.data() + kGuardUnits; }
  const Unit* data() const { return m_units.data() + kGuardUnits; }

  // Whether every guard unit, before and after the output, is unchanged.
  bool GuardsIntact() const {
    const auto isGuard = [](Unit unit) { return unit == Guard(); };
    return std::all_of(m_units.begin(), m_units.begin() + kGuardUnits, isGuard) &&
           std::all_of(m_units.end() - kGuardUnits, m_units.end(), isGuard);
  }

  // The output up to its first NUL, or all outSize units when it has none.
  std::basic_string<TextUnitOf<Unit>> Text() const {
    const Unit* end = std::find(data(), data() + m_size, Unit(0));
    std::basic_string<TextUnitOf<Unit>> text;
    for (const Unit* unit = data(); unit != end; ++unit)
      text += static_cast<TextUnitOf<Unit>>(*unit);
    return text;
  }

  // A noncharacter for UTF-16, 0xFF for bytes: no converter writes it.
  static constexpr Unit Guard() { return static_cast<Unit>(0xFFFF); }

 private:
  std::size_t m_size;
  std::vector<Unit> m_units;
};

template <class Unit>
struct Converted {
  std::int32_t result;
  std::basic_string<TextUnitOf<Unit>> text;
};

// Runs convert(output, outSize) on a guarded output of outSize units and
// fails the calling test when it wrote outside them.
template <class Unit, class Convert>
Converted<Unit> ConvertGuarded(std::int32_t outSize, Convert convert) {
  GuardedOutput<Unit> output(outSize);
  const std::int32_t result = static_cast<std::int32_t>(convert(output.data(), outSize));
  EXPECT_TRUE(output.GuardsIntact()) << "written outside the output of " << outSize << " units";
  return {result, output.Text()};
}

}  // namespace tvl::test
