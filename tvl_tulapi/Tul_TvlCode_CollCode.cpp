#include "tvl_tulapi/Tul_TvlCode_CollCode.h"

namespace tvl {
namespace {

// Tulu sort keys lie 0x200 below Grantha's, from U+E920 on.
constexpr int kTuluKeyPage = 0xE920;

}  // namespace

Tul_TvlCode_CollCode::Tul_TvlCode_CollCode() { AddKeyRows(SortOrderRows(), kTuluKeyPage); }

}  // namespace tvl
