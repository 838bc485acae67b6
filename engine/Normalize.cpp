#include "engine/Normalize.h"

#include <algorithm>
#include <cstring>

#include "engine/TextRun.h"

namespace tvl {

int Normalize(const TvlCode_Normalize& table, const TvlUnit* text, int length, TvlUnit* out,
              int outSize) {
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!text) return 0;
  const int n = ClampLength(text, length);
  int consumed = 0;
  int written = 0;
  const auto passesUnchanged = [&table](TvlUnit unit) {
    return unit < TVL_FIRST_PRINTABLE || table.m_forward.StartsNoKey(unit);
  };
  while (consumed < n) {
    // Most units have no entry: they are copied as one run.
    int run = consumed;
    while (run < n && passesUnchanged(text[run])) ++run;
    const int fits = std::min(run - consumed, outSize - 1 - written);
    std::memcpy(out + written, text + consumed, static_cast<std::size_t>(fits));
    written += fits;
    consumed += fits;
    out[written] = 0;
    if (consumed < run || consumed >= n) break;

    // The lookup may run past n up to the NUL: a key is taken whole.
    const s_Byte2ByteConv* fold = table.m_forward.Find(text + consumed);
    const TvlUnit* piece = fold ? fold->value : text + consumed;
    const int pieceLen = fold ? fold->valueLen : 1;
    if (written + pieceLen + 1 > outSize) break;
    for (int i = 0; i < pieceLen; ++i) out[written + i] = piece[i];
    written += pieceLen;
    out[written] = 0;
    consumed += fold ? fold->keyLen : 1;
  }
  return consumed;
}

}  // namespace tvl
