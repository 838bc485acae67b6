#pragma once
// Unicode rows every script's table starts from: the joiners, ASCII
// punctuation with the typographic quotes, the dandas and the common signs.
// The scripts add their own signs, digits and letters around them.
#include <span>

#include "engine/tables/RowTypes.h"

namespace tvl {

extern const std::span<const UnicodeRow> kJoinerAndPunctuationRows;
extern const std::span<const UnicodeRow> kDandaRows;
// OM, avagraha, rupee, aytham and the Vedic signs; a script replaces the
// Devanagari ones, OM and avagraha, with its own.
extern const std::span<const UnicodeRow> kCommonSignRows;
extern const std::span<const UnicodeRow> kDevanagariSignRows;

}  // namespace tvl
