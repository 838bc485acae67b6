#pragma once
// ISO 15919 in an 8-bit font encoding ("ISO15919_ANSI"): the converter of
// TvlCode_iso15919.h over this encoding.
#include "engine/formats/TvlCode_iso15919.h"

namespace tvl {

// ASCII for the letters without diacritics, one byte above 127 for each
// letter with one.
struct Iso15919Ansi {
  using Unit = TvlUnit;
  using Table = Byte2ByteTable;
  using WritePolicy = LookupByKey;
  using ReadPolicy = LookupByKey;
  static void FillRows(Table& table) { FillIso15919AnsiRows(table); }
  // The consonants whose aspirated partner, or whose spelling with a
  // following h, would swallow a following ha: the stops, ch, ś and s.
  static constexpr bool IsAspirable(int unit) {
    switch (unit & 0xFF) {
      case kKa: case kGa: case kCa: case kCha: case kJa: case kTta: case kDda:
      case kTa: case kDa: case kPa: case kBa: case kSha: case kSa: return true;
      default: return false;
    }
  }
  // The bytes are read as they are, so capitals (which no row holds) are
  // dropped.
  static constexpr bool kFoldsCase = false;
  // The 8-bit index answers a token in one load; no pairs are kept.
  static constexpr bool kKeepsPairWrites = false;
};

extern template class Iso15919Converter<Iso15919Ansi>;

using TvlCode_iso15919_ANSI = Iso15919Converter<Iso15919Ansi>;

}  // namespace tvl
