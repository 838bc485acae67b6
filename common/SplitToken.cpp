/*
 * Implements the quote-aware tokenizer: characters are copied one by one until a delimiter outside
 * quotes, the end of the text or the length cap stops it.
 */
#include "common/SplitToken.h"

#include <cstring>

#include "common/ErrorDump.h"

namespace tvl {

int SplitNextToken(const char** cursor, char* token, char* delimiter, const char* delimiters,
                   int quotes) {
  token[0] = '\0';
  *delimiter = '\0';
  const bool noText = *cursor == nullptr;
  if (noText) AssertFailed("common", 167, 0);
  if (delimiters == nullptr) AssertFailed("common", 168, 0);
  if (noText || delimiters == nullptr) return 0;

  const char* text = *cursor;
  bool inQuotes = false;
  int i = 0;
  for (; text[i] != '\0' && i < kTokenMax; ++i) {
    const char c = text[i];
    if (std::strchr(delimiters, c) != nullptr && !(quotes && inQuotes)) {
      *delimiter = c;
      token[i] = '\0';
      *cursor = text + i + 1;
      return 1;
    }
    // Both kinds share one flag, so either closes a stretch the other opened.
    if (c == '"' || c == '\'') inQuotes = !inQuotes;
    token[i] = c;
  }
  // When the cap stops the loop, i is kTokenMax, so the terminator lands in the buffer's last byte
  // and the cursor stays on the uncopied rest.
  token[i] = '\0';
  *cursor = text + i;
  return 0;
}

}  // namespace tvl
