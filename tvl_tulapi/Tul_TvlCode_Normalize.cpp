#include "tvl_tulapi/Tul_TvlCode_Normalize.h"

namespace tvl {
namespace {

// Units Tulu does not distinguish, folded into its own; an empty value
// deletes the unit. Tulu writes nnna as na.
constexpr CodeFoldRow kTuluFolds[] = {
    // from        to
    {{102},       {100}},  // vowel variant to a
    {{103},       {101}},  // vowel variant to aa
    {{112},       {114}},  // short e to e
    {{116},       {118}},  // short o to o
    {{113},       {114}},  // e to long e
    {{117},       {118}},  // o to long o
    {{150},       {149}},  // nnna to na
    {{165, 190},  {165}},  // va with nukta to va
    {{190},       {}},     // nukta dropped
    {{191},       {91}},   // further nasal to anusvara
    {{192},       {}},     // further nasal dropped
};

}  // namespace

void Tul_TvlCode_Normalize(TvlCode_Normalize& table) { AddCodeFoldRows(table, kTuluFolds); }

}  // namespace tvl
