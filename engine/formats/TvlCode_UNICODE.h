#pragma once
// The script's Unicode text in UTF-16. The engine holds the four tables and
// the syllable rules; a script subclass fills the tables and answers
// questions about its code points.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "common/ScriptClass.h"
#include "engine/lookup/ConvTable.h"
#include "engine/lookup/PairWrites.h"
#include "engine/shell/TextConverter.h"
#include "engine/lookup/TextRun.h"
#include "engine/lookup/TokenCascade.h"
#include "engine/lookup/UnicodeLookup.h"
#include "engine/tables/RowTypes.h"

namespace tvl {

class TvlCode_UNICODE : public TextConverter {
 public:
  int Read(const void* text, int length, TvlUnit* out, int outSize) override {
    return ToTvlCode(static_cast<const char16_t*>(text), length, out, outSize);
  }
  int Write(const TvlUnit* code, int length, void* out, int outSize) override {
    return FromTvlCode(code, length, static_cast<char16_t*>(out), outSize);
  }
  int ReadExact(const void* text, int length, TvlUnit* out, int outSize, int& written) override {
    return ReadRun(static_cast<const char16_t*>(text), length, out, outSize, written);
  }
  int WriteExact(const TvlUnit* code, int length, void* out, int outSize, int& written) override {
    return WriteRun(code, length, static_cast<char16_t*>(out), outSize, written);
  }

  virtual ~TvlCode_UNICODE() = default;
  TvlCode_UNICODE(const TvlCode_UNICODE&) = delete;
  TvlCode_UNICODE& operator=(const TvlCode_UNICODE&) = delete;

  // TvlCode to UTF-16; outSize in UTF-16 units; returns TvlCode units consumed.
  int FromTvlCode(const TvlUnit* code, int length, char16_t* out, int outSize);
  // UTF-16 to TvlCode; outSize in bytes; returns UTF-16 units consumed.
  int ToTvlCode(const char16_t* text, int length, TvlUnit* out, int outSize);
  // The same over exactly n units, none of them NUL; written receives the
  // units put out.
  int WriteRun(const TvlUnit* code, int n, char16_t* out, int outSize, int& written);
  int ReadRun(const char16_t* text, int n, TvlUnit* out, int outSize, int& written);

 protected:
  TvlCode_UNICODE() = default;

  // Adds one pair to the table of the kind, logging a first unit of the
  // wrong class; a null text is stored as the empty text.
  void AddKindConv(int kind, const TvlUnit* tvlCode, const char16_t* text, int direction);
  // The table's text of the longest key that begins tvlCode, into out;
  // returns the units matched, 0 (out empty) for none or an unknown kind.
  int FindKindConv(int kind, const TvlUnit* tvlCode, char16_t* out) const;
  // The TvlCode of the longest text that begins text, into out; returns the
  // UTF-16 units matched, 0 (out empty) for none; an unknown kind is logged.
  int FindKindConvRev(int kind, const char16_t* text, TvlUnit* out) const;

  // Row helpers for the script tables; every pair goes both ways.
  void AddKindRows(int kind, std::span<const UnicodeRow> rows);
  // Sequences read as one sign: canonically equivalent spellings of a
  // precomposed sign, read as its TvlCode but never written.
  void AddKindReadOnlyRows(int kind, std::span<const UnicodeRow> rows);
  static void AddRows(Byte2WordTable& table, std::span<const UnicodeRow> rows,
                      int direction = CONV_BOTH);
  static void RemoveRows(Byte2WordTable& table, std::span<const UnicodeRow> rows);

  // One token each; not virtual, since the syllable rules are the same for
  // every script and they run once per character. The kept answers first,
  // after PrepareLookups; the tables where they cannot decide.
  TokenStep WriteToken(const TvlUnit* code, char16_t* out) const;
  TokenStep ReadToken(const char16_t* text, TvlUnit* out) const;
  // The same through the tables and the script's class tests alone.
  TokenStep WriteTokenByTables(const TvlUnit* code, char16_t* out) const;
  TokenStep ReadTokenByTables(const char16_t* text, TvlUnit* out) const {
    return SearchReadToken(text, out, Answers::kTablesOnly);
  }
  // Derives the kept answers from the tables, again whenever a table has
  // changed since; called before each run of tokens.
  void PrepareLookups();
  // How many parts a long run is written in, their token loops
  // interleaved (1: one token loop; the tests set it to compare).
  static constexpr int kMaxWriteParts = 4;
  void SetWriteParts(int parts) { m_writeParts = std::clamp(parts, 1, kMaxWriteParts); }

