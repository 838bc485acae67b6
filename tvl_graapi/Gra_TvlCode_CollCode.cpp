#include "tvl_graapi/Gra_TvlCode_CollCode.h"

namespace tvl {
namespace {

// Grantha sort keys lie from U+EB20 on.
constexpr int kGranthaKeyPage = 0xEB20;

}  // namespace

Gra_TvlCode_CollCode::Gra_TvlCode_CollCode() { AddKeyRows(SortOrderRows(), kGranthaKeyPage); }

}  // namespace tvl
