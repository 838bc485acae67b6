#pragma once
// The normalisation pass: folds units the script does not distinguish into
// the script's own, by one table the script fills. It also reads "TVLCODE".
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <utility>

#include "engine/lookup/ConvTable.h"
#include "engine/shell/TextConverter.h"
#include "engine/tables/RowTypes.h"

namespace tvl {

// What the fold loops ask of a table for each unit: the unit it folds to
// where a key of that unit alone decides it and the fold is one unit, and
// whether it goes through the table instead. A unit that begins longer keys
// goes through the table only where the unit after it may go on with one
// of them (va before the nukta, not va before a vowel).
struct UnitFolds {
  static constexpr std::uint8_t kSlowAlone = 1;     // a deletion, a longer fold
  static constexpr std::uint8_t kBeginsLonger = 2;  // the first unit of a longer key
  static constexpr std::uint8_t kGoesOnLonger = 4;  // the second unit of a longer key
  static constexpr std::uint8_t kChanged = 8;       // folds to another unit

  std::array<TvlUnit, 256> to;
  std::array<std::uint8_t, 256> flags;
  // to | flags << 8: both at one load.
  std::array<std::uint16_t, 256> entry;

  // A set of units as 16-entry byte tables indexed by a unit's low four
  // bits: bit h of low[l] (high[l]) holds unit h * 16 + l (128 + h * 16 + l).
  // Loops with 16-entry byte lookups ask sets of units this way.
  struct NibbleSet {
    std::array<std::uint8_t, 16> low;
    std::array<std::uint8_t, 16> high;
  };
  NibbleSet slowAloneSet;         // kSlowAlone
  NibbleSet slowOrChangedSet;     // kSlowAlone or kChanged
  NibbleSet beginsLongerSet;      // kBeginsLonger
  NibbleSet goesOnLongerSet;      // kGoesOnLonger
  // The units that fold to another, the first kMostChangedListed of them.
  static constexpr int kMostChangedListed = 8;
  int changedCount;
  std::array<TvlUnit, kMostChangedListed> changedFrom;
  std::array<TvlUnit, kMostChangedListed> changedTo;

  // Whether the unit at text goes through the table; reads the unit after it.
  bool SlowAt(const TvlUnit* text) const {
    const unsigned here = flags[text[0]];
    return (here & kSlowAlone) || ((here & kBeginsLonger) && (flags[text[1]] & kGoesOnLonger));
  }
};

class TvlCode_Normalize : public Byte2ByteTable {
 public:
  TvlCode_Normalize() = default;
  TvlCode_Normalize(TvlCode_Normalize&& other) noexcept : Byte2ByteTable(std::move(other)) {}

  // The folds of the table as it stands: made at the first call after the
  // table was built, then only read, so threads that convert at once share
  // them. Like the table itself, they must not change while a conversion
  // reads them.
  const UnitFolds& Folds() const;

 private:
  static constexpr std::uint64_t kNoFolds = UINT64_MAX;
  mutable std::mutex m_foldsMutex;
  mutable std::atomic<std::uint64_t> m_foldsBuild{kNoFolds};  // the build they were made from
  mutable UnitFolds m_folds{};
};

// Adds rows in order, both directions, longest key first.
void AddCodeFoldRows(Byte2ByteTable& table, std::span<const CodeFoldRow> rows);

// Normalises text (length -1, or not smaller than its own length, means all
// of it) into out (outSize bytes, at least 1, NUL included); stops before
// the first piece that does not fit. Returns the units consumed; *written
// (optional) receives the length of out.
int Normalize(const TvlCode_Normalize& table, const TvlUnit* text, int length, TvlUnit* out,
              int outSize, int* written = nullptr);

// Which loop folds long stretches: the fastest this processor has, or a
// named one (for tests that compare them); a loop this processor cannot
// run gives way to the portable one, which every machine runs.
enum class FoldLoop : std::uint8_t { kFastest, kPortable, kAvx2, kAvx512Vbmi };

// The same over exactly n units of text, none of them NUL (the unit after
// them is read and must be readable); written receives the length of out.
int NormalizeRun(const TvlCode_Normalize& table, const TvlUnit* text, int n, TvlUnit* out,
                 int outSize, int& written, FoldLoop loop = FoldLoop::kFastest);

// NormalizeRun, unless normalising the n units would give them back as
// they are and they fit in out with the NUL: then out is left untouched,
// written receives n, and the answer is false (the text is its own result).
bool NormalizeIfChanged(const TvlCode_Normalize& table, const TvlUnit* text, int n, TvlUnit* out,
                        int outSize, int& written, FoldLoop loop = FoldLoop::kFastest);

// "TVLCODE" as a format: read through the normalisation pass, written as a
// plain copy.
class TvlCode_TvlCode : public TextConverter {
 public:
  explicit TvlCode_TvlCode(const TvlCode_Normalize& table) : m_table(table) {}
  int Read(const void* text, int length, TvlUnit* out, int outSize) override;
  int Write(const TvlUnit* code, int length, void* out, int outSize) override;
  int ReadExact(const void* text, int length, TvlUnit* out, int outSize, int& written) override;
  int WriteExact(const TvlUnit* code, int length, void* out, int outSize, int& written) override;

 private:
  const TvlCode_Normalize& m_table;
};

}  // namespace tvl
