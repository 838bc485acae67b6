/*
 * Defines the engine's conversion entry points: each empties a nonempty output and reports no
 * units consumed, while each token call writes an empty token and consumes one unit.
 */
#include "engine/TvlCode_UNICODE.h"

namespace tvl {

int TvlCode_UNICODE::FromTvlCode(const TvlUnit*, int, char16_t* out, int outSize) {
  if (out && outSize > 0) out[0] = 0;
  return 0;
}
int TvlCode_UNICODE::ToTvlCode(const char16_t*, int, TvlUnit* out, int outSize) {
  if (out && outSize > 0) out[0] = 0;
  return 0;
}
int TvlCode_UNICODE::WriteToken(const TvlUnit*, char16_t* out) { out[0] = 0; return 1; }
int TvlCode_UNICODE::ReadToken(const char16_t*, TvlUnit* out) { out[0] = 0; return 1; }

}  // namespace tvl
