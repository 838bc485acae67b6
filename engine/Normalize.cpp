/*
 * Folds TvlCode text through the normalisation table, and gives the TvlCode format a reader that
 * normalises and a writer that copies units unchanged.
 */
#include "engine/Normalize.h"

#include <algorithm>
#include <cstring>

#include "engine/TextRun.h"

namespace tvl {

int Normalize(const TvlCode_Normalize& table, const TvlUnit* text, int length, TvlUnit* out,
              int outSize, int* writtenOut) {
  int unused = 0;
  // A null writtenOut is allowed: the count then goes to a local that is thrown away.
  int& written = writtenOut ? *writtenOut : unused;
  written = 0;
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!text) return 0;
  const int n = ClampLength(text, length);
  int consumed = 0;
  const auto passesUnchanged = [&table](TvlUnit unit) {
    return unit < TVL_FIRST_PRINTABLE || table.m_forward.StartsNoKey(unit);
  };
  while (consumed < n) {
    // Most units have no entry: they are copied as one run.
    int run = consumed;
    while (run < n && passesUnchanged(text[run])) ++run;
    // Copying stops at the room left for the NUL, and a run cut short ends the call with consumed
    // short of n; with outSize 4 and a run of 5 units, 3 are copied.
    const int fits = std::min(run - consumed, outSize - 1 - written);
    std::memcpy(out + written, text + consumed, static_cast<std::size_t>(fits));
    written += fits;
    consumed += fits;
    out[written] = 0;
    if (consumed < run || consumed >= n) break;

    // The lookup may run past n up to the NUL: a key is taken whole.
    const s_Byte2ByteConv* fold = table.m_forward.Find(text + consumed);
    // Where no key matches, the unit is copied alone and one unit is consumed.
    const TvlUnit* piece = fold ? fold->value : text + consumed;
    const int pieceLen = fold ? fold->valueLen : 1;
    // A folded piece that would not fit with its NUL is never cut: the call stops and returns the
    // input taken so far.
    if (written + pieceLen + 1 > outSize) break;
    for (int i = 0; i < pieceLen; ++i) out[written + i] = piece[i];
    written += pieceLen;
    out[written] = 0;
    consumed += fold ? fold->keyLen : 1;
  }
  return consumed;
}

}  // namespace tvl

namespace tvl {

int TvlCode_TvlCode::Read(const void* text, int length, TvlUnit* out, int outSize) {
  return Normalize(m_table, static_cast<const TvlUnit*>(text), length, out, outSize);
}

int TvlCode_TvlCode::Write(const TvlUnit* code, int length, void* out, int outSize) {
  auto* bytes = static_cast<TvlUnit*>(out);
  const int n = std::min(ClampLength(code, length), outSize - 1);
  std::memcpy(bytes, code, static_cast<std::size_t>(n));
  bytes[n] = 0;
  return n;
}

}  // namespace tvl
