#include "engine/formats/Normalize.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/lookup/TextRun.h"

namespace tvl {
namespace {

// An empty value deletes the unit.
constexpr CodeFoldRow kSharedFolds[] = {
    // from        to
    {{102},       {100}},  // vowel variant to a
    {{103},       {101}},  // vowel variant to aa
    {{112},       {114}},  // short e to e
    {{116},       {118}},  // short o to o
    {{113},       {114}},  // e to long e
    {{117},       {118}},  // o to long o
    {{165, 190},  {165}},  // va with nukta to va
    {{190},       {}},     // nukta dropped
    {{191},       {91}},   // further nasal to anusvara
    {{192},       {}},     // further nasal dropped
};

using UnchangedUnits = std::array<bool, 256>;

// The units no key begins with; asked once per call, not once per unit.
UnchangedUnits UnitsPassedUnchanged(const TvlCode_Normalize& table) {
  UnchangedUnits unchanged;
  for (int unit = 0; unit < 256; ++unit)
    unchanged[unit] = unit < TVL_FIRST_PRINTABLE || table.m_forward.StartsNoKey(static_cast<TvlUnit>(unit));
  return unchanged;
}

}  // namespace

void AddSharedFolds(TvlCode_Normalize& table) { AddCodeFoldRows(table, kSharedFolds); }

int Normalize(const TvlCode_Normalize& table, const TvlUnit* text, int length, TvlUnit* out,
              int outSize, int* writtenOut) {
  int unused = 0;
  int& written = writtenOut ? *writtenOut : unused;
  const int n = text && out && outSize >= 1 ? ClampLength(text, length) : 0;
  return NormalizeRun(table, text, n, out, outSize, written);
}

bool PassesUnchanged(const TvlCode_Normalize& table, const TvlUnit* text, int n) {
  const UnchangedUnits unchanged = UnitsPassedUnchanged(table);
  return std::all_of(text, text + n, [&unchanged](TvlUnit unit) { return unchanged[unit]; });
}

int NormalizeRun(const TvlCode_Normalize& table, const TvlUnit* text, int n, TvlUnit* out,
                 int outSize, int& written) {
  written = 0;
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!text) return 0;
  int consumed = 0;
  const UnchangedUnits unchanged = UnitsPassedUnchanged(table);
  const auto passesUnchanged = [&unchanged](TvlUnit unit) { return unchanged[unit]; };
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

namespace tvl {

int TvlCode_TvlCode::Read(const void* text, int length, TvlUnit* out, int outSize) {
  return Normalize(m_table, static_cast<const TvlUnit*>(text), length, out, outSize);
}

int TvlCode_TvlCode::Write(const TvlUnit* code, int length, void* out, int outSize) {
  int written = 0;
  return WriteExact(code, ClampLength(code, length), out, outSize, written);
}

int TvlCode_TvlCode::ReadExact(const void* text, int length, TvlUnit* out, int outSize, int& written) {
  return NormalizeRun(m_table, static_cast<const TvlUnit*>(text), length, out, outSize, written);
}

int TvlCode_TvlCode::WriteExact(const TvlUnit* code, int length, void* out, int outSize,
                                int& written) {
  auto* bytes = static_cast<TvlUnit*>(out);
  written = std::min(length, outSize - 1);
  std::memcpy(bytes, code, static_cast<std::size_t>(written));
  bytes[written] = 0;
  return written;
}

}  // namespace tvl
