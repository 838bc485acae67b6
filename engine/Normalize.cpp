#include "engine/Normalize.h"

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
  while (consumed < n) {
    const TvlUnit unit = text[consumed];
    const TvlUnit* piece = &text[consumed];
    int pieceLen = 1;
    int step = 1;
    if (unit >= TVL_FIRST_PRINTABLE) {
      // The lookup may run past n up to the NUL: a key is taken whole.
      if (const s_Byte2ByteConv* fold = table.m_forward.Find(piece)) {
        piece = fold->value;
        pieceLen = fold->valueLen;
        step = fold->keyLen;
      }
    }
    if (written + pieceLen + 1 > outSize) break;
    std::memcpy(out + written, piece, static_cast<std::size_t>(pieceLen));
    written += pieceLen;
    out[written] = 0;
    consumed += step;
  }
  return consumed;
}

}  // namespace tvl
