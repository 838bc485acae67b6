#include "engine/formats/Normalize.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/lookup/TextRun.h"

namespace tvl {
namespace {

// Whether no key begins with the unit, so that Find fails on any text
// that starts with it.
bool StartsNoKey(const TvlCode_Normalize& table, int unit) {
  return unit < TVL_FIRST_PRINTABLE || table.m_forward.StartsNoKey(static_cast<TvlUnit>(unit));
}

// The units with any of the flags.
UnitFolds::NibbleSet NibbleSetOf(const UnitFolds& folds, unsigned flags) {
  UnitFolds::NibbleSet set{};
  for (int unit = 0; unit < 256; ++unit) {
    if (!(folds.flags[unit] & flags)) continue;
    auto& rows = unit < 128 ? set.low : set.high;
    rows[unit & 15] |= static_cast<std::uint8_t>(1u << ((unit >> 4) & 7));
  }
  return set;
}

UnitFolds FoldsOf(const TvlCode_Normalize& table) {
  UnitFolds folds{};
  for (const s_Byte2ByteConv& record : table.m_forward) {
    if (record.keyLen < 2) continue;
    folds.flags[record.key[0]] |= UnitFolds::kBeginsLonger;
    folds.flags[record.key[1]] |= UnitFolds::kGoesOnLonger;
  }
  for (int unit = 0; unit < 256; ++unit) {
    folds.to[unit] = static_cast<TvlUnit>(unit);
    if (StartsNoKey(table, unit)) continue;
    const TvlUnit single[] = {static_cast<TvlUnit>(unit), 0};
    const s_Byte2ByteConv* fold = table.m_forward.Find(single);
    if (fold && fold->keyLen == 1 && fold->valueLen == 1)
      folds.to[unit] = fold->value[0];
    else if (fold || !(folds.flags[unit] & UnitFolds::kBeginsLonger))
      folds.flags[unit] |= UnitFolds::kSlowAlone;
  }
  for (int unit = 0; unit < 256; ++unit) {
    if (folds.to[unit] != unit) folds.flags[unit] |= UnitFolds::kChanged;
    folds.entry[unit] = static_cast<std::uint16_t>(folds.to[unit] | folds.flags[unit] << 8);
  }
  folds.slowAloneSet = NibbleSetOf(folds, UnitFolds::kSlowAlone);
  folds.slowOrChangedSet = NibbleSetOf(folds, UnitFolds::kSlowAlone | UnitFolds::kChanged);
  folds.beginsLongerSet = NibbleSetOf(folds, UnitFolds::kBeginsLonger);
  folds.goesOnLongerSet = NibbleSetOf(folds, UnitFolds::kGoesOnLonger);
  for (int unit = 0; unit < 256; ++unit) {
    if (!(folds.flags[unit] & UnitFolds::kChanged)) continue;
    if (folds.changedCount < UnitFolds::kMostChangedListed) {
      folds.changedFrom[folds.changedCount] = static_cast<TvlUnit>(unit);
      folds.changedTo[folds.changedCount] = folds.to[unit];
    }
    ++folds.changedCount;
  }
  return folds;
}

// A prefix loop takes up to `lanes` units of text from its start, as long
// as each folds one to one (or stays) and, for a mapping loop, writes what
// they fold to into out; a checking loop writes nothing and stops at a
// unit that changes too. It answers how many it took, and reads text[lanes],
// the unit after the last (the text goes on to its NUL).
using PrefixLoop = int (*)(const UnitFolds& folds, const TvlUnit* text, int lanes, TvlUnit* out);

template <bool kMap>
bool StopsAt(const UnitFolds& folds, const TvlUnit* text) {
  return folds.SlowAt(text) || (!kMap && (folds.flags[text[0]] & UnitFolds::kChanged));
}

constexpr int kPortableBlock = 16;

// A block goes whole where no unit in it stops alone and no unit in it or
// right after it may go on with a longer key (so no pair in it is slow);
// else it goes again a unit at a time. One load per unit gives fold and
// flags; a mapping loop writes the block before it knows (the room is
// there), so past the NUL out may hold units of a block that went a unit
// at a time.
template <bool kMap>
int PortablePrefix(const UnitFolds& folds, const TvlUnit* text, int lanes, TvlUnit* out) {
  constexpr unsigned kStopAlone = kMap ? UnitFolds::kSlowAlone : UnitFolds::kSlowAlone | UnitFolds::kChanged;
  constexpr unsigned kGoes = UnitFolds::kGoesOnLonger << 8;
  constexpr unsigned kStop = kStopAlone << 8 | kGoes;
  const std::uint16_t* const entries = folds.entry.data();
  const TvlUnit* const end = text + lanes;
  const TvlUnit* in = text;
  TvlUnit* to = out;
  while (in != end) {
    if (end - in >= kPortableBlock) {
      unsigned seen = entries[in[kPortableBlock]] & kGoes;
      for (int i = 0; i < kPortableBlock; ++i) {
        const unsigned entry = entries[in[i]];
        if constexpr (kMap) to[i] = static_cast<TvlUnit>(entry);
        seen |= entry;
      }
      if (!(seen & kStop)) {
        in += kPortableBlock;
        if constexpr (kMap) to += kPortableBlock;
        continue;
      }
    }
    const TvlUnit* const blockEnd = end - in > kPortableBlock ? in + kPortableBlock : end;
    for (; in != blockEnd; ++in) {
      if (StopsAt<kMap>(folds, in)) return static_cast<int>(in - text);
      if constexpr (kMap) *to++ = folds.to[*in];
    }
  }
  return lanes;
}

#if defined(__x86_64__)
#define TVL_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi,bmi,bmi2")))

// 64 units at a time: two 128-entry byte lookups (vpermi2b) give the fold
// of each, two more its flags, and the first unit that stops ends the
// prefix; only the units taken are stored.
template <bool kMap>
TVL_VBMI int VbmiPrefix(const UnitFolds& folds, const TvlUnit* text, int lanes, TvlUnit* out) {
  const __m512i to0 = _mm512_loadu_si512(folds.to.data());
  const __m512i to1 = _mm512_loadu_si512(folds.to.data() + 64);
  const __m512i to2 = _mm512_loadu_si512(folds.to.data() + 128);
  const __m512i to3 = _mm512_loadu_si512(folds.to.data() + 192);
  const __m512i flags0 = _mm512_loadu_si512(folds.flags.data());
  const __m512i flags1 = _mm512_loadu_si512(folds.flags.data() + 64);
  const __m512i flags2 = _mm512_loadu_si512(folds.flags.data() + 128);
  const __m512i flags3 = _mm512_loadu_si512(folds.flags.data() + 192);
  const __m512i stopAlone = _mm512_set1_epi8(
      static_cast<char>(kMap ? UnitFolds::kSlowAlone : UnitFolds::kSlowAlone | UnitFolds::kChanged));
  const __m512i begins = _mm512_set1_epi8(UnitFolds::kBeginsLonger);
  const __m512i goes = _mm512_set1_epi8(UnitFolds::kGoesOnLonger);
  int count = 0;
  while (count < lanes) {
    const int width = std::min(64, lanes - count);
    const __mmask64 live = _bzhi_u64(~0ull, static_cast<unsigned>(width));
    const __m512i units = _mm512_maskz_loadu_epi8(live, text + count);
    const __mmask64 upper = _mm512_movepi8_mask(units);  // units 128 and up
    const __m512i flags = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(flags0, units, flags1),
                                                 _mm512_permutex2var_epi8(flags2, units, flags3));
    // Whether the unit after each goes on with a longer key: the next
    // lane's, and for the last lane the unit after the stretch.
    const std::uint64_t goesAfterLast =
        (folds.flags[text[count + width]] & UnitFolds::kGoesOnLonger) ? 1 : 0;
    const std::uint64_t goesNext =
        (_mm512_test_epi8_mask(flags, goes) >> 1) | goesAfterLast << (width - 1);
    const std::uint64_t stop = _mm512_test_epi8_mask(flags, stopAlone) |
                               (_mm512_test_epi8_mask(flags, begins) & goesNext);
    const int taken = static_cast<int>(_tzcnt_u64(stop | ~live));
    if constexpr (kMap) {
      const __m512i folded = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(to0, units, to1),
                                                    _mm512_permutex2var_epi8(to2, units, to3));
      _mm512_mask_storeu_epi8(out + count, _bzhi_u64(~0ull, static_cast<unsigned>(taken)), folded);
    }
    count += taken;
    if (taken < width) break;
  }
  return count;
}

