#pragma once
// Splitting 8-bit text into tokens at delimiter characters.

namespace tvl {

// Longest token SplitNextToken copies; the token buffer needs one more byte.
inline constexpr int kTokenMax = 510;

// Copies the next token of the NUL-terminated text at *cursor into token (at
// least kTokenMax + 1 bytes): the characters up to the first one found in
// delimiters. With quotes nonzero a delimiter between a double quote or an
// apostrophe and the next one of either kind belongs to the token; quote
// characters stay in it. Returns 1 when a delimiter ended the token (it is
// stored in *delimiter and the cursor stands behind it), 0 when the text or
// the kTokenMax cap did (the cursor stands on what is left, *delimiter is 0).
int SplitNextToken(const char** cursor, char* token, char* delimiter, const char* delimiters,
                   int quotes);

}  // namespace tvl
