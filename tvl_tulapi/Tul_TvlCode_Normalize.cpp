#include "tvl_tulapi/Tul_TvlCode_Normalize.h"

namespace tvl {
namespace {

// Tulu has no letter nnna: it is written as na.
constexpr CodeFoldRow kTuluFolds[] = {
    // from        to
    {{150},       {149}},  // nnna to na
};

}  // namespace

void Tul_TvlCode_Normalize(TvlCode_Normalize& table) {
  AddSharedFolds(table);
  AddCodeFoldRows(table, kTuluFolds);
}

}  // namespace tvl
