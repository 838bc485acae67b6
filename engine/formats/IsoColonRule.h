#pragma once
// The separator of ISO 15919: a colon between two letters that would
// otherwise read back as one (k:h is k and h, kh is one letter; a:i, a:u).
#include "engine/lookup/TextRun.h"
#include "engine/TvlCode.h"

namespace tvl {

inline constexpr TvlUnit TVL_VOWEL_I = 104;
inline constexpr TvlUnit TVL_VOWEL_U = 106;

// After the token of a key at code: the letter that the unit following the
// key is written as behind a colon, or 0 when no colon is needed.
inline char ColonSeparatedLetter(const TvlUnit* code, int keyLength, bool firstIsAspirable) {
  const TvlUnit next = code[keyLength];
  if (next == kHa && firstIsAspirable) return 'h';
  if (code[0] != kA) return 0;
  if (next == TVL_VOWEL_I) return 'i';
  if (next == TVL_VOWEL_U) return 'u';
  return 0;
}

// Applies the rule to a written token: the following unit is consumed with
// it and written as colon and letter. The token needs room for two more
// units. Only a key's token can need it: 100 and the aspirable units all
// have keys.
template <class Unit>
TokenStep WithColonSeparator(TokenStep step, const TvlUnit* code, Unit* token,
                             bool firstIsAspirable) {
  if (step.consumed == 0 || code[0] < TVL_FIRST_PRINTABLE) return step;
  const char letter = ColonSeparatedLetter(code, step.consumed, firstIsAspirable);
  if (!letter) return step;
  token[step.length] = static_cast<Unit>(':');
  token[step.length + 1] = static_cast<Unit>(letter);
  token[step.length + 2] = 0;
  return {step.consumed + 1, step.length + 2};
}

}  // namespace tvl
