/*
 * Writes a literal into its family's static buffer (0 or 1), ends it with a NUL and returns that
 * buffer, which the family's next call overwrites.
 */
#include "engine/lookup/LiteralBuilders.h"

#include "common/ScriptClass.h"

namespace tvl::literal_detail {
namespace {

TvlUnit g_codeBuffers[2][12];
// Four code points at most, each up to two UTF-16 units: 8 units and the NUL.
char16_t g_wideBuffers[2][9];

}  // namespace

TvlUnit* FillCode(int family, std::initializer_list<unsigned> units) {
  TvlUnit* buffer = g_codeBuffers[family];
  int i = 0;
  for (unsigned unit : units) buffer[i++] = static_cast<TvlUnit>(unit);
  buffer[i] = 0;
  return buffer;
}

char16_t* FillWide(int family, std::initializer_list<std::uint32_t> codePoints) {
  char16_t* buffer = g_wideBuffers[family];
  int i = 0;
  for (std::uint32_t cp : codePoints) {
    if (cp > 0x10FFFF) cp = 0xFFFD;  // outside Unicode: the replacement character
    i += CodePointToUtf16(cp, buffer + i);
  }
  buffer[i] = 0;
  return buffer;
}

}  // namespace tvl::literal_detail