  // The class tests answer from the code point at position alone. The
  // virama and the consonants are what the script's virama and consonant
  // table say.
  virtual char32_t GetVirama() const = 0;
  bool IsVirama(const char16_t* position) const {
    const char32_t codePoint = CodePointAt(position);
    return codePoint == GetVirama() || std::ranges::count(m_readOnlyViramas, codePoint) != 0;
  }
  // Code points read as the virama after a consonant but never written:
  // a script's other viramas. Set by the script's constructor.
  void SetReadOnlyViramas(std::span<const char32_t> codePoints) { m_readOnlyViramas = codePoints; }
  bool IsConsonant(const char16_t* position) const {
    return m_consonantTable.m_reverse.Find(position) != nullptr;
  }
  // The script's ranges of vowels and of signs, its unassigned code points
  // included, which no table holds: a consonant before a code point of the
  // sign range that has no sign is left without a vowel.
  virtual bool IsIndependentVowel(const char16_t* position) const = 0;
  virtual bool IsVowelSign(const char16_t* position) const = 0;

  Byte2WordTable m_vowelTable;      // TVL_TABLE_VOWEL
  Byte2WordTable m_vowelSignTable;  // TVL_TABLE_VOWEL_SIGN
  Byte2WordTable m_consonantTable;  // TVL_TABLE_CONSONANT
  Byte2WordTable m_otherTable;      // TVL_TABLE_OTHER

  // The tables in the order a token tries them: consonant, vowel, other.
  const Byte2WordTable* const m_tablesInOrder[3] = {&m_consonantTable, &m_vowelTable, &m_otherTable};
  static constexpr int kConsonantOrder = 0;
  static constexpr int kOtherOrder = 2;
  // A unit that is no letter is written from the other table alone.
  static unsigned TablesToWrite(TvlUnit unit) {
    return IsTvlLetter(unit) ? AllTables(3) : 1u << kOtherOrder;
  }

 private:
  // The table of a kind, const or not as the object; null for another kind.
  template <class Self>
  static auto TableOfKind(Self& self, int kind) -> decltype(&self.m_otherTable);
  // Whether a step may use the kept answers.
  enum class Answers { kKept, kTablesOnly };

  // A consonant found at the start of the token, with its vowel.
  TokenStep WriteConsonant(const s_Byte2WordConv& consonant, const TvlUnit* code,
                           char16_t* out) const;
  TokenStep ReadConsonant(const s_Byte2WordConv& consonant, const char16_t* text, TvlUnit* out,
                          Answers answers) const;
  TokenStep SearchReadToken(const char16_t* text, TvlUnit* out, Answers answers) const;
  // The run's syllables a code point at a time, from consumed and written
  // on, while every token fits; leaves the rest to the token loop.
  void ReadSyllables(const char16_t* text, int n, TvlUnit* out, int outSize, int& consumed,
                     int& written) const;
  TokenStep ReadTokenIn(UnicodeReadEntries::View entries, const char16_t* text, TvlUnit* out) const;
  TokenStep ReadKeptConsonant(UnicodeReadEntries::View entries, const UnicodeReadEntry& consonant,
                              const char16_t* text, TvlUnit* out) const;
  // The script's nukta after a consonant, or null when text does not begin
  // with it.
  const s_Byte2WordConv* NuktaAt(const char16_t* text, Answers answers) const;
  // The UnicodeReadEntry classes of the code point at position.
  std::uint8_t ClassesAt(const char16_t* position, Answers answers) const;
  std::uint8_t ClassesByScript(const char16_t* position) const;
  // The vowel sign that begins text, as the sign table finds it.
  const s_Byte2WordConv* SignAt(const char16_t* text, Answers answers) const;

  void PrepareWriteEntries();
  void PrepareReadEntries();
  // The kept answer for a token, or consumed 0 where the tables must answer.
  TokenStep WriteKeptToken(const TvlUnit* code, char16_t* out) const;
  // Tokens from consumed and written on while units remain before the
  // unit at to and any token fits; the rest is left.
  void WritePairs(const TvlUnit* code, int to, char16_t* out, int outSize, int& consumed,
                  int& written) const;
  // A token and how many units from out it wrote, its terminator and what
  // lies past it included; kUnknownWrites where the tables wrote it.
  struct TokenWrites {
    TokenStep step;
    int writes;
  };
  static constexpr int kUnknownWrites = -1;
  TokenWrites WriteTokenTelling(const TvlUnit* code, char16_t* out) const;

