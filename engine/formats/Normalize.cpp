#include "engine/formats/Normalize.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/lookup/TextRun.h"

namespace tvl {
namespace {

// An empty value deletes the unit.
constexpr CodeFoldRow kSharedFolds[] = {
    // from                  to
    {{kAe},                 {kA}},
    {{kAae},                {kAa}},
    {{kCandraE},            {kEe}},
    {{kCandraO},            {kOo}},
    {{kE},                  {kEe}},
    {{kO},                  {kOo}},
    {{kVa, kNukta},         {kVa}},
    {{kNukta},              {}},           // dropped
    {{kFurtherNasal},       {kAnusvara}},
    {{kSecondFurtherNasal}, {}},           // dropped
};

using UnchangedUnits = std::array<bool, 256>;

// The units no key begins with; asked once per call, not once per unit.
UnchangedUnits UnitsPassedUnchanged(const TvlCode_Normalize& table) {
  UnchangedUnits unchanged;
  for (int unit = 0; unit < 256; ++unit)
    unchanged[unit] = unit < TVL_FIRST_PRINTABLE || table.m_forward.StartsNoKey(static_cast<TvlUnit>(unit));
  return unchanged;
}

// What each unit folds to where a key of that one unit alone decides it
// and the fold is one unit. A unit that begins longer keys is slow only
// where the unit after it may go on with one of them (va before the
// nukta, not va before a vowel); deletions and longer folds are slow
// alone. Slow units go through the table.
struct UnitFolds {
  std::array<TvlUnit, 256> to;
  std::array<std::uint8_t, 256> slowAlone;
  std::array<std::uint8_t, 256> beginsLonger;
  std::array<std::uint8_t, 256> goesOnLonger;  // the second unit of a longer key
  // Whether the unit at text goes through the table; reads the unit after it.
  unsigned SlowAt(const TvlUnit* text) const {
    return slowAlone[text[0]] | (beginsLonger[text[0]] & goesOnLonger[text[1]]);
  }
};

UnitFolds FoldsOf(const TvlCode_Normalize& table) {
  UnitFolds folds{};
  for (const s_Byte2ByteConv& record : table.m_forward) {
    if (record.keyLen < 2) continue;
    folds.beginsLonger[record.key[0]] = 1;
    folds.goesOnLonger[record.key[1]] = 1;
  }
  const UnchangedUnits unchanged = UnitsPassedUnchanged(table);
  for (int unit = 0; unit < 256; ++unit) {
    folds.to[unit] = static_cast<TvlUnit>(unit);
    if (unchanged[unit]) continue;
    const TvlUnit single[] = {static_cast<TvlUnit>(unit), 0};
    const s_Byte2ByteConv* fold = table.m_forward.Find(single);
    if (fold && fold->keyLen == 1 && fold->valueLen == 1)
      folds.to[unit] = fold->value[0];
    else if (fold || !folds.beginsLonger[unit])
      folds.slowAlone[unit] = 1;
  }
  return folds;
}

constexpr int kFoldBlock = 16;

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
  const UnitFolds folds = FoldsOf(table);
  int consumed = 0;
  while (consumed < n) {
    // Blocks of units that fold one to one (or stay) go through the map,
    // with no branch per unit.
    while (consumed + kFoldBlock <= n && outSize - 1 - written >= kFoldBlock) {
      unsigned slow = 0;
      // The unit after the block is read too: the text goes on to its NUL.
      for (int i = 0; i < kFoldBlock; ++i) slow |= folds.SlowAt(text + consumed + i);
      if (slow) break;
      for (int i = 0; i < kFoldBlock; ++i) out[written + i] = folds.to[text[consumed + i]];
      written += kFoldBlock;
      consumed += kFoldBlock;
    }
    // A block with a longer fold in it goes a piece at a time.
    const int blockEnd = std::min(n, consumed + kFoldBlock);
    while (consumed < blockEnd) {
      if (!folds.SlowAt(text + consumed)) {
        if (written + 2 > outSize) break;
        out[written++] = folds.to[text[consumed]];
        ++consumed;
        continue;
      }
      // The lookup may run past n up to the NUL: a key is taken whole.
      const s_Byte2ByteConv* fold = table.m_forward.Find(text + consumed);
      const TvlUnit* piece = fold ? fold->value : text + consumed;
      const int pieceLen = fold ? fold->valueLen : 1;
      if (written + pieceLen + 1 > outSize) break;
      for (int i = 0; i < pieceLen; ++i) out[written + i] = piece[i];
      written += pieceLen;
      consumed += fold ? fold->keyLen : 1;
    }
    if (consumed < blockEnd) break;  // out of room
  }
  out[written] = 0;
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