#define TVL_AVX2 __attribute__((target("avx2,bmi")))

// A NibbleSet's rows, each in both halves of a register.
struct NibbleRows {
  __m256i low;
  __m256i high;
};

TVL_AVX2 inline NibbleRows RowsOf(const UnitFolds::NibbleSet& set) {
  return {_mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(set.low.data()))),
          _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(set.high.data())))};
}

// The lanes whose unit is in the set, as a bit mask; low4 holds each
// lane's low four bits, bit the bit its row gives its high four.
TVL_AVX2 inline std::uint32_t InSet(const NibbleRows& rows, __m256i units, __m256i low4, __m256i bit) {
  // Units 128 and up have their sign bit set and take the high rows.
  const __m256i row = _mm256_blendv_epi8(_mm256_shuffle_epi8(rows.low, low4),
                                         _mm256_shuffle_epi8(rows.high, low4), units);
  const __m256i hit = _mm256_and_si256(row, bit);
  return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hit, _mm256_setzero_si256())));
}

// 32 units at a time with 16-entry byte lookups: the sets of units that
// stop (alone, or a pair) as bit masks, and the few units that fold to
// another one compare each. Tables with more such units, and the last
// units of a stretch, go through the portable loop.
template <bool kMap>
TVL_AVX2 int Avx2Prefix(const UnitFolds& folds, const TvlUnit* text, int lanes, TvlUnit* out) {
  if (kMap && folds.changedCount > UnitFolds::kMostChangedListed)
    return PortablePrefix<kMap>(folds, text, lanes, out);
  const NibbleRows stopRows = RowsOf(kMap ? folds.slowAloneSet : folds.slowOrChangedSet);
  const NibbleRows beginsRows = RowsOf(folds.beginsLongerSet);
  const NibbleRows goesRows = RowsOf(folds.goesOnLongerSet);
  const int changedCount = kMap ? folds.changedCount : 0;
  __m256i changedFrom[UnitFolds::kMostChangedListed];
  __m256i changedTo[UnitFolds::kMostChangedListed];
  for (int i = 0; i < changedCount; ++i) {
    changedFrom[i] = _mm256_set1_epi8(static_cast<char>(folds.changedFrom[i]));
    changedTo[i] = _mm256_set1_epi8(static_cast<char>(folds.changedTo[i]));
  }
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i bitOfHigh = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128,
                                             1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  int count = 0;
  for (; lanes - count >= 32; count += 32) {
    const __m256i units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + count));
    const __m256i low4 = _mm256_and_si256(units, nibble);
    const __m256i high4 = _mm256_and_si256(_mm256_srli_epi16(units, 4), nibble);
    const __m256i bit = _mm256_shuffle_epi8(bitOfHigh, high4);
    // Whether the unit after each goes on with a longer key: the next
    // lane's, and for the last lane the unit after the block.
    const std::uint32_t goesAfterLast =
        (folds.flags[text[count + 32]] & UnitFolds::kGoesOnLonger) ? 1u << 31 : 0;
    const std::uint32_t goesNext = InSet(goesRows, units, low4, bit) >> 1 | goesAfterLast;
    const std::uint32_t stop =
        InSet(stopRows, units, low4, bit) | (InSet(beginsRows, units, low4, bit) & goesNext);
    const int taken = stop ? static_cast<int>(_tzcnt_u32(stop)) : 32;
    if constexpr (kMap) {
      __m256i folded = units;
      for (int i = 0; i < changedCount; ++i)
        folded = _mm256_blendv_epi8(folded, changedTo[i], _mm256_cmpeq_epi8(units, changedFrom[i]));
      if (taken == 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count), folded);
      } else {
        alignas(32) TvlUnit block[32];
        _mm256_store_si256(reinterpret_cast<__m256i*>(block), folded);
        std::memcpy(out + count, block, static_cast<std::size_t>(taken));
      }
    }
    if (taken < 32) return count + taken;
  }
  return count + PortablePrefix<kMap>(folds, text + count, lanes - count, kMap ? out + count : out);
}
#endif

