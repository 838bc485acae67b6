#pragma once
// The folds of the normalisation every script makes: vowel variants to the
// script's own vowels, the nukta and the further nasal signs. A script adds
// its own after them; no key repeats, so the order decides no lookup.
#include <span>

#include "engine/tables/RowTypes.h"

namespace tvl {

extern const std::span<const CodeFoldRow> kSharedFoldRows;

}  // namespace tvl
