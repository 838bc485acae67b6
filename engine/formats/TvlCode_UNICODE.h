#pragma once
// The script's Unicode text in UTF-16. The engine holds the four tables and
// the syllable rules; a script subclass fills the tables and answers
// questions about its code points.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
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
#include "engine/runs/PartsRunner.h"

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
  // How a long run is written, for the tests, which set it.
  PartsRunner<char16_t>& Runs() { return m_runs; }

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

  void PrepareReadEntries();
  // The writer's kernel for PartsRunner: the kept pairs' tokens, and
  // WriteToken for the others.
  struct WriteKernel {
    using In = TvlUnit;
    using Out = char16_t;
    static constexpr int kMostParts = 4;
    static constexpr int kMostConsumed = 2;
    static constexpr int kMostWritten = 4;  // kPairTextUnits, a pair's text copied whole
    static int TokenRoom();
    bool CutsAfterBlanks() const { return writer.m_blankCuts; }
    template <int K>
    int Advance(RunPart<TvlUnit, char16_t>* const* parts, std::ptrdiff_t& turns) const;
    TokenStep Token(const TvlUnit* code, char16_t* out) const { return writer.WriteToken(code, out); }
    static bool Clean() { return true; }
    static void Restart() {}
    const TvlCode_UNICODE& writer;
  };
  // A long run may be cut right after blanks when the tables' tokens never
  // take a blank with another unit.
  void KeepBlankCuts();
  bool m_blankCuts = false;
  PartsRunner<char16_t> m_runs;
  void FillReadEntry(std::uint32_t codePoint, UnicodeReadEntry& entry) const;
  std::uint32_t SignWithLongerSigns() const;
  UnicodeReadEntry::AfterConsonant AfterConsonant(std::uint32_t codePoint,
                                                  UnicodeReadEntry& entry) const;
  bool AfterVirama(std::uint32_t codePoint, TvlUnit* units, int& count) const;
  void FindProbes();
  TokenStep ProbeAfterConsonant(std::initializer_list<std::uint32_t> after, TvlUnit* added) const;
  // The probe the kept answers after a consonant are asked with.
  const s_Byte2WordConv* m_probeConsonant = nullptr;
  std::uint32_t m_probeVowel = 0;

  // The tables' build counts the kept answers were derived at.
  std::array<std::uint64_t, 4> TableBuilds() const;
  static constexpr std::uint64_t kNeverDerived = UINT64_MAX;
  std::array<std::uint64_t, 4> m_lookupsBuilds{kNeverDerived, kNeverDerived, kNeverDerived,
                                                kNeverDerived};
  std::mutex m_lookupsMutex;
  // The token that a pair of units begins, where those two units decide it
  // and it fits: a syllable costs one look and one copy, with no branch
  // on what kind of unit follows. Kept by PairIndex: the text, 0-padded, as
  // one block of four units, and apart from it the units the token
  // consumes (0: ask the tables) and writes, so that the step from token
  // to token waits on one small table that stays in the nearest cache.
  struct PairStep {
    std::uint8_t consumed;
    std::uint8_t length;
  };
  static constexpr int kPairTextUnits = 4;
  std::vector<std::uint64_t> m_pairTexts;
  std::vector<PairStep> m_pairSteps;
  // The pair at code: the unit after and the unit as one 16-bit number,
  // the two units read as one.
  static unsigned PairIndex(const TvlUnit* code) { return PairIndexAt(code); }
  void KeepPairs();
  // The pair's text copied whole and terminated; returns its length.
  int CopyPair(unsigned pair, char16_t* out) const {
    std::memcpy(out, &m_pairTexts[pair], sizeof(std::uint64_t));
    out[m_pairSteps[pair].length] = 0;
    return m_pairSteps[pair].length;
  }
  UnicodeReadEntries m_readEntries;
  const s_Byte2WordConv* m_nukta = nullptr;
  std::span<const char32_t> m_readOnlyViramas;
};

}  // namespace tvl
