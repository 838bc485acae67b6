#pragma once
// Small helpers that every reader and writer shares: measuring a text
// against a requested length, and the token loop that fills an output.
#include <cstddef>
#include <string_view>

#include "engine/TvlCode.h"

namespace tvl {

template <class Unit>
int TextLength(const Unit* text) {
  return static_cast<int>(std::basic_string_view<Unit>(text).size());
}

// The units to read: the whole text for -1 or any length not smaller than
// the text's own; nothing for another negative length.
template <class Unit>
int ClampLength(const Unit* text, int length) {
  const int n = TextLength(text);
  if (length == -1 || length >= n) return n;
  return length < 0 ? 0 : length;
}

// Copies a run of control units (1 to 31) from text into token, at most
// TVL_MAX_CONTROL_RUN of them; returns how many were copied.
template <class InUnit, class OutUnit>
int CopyControlRun(const InUnit* text, OutUnit* token) {
  int i = 0;
  while (i < TVL_MAX_CONTROL_RUN && text[i] != 0 && text[i] < TVL_FIRST_PRINTABLE) {
    token[i] = static_cast<OutUnit>(text[i]);
    ++i;
  }
  token[i] = 0;
  return i;
}

// The loop shared by every token converter: reads tokens from text until
// length units are consumed or the next token would not fit out with its
// terminator. readToken(position, token) returns the units consumed (at
// least 1) and leaves a NUL-terminated token of fewer than N units. Returns
// the units consumed.
template <class InUnit, class OutUnit, std::size_t N, class ReadToken>
int ConvertTokens(const InUnit* text, int length, OutUnit* out, int outSize,
                  OutUnit (&token)[N], ReadToken readToken) {
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!text) return 0;
  const int n = ClampLength(text, length);
  int consumed = 0;
  int written = 0;
  while (consumed < n) {
    // While any token fits, it is built in place; near the end of the
    // output it is built aside and kept only if it fits whole.
    const bool roomForAny = outSize - written > static_cast<int>(N);
    OutUnit* target = roomForAny ? out + written : token;
    const int step = readToken(text + consumed, target);
    int tokenLen = 0;
    while (target[tokenLen]) ++tokenLen;
    if (!roomForAny) {
      if (written + tokenLen + 1 > outSize) {
        out[written] = 0;
        break;
      }
      for (int i = 0; i <= tokenLen; ++i) out[written + i] = token[i];
    }
    written += tokenLen;
    consumed += step < 1 ? 1 : step;
  }
  return consumed;
}

}  // namespace tvl
