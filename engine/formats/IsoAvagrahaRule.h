#pragma once
// ISO 15919 writes the avagraha as the apostrophe (’ in UTF-16, the byte 39
// in the font encoding), the character of the closing quote. The avagraha
// stands for an elided a at the start of a word (tē’pi, sō’ham), so it is
// always followed by a letter: an apostrophe directly before a letter reads
// as the avagraha, one anywhere else (a closing quote) stays the quote.
#include "engine/lookup/ConvTable.h"
#include "engine/lookup/TextRun.h"
#include "engine/TvlCode.h"

namespace tvl {

inline constexpr TvlUnit TVL_APOSTROPHE = 39;
inline constexpr TvlUnit TVL_AVAGRAHA = 202;

// Whether a token read is the quote, which the rule may make the avagraha.
inline bool MayBeAvagraha(const TvlUnit* token, TokenStep step) {
  return step.length == 1 && token[0] == TVL_APOSTROPHE;
}

// Applies the rule to the token just read at text into token. readToken
// reads the token after it, which must begin before end: nothing past the
// reader's text is looked at.
template <class Unit, class ReadToken>
TokenStep WithAvagraha(TokenStep step, const Unit* text, const Unit* end, TvlUnit* token,
                       ReadToken readToken) {
  if (!MayBeAvagraha(token, step)) return step;
  const Unit* next = text + step.consumed;
  if (next >= end) return step;
  // Room for any token: a table string copied in fixed blocks, or a run
  // of control units.
  TvlUnit ahead[kConvStringMax + kShortTokenCopy + 1];
  const TokenStep following = readToken(next, ahead);
  if (following.length > 0 && IsTvlLetter(ahead[0])) token[0] = TVL_AVAGRAHA;
  return step;
}

}  // namespace tvl