struct FoldLoops {
  PrefixLoop map;
  PrefixLoop check;
};

constexpr FoldLoops kPortableLoops = {PortablePrefix<true>, PortablePrefix<false>};

// The loops of a kind where this processor runs them, else the portable ones.
FoldLoops LoopsOfKind(FoldLoop kind) {
#if defined(__x86_64__)
  if (kind == FoldLoop::kAvx512Vbmi && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2"))
    return {VbmiPrefix<true>, VbmiPrefix<false>};
  if (kind == FoldLoop::kAvx2 && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi"))
    return {Avx2Prefix<true>, Avx2Prefix<false>};
#endif
  (void)kind;
  return kPortableLoops;
}

FoldLoops FastestLoops() {
  for (FoldLoop kind : {FoldLoop::kAvx512Vbmi, FoldLoop::kAvx2}) {
    const FoldLoops loops = LoopsOfKind(kind);
    if (loops.map != kPortableLoops.map) return loops;
  }
  return kPortableLoops;
}

FoldLoops LoopsFor(FoldLoop loop) {
  if (loop != FoldLoop::kFastest) return LoopsOfKind(loop);
  static const FoldLoops fastest = FastestLoops();
  return fastest;
}

// Folds text[consumed, n) into out from written on: stretches through the
// prefix loop, units that go through the table one piece at a time. Stops
// before the first piece that does not fit; returns the units consumed.
int FoldFrom(const TvlCode_Normalize& table, const UnitFolds& folds, PrefixLoop map,
             const TvlUnit* text, int n, int consumed, TvlUnit* out, int outSize, int& written) {
  while (consumed < n) {
    const int taken = map(folds, text + consumed, std::min(n - consumed, outSize - 1 - written),
                          out + written);
    consumed += taken;
    written += taken;
    // Here a unit goes through the table, or a unit that folds one to one
    // finds no room.
    if (consumed >= n || !folds.SlowAt(text + consumed)) break;
    // The lookup may run past n up to the NUL: a key is taken whole.
    const s_Byte2ByteConv* fold = table.m_forward.Find(text + consumed);
    const TvlUnit* piece = fold ? fold->value : text + consumed;
    const int pieceLen = fold ? fold->valueLen : 1;
    if (written + pieceLen + 1 > outSize) break;
    for (int i = 0; i < pieceLen; ++i) out[written + i] = piece[i];
    written += pieceLen;
    consumed += fold ? fold->keyLen : 1;
  }
  out[written] = 0;
  return consumed;
}

}  // namespace

const UnitFolds& TvlCode_Normalize::Folds() const {
  const std::uint64_t build = BuildCount();
  if (m_foldsBuild.load(std::memory_order_acquire) != build) {
    const std::lock_guard<std::mutex> lock(m_foldsMutex);
    if (m_foldsBuild.load(std::memory_order_relaxed) != build) {
      m_folds = FoldsOf(*this);
      m_foldsBuild.store(build, std::memory_order_release);
    }
  }
  return m_folds;
}

void AddCodeFoldRows(Byte2ByteTable& table, std::span<const CodeFoldRow> rows) {
  for (const CodeFoldRow& row : rows) AddConv(table, row.from, row.to, CONV_BOTH, INSERT_BY_LENGTH);
}

int Normalize(const TvlCode_Normalize& table, const TvlUnit* text, int length, TvlUnit* out,
              int outSize, int* writtenOut) {
  int unused = 0;
  int& written = writtenOut ? *writtenOut : unused;
  const int n = text && out && outSize >= 1 ? ClampByteLength(text, length) : 0;
  return NormalizeRun(table, text, n, out, outSize, written);
}

int NormalizeRun(const TvlCode_Normalize& table, const TvlUnit* text, int n, TvlUnit* out,
                 int outSize, int& written, FoldLoop loop) {
  written = 0;
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!text) return 0;
  return FoldFrom(table, table.Folds(), LoopsFor(loop).map, text, n, 0, out, outSize, written);
}

bool NormalizeIfChanged(const TvlCode_Normalize& table, const TvlUnit* text, int n, TvlUnit* out,
                        int outSize, int& written, FoldLoop loop) {
  if (!text || !out || n >= outSize) {
    NormalizeRun(table, text, n, out, outSize, written, loop);
    return true;
  }
  const UnitFolds& folds = table.Folds();
  const FoldLoops loops = LoopsFor(loop);
  // The units before the first that changes or goes through the table
  // come out as they are.
  const int same = loops.check(folds, text, n, nullptr);
  written = same;
  if (same == n) return false;
  std::memcpy(out, text, static_cast<std::size_t>(same));
  FoldFrom(table, folds, loops.map, text, n, same, out, outSize, written);
  return true;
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
