#pragma once
// Small helpers that every reader and writer shares: measuring a text
// against a requested length, and the token loop that fills an output.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "engine/TvlCode.h"

namespace tvl {

// Two units as one 16-bit index, the first in the low byte, so that on a
// little-endian machine the index is the two units loaded as one word.
constexpr unsigned PairIndexOf(unsigned first, unsigned second) { return second << 8 | first; }
inline unsigned PairIndexAt(const TvlUnit* text) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint16_t pair;
    std::memcpy(&pair, text, sizeof pair);
    return pair;
  } else {
    return PairIndexOf(text[0], text[1]);
  }
}

template <class Unit>
int TextLength(const Unit* text) {
  return static_cast<int>(std::basic_string_view<Unit>(text).size());
}

// The units to read: the whole text for -1 or any length not smaller than
// the text's own; nothing for another negative length.
template <class Unit>
int ClampLength(const Unit* text, int length) {
  if (length == -1) return TextLength(text);
  if (length < 0) return 0;
  // Never looks further than length: a run cut from a long text is
  // measured within the run.
  int n = 0;
  while (n < length && text[n]) ++n;
  return n;
}

// The same for 8-bit text, measured by the C library.
inline int ClampByteLength(const TvlUnit* text, int length) {
  if (length == -1) return static_cast<int>(std::strlen(reinterpret_cast<const char*>(text)));
  if (length < 0) return 0;
  const void* nul = std::memchr(text, 0, static_cast<std::size_t>(length));
  return nul ? static_cast<int>(static_cast<const TvlUnit*>(nul) - text) : length;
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

// What reading one token did: the input units it consumed (at least 1)
// and the units it wrote, terminator not counted.
struct TokenStep {
  int consumed;
  int length;
};

// The token where no table matched: a printable unit is skipped with
// nothing written, a run of control units passes through unchanged.
template <class InUnit, class OutUnit>
TokenStep SkipOrPassControls(const InUnit* text, OutUnit* token) {
  token[0] = 0;
  if (text[0] >= TVL_FIRST_PRINTABLE) return {1, 0};
  const int run = CopyControlRun(text, token);
  return {run, run};
}

// Copies a table string (one of a record's fixed arrays) and a terminator
// into a token. Strings of up to kShortTokenCopy units go as one fixed-size
// block, so a token buffer needs room for kShortTokenCopy + 1 units at the
// place it copies to; every token buffer has it.
inline constexpr int kShortTokenCopy = 8;

template <class Unit, std::size_t M>
int AppendToToken(Unit* token, const Unit (&text)[M], int length) {
  static_assert(M >= kShortTokenCopy);
  if (length <= kShortTokenCopy) {
    std::memcpy(token, text, kShortTokenCopy * sizeof(Unit));
  } else {
    for (int i = 0; i < length; ++i) token[i] = text[i];
  }
  token[length] = 0;
  return length;
}

// The loop shared by every token converter, for a caller that goes on
// from where it stopped: reads tokens from the n units of text (none of
// them NUL), from consumed on, writing them at out + written, until all
// are consumed, endsRun(units consumed) says the run ends after the token
// just read, or the next token would not fit out with its terminator.
// readToken(position, token) returns a TokenStep and leaves a
// NUL-terminated token of fewer than N units. out stays NUL-terminated at
// written; consumed and written advance past every token kept. Returns
// false when a token did not fit.
template <class InUnit, class OutUnit, std::size_t N, class ReadToken, class EndsRun>
bool ContinueTokenRun(const InUnit* text, int n, int& consumed, OutUnit* out, int outSize,
                      int& written, OutUnit (&token)[N], ReadToken readToken, EndsRun endsRun) {
  int at = consumed;
  int length = written;
  bool fits = true;
  while (at < n) {
    // While any token fits, it is built in place; near the end of the
    // output it is built aside and kept only if it fits whole.
    const bool roomForAny = outSize - length > static_cast<int>(N);
    OutUnit* target = roomForAny ? out + length : token;
    const TokenStep step = readToken(text + at, target);
    if (!roomForAny) {
      if (length + step.length + 1 > outSize) {
        out[length] = 0;
        fits = false;
        break;
      }
      for (int i = 0; i <= step.length; ++i) out[length + i] = token[i];
    }
    length += step.length;
    at += step.consumed < 1 ? 1 : step.consumed;
    if (endsRun(at)) break;
  }
  consumed = at;
  written = length;
  return fits;
}

// The loop over the whole of the n units, into an output begun afresh.
// Returns the units consumed; written receives the units written.
template <class InUnit, class OutUnit, std::size_t N, class ReadToken>
int ConvertTokenRun(const InUnit* text, int n, OutUnit* out, int outSize, OutUnit (&token)[N],
                    ReadToken readToken, int& written) {
  written = 0;
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!text) return 0;
  int consumed = 0;
  ContinueTokenRun(text, n, consumed, out, outSize, written, token, readToken,
                   [](int) { return false; });
  return consumed;
}

// The same over a text of length units (-1: up to its NUL).
template <class InUnit, class OutUnit, std::size_t N, class ReadToken>
int ConvertTokens(const InUnit* text, int length, OutUnit* out, int outSize, OutUnit (&token)[N],
                  ReadToken readToken) {
  int written = 0;
  const int n = text && out && outSize >= 1 ? ClampLength(text, length) : 0;
  return ConvertTokenRun(text, n, out, outSize, token, readToken, written);
}

}  // namespace tvl
