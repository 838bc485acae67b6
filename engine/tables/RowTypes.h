#pragma once
// The kinds of row the tables are written in: a TvlCode string, 0-padded,
// beside the text, keys or units it stands for. The tables are lists of
// these rows; the converters turn them into lookup tables when they load.
#include "engine/TvlCode.h"

namespace tvl {

// A TvlCode string of up to two units and one code point.
struct AsciiRow {
  TvlUnit code[3];
  char32_t text;
};

// A key sequence typed on a keyboard layout and up to three units.
struct KeyRow {
  const char* key;
  TvlUnit units[4];
};

// One pair of a Unicode table: up to three units and up to three code
// points. No code points give the empty text.
struct UnicodeRow {
  TvlUnit code[4];
  char32_t text[4];
};

// One row of a code-to-code table: up to three units each side.
struct CodeFoldRow {
  TvlUnit from[4];
  TvlUnit to[4];
};

// One unit and its sort key.
struct CollKeyRow {
  TvlUnit unit;
  char16_t key;
};

}  // namespace tvl
