#pragma once
// The normalisation pass: folds units the script does not distinguish into
// the script's own, by one table the script fills. It also reads "TVLCODE".
#include "engine/lookup/ConvTable.h"
#include "engine/shell/TextConverter.h"

namespace tvl {

class TvlCode_Normalize : public Byte2ByteTable {};

// One row of a code-to-code table: up to three units each side, 0-padded.
struct CodeFoldRow {
  TvlUnit from[4];
  TvlUnit to[4];
};

// Adds rows in order, both directions, longest key first.
template <std::size_t N>
void AddCodeFoldRows(Byte2ByteTable& table, const CodeFoldRow (&rows)[N]) {
  for (const CodeFoldRow& row : rows) AddConv(table, row.from, row.to, CONV_BOTH, INSERT_BY_LENGTH);
}

// Adds the folds every script makes: vowel variants to the script's own
// vowels, the nukta and the further nasal signs. A script adds its own
// after them; no key repeats, so the order decides no lookup.
void AddSharedFolds(TvlCode_Normalize& table);

// Normalises text (length -1, or not smaller than its own length, means all
// of it) into out (outSize bytes, at least 1, NUL included); stops before
// the first piece that does not fit. Returns the units consumed; *written
// (optional) receives the length of out.
int Normalize(const TvlCode_Normalize& table, const TvlUnit* text, int length, TvlUnit* out,
              int outSize, int* written = nullptr);

// Whether n units of text hold no unit a key begins with, so that
// normalising them would copy them as they are.
bool PassesUnchanged(const TvlCode_Normalize& table, const TvlUnit* text, int n);

// The same over exactly n units of text, none of them NUL; written receives
// the length of out.
int NormalizeRun(const TvlCode_Normalize& table, const TvlUnit* text, int n, TvlUnit* out,
                 int outSize, int& written);

// "TVLCODE" as a format: read through the normalisation pass, written as a
// plain copy.
class TvlCode_TvlCode : public TextConverter {
 public:
  explicit TvlCode_TvlCode(const TvlCode_Normalize& table) : m_table(table) {}
  int Read(const void* text, int length, TvlUnit* out, int outSize) override;
  int Write(const TvlUnit* code, int length, void* out, int outSize) override;
  int ReadExact(const void* text, int length, TvlUnit* out, int outSize, int& written) override;
  int WriteExact(const TvlUnit* code, int length, void* out, int outSize, int& written) override;

 private:
  const TvlCode_Normalize& m_table;
};

}  // namespace tvl