  // A long run, cut right after blanks (no token takes a blank with the
  // unit before or after it) into parts whose token loops run interleaved,
  // each one's chain of loads (the units, the pair, its step, the next
  // units) overlapping the others'. The first part is written in place;
  // the others aside, then copied after it with exactly the units their
  // tokens wrote, so that the output is the single loop's to the unit,
  // what lies past the terminator included.
  struct WritePart {
    const TvlUnit* at;
    const TvlUnit* stop;   // right after a blank
    char16_t* begin;
    char16_t* end;
    char16_t* limit;       // tokens begin before it, any of them fits
    char16_t* reach;       // past the furthest unit a token aside wrote; null: no copy can tell
  };
  void WriteParts(const TvlUnit* code, int n, char16_t* out, int outSize, int& consumed, int& written);
  bool WriteWindowInParts(const TvlUnit* code, int end, char16_t* out, int outSize, int& consumed,
                          int& written);
  template <int K>
  void InterleaveParts(WritePart* parts) const;
  [[gnu::noinline]] TokenStep WriteTokenAside(const TvlUnit* code, char16_t* out, char16_t** reach) const;
  bool FinishPartAside(WritePart& part) const;
  void KeepBlankCuts();
  int m_writeParts = kMaxWriteParts;
  bool m_blankCuts = false;  // the tables' tokens never take a blank with another unit
  int m_blankLength = 0;
  AsideBuffer<char16_t> m_partsAside;
  void FillReadEntry(std::uint32_t codePoint, UnicodeReadEntry& entry) const;
  std::uint32_t SignWithLongerSigns() const;
  UnicodeReadEntry::AfterConsonant AfterConsonant(std::uint32_t codePoint,
                                                  UnicodeReadEntry& entry) const;

  // The tables' build counts the kept answers were derived at.
  std::array<std::uint64_t, 4> TableBuilds() const;
  static constexpr std::uint64_t kNeverDerived = UINT64_MAX;
  std::array<std::uint64_t, 4> m_lookupsBuilds{kNeverDerived, kNeverDerived, kNeverDerived,
                                                kNeverDerived};
  std::mutex m_lookupsMutex;
  std::array<UnicodeWriteEntry, 256> m_writeEntries{};
  // The token that a pair of units begins, where those two units decide it
  // and it fits: a syllable costs one look and one copy, with no branch
  // on what kind of unit follows. Kept by PairIndex: the text, 0-padded, as
  // one block of four units, and apart from it the units the token
  // consumes (0: ask WriteToken) and writes, so that the step from token
  // to token waits on one small table that stays in the nearest cache.
  struct PairStep {
    std::uint8_t consumed;
    std::uint8_t length;
  };
  static constexpr int kPairTextUnits = 4;
  std::vector<std::uint64_t> m_pairTexts;
  std::vector<PairStep> m_pairSteps;
  template <int K>
  static int TakeTurns(WritePart* parts, const std::uint64_t* texts, const PairStep* steps,
                       std::ptrdiff_t& turns);
  // The pair at code: the unit after and the unit as one 16-bit number,
  // the two units read as one.
  static unsigned PairIndex(const TvlUnit* code) { return PairIndexAt(code); }
  void KeepPairs();
  // A token of a unit that is no letter and begins a longer key, where the
  // two units decide it (the danda before anything but a second danda):
  // kept with exactly the units its path through the tables writes, the
  // block it copies and its terminator included, by a row per such unit.
  struct TablePair {
    static constexpr int kUnits = kShortTokenCopy + 2;
    char16_t units[kUnits];
    std::uint8_t consumed;  // 0: not kept
    std::uint8_t length;
    std::uint8_t writes;  // the units of `units` the path writes
  };
  std::array<std::uint8_t, 256> m_tablePairRowOf{};  // 0: none, else row + 1
  std::vector<std::array<TablePair, 256>> m_tablePairRows;
  void KeepTablePairs();
  // The pair's text copied whole and terminated; returns its length.
  int CopyPair(unsigned pair, char16_t* out) const {
    std::memcpy(out, &m_pairTexts[pair], sizeof(std::uint64_t));
    out[m_pairSteps[pair].length] = 0;
    return m_pairSteps[pair].length;
  }
  UnicodeReadEntries m_readEntries;
  const s_Byte2WordConv* m_nukta = nullptr;
  char16_t m_viramaText[kShortTokenCopy] = {};
  int m_viramaLength = 0;
  std::span<const char32_t> m_readOnlyViramas;
};

}  // namespace tvl
