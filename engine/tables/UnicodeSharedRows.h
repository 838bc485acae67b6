#pragma once
// Unicode rows every script's table starts from: the joiners, ASCII
// punctuation with the typographic quotes, and the dandas. The scripts add
// their own signs, digits and letters around them.
#include <span>

#include "engine/formats/TvlCode_UNICODE.h"

namespace tvl {

extern const std::span<const UnicodeRow> kJoinerAndPunctuationRows;
extern const std::span<const UnicodeRow> kDandaRows;

}  // namespace tvl
