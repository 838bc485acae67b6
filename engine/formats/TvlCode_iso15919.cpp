/*
 * Converts between TvlCode and ISO 15919 for each encoding type, with each converter instance
 * built once by InitTable. InitTable fills the table, builds the lead indexes for writing and
 * reading, and derives the kept answers: pair writes (where the encoding keeps them) and
 * single-unit writes. WriteRun tries those kept answers before the lead index and the colon rule.
 * For reading, UTF-16 text is first turned into one class byte per unit in m_classes, so that
 * byte-keyed tables and pair reads serve both encodings. ReadRun then reads in parts with the pair
 * reads and finishes token by token under the avagraha rule.
 */
#include "engine/formats/TvlCode_iso15919.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/ErrorDump.h"
#include "engine/formats/IsoAvagrahaRule.h"
#include "engine/formats/IsoColonRule.h"
#include "engine/formats/TvlCode_iso15919_ANSI.h"
#include "platform/wide_case.h"

namespace tvl {

template <class Encoding>
void Iso15919Converter<Encoding>::InitTable() {
  m_table.ClearConv();
  Encoding::FillRows(m_table);
  m_writeLeads.Build(m_table.m_forward);
  m_readLeads.Build(m_table.m_reverse);
  IndexByteReads();
  // A printable unit's token is kept where the index answers from the first
  // unit and the colon rule looks at the second only; pairs that begin a
  // longer key, and control units' runs, are asked for each time.
  const auto decidedByPair = [this](const TvlUnit* code, auto* token) {
    // A step of {0, 0} marks the pair as not kept, so a unit that may begin a longer key is always
    // looked up again.
    return m_writeLeads.NeedsSearch(code) ? TokenStep{0, 0} : WriteIndexedToken(code, token);
  };
  // Only encodings that keep pair writes fill m_pairWrites; WriteToken reads it under the same
  // constant, so an empty vector is never indexed.
  if constexpr (Encoding::kKeepsPairWrites) m_pairWrites = KeepPairWrites<5, kTokenSize>(decidedByPair);
  m_unitWrites.template Build<kTokenSize>(decidedByPair);
}

template <class Encoding>
inline TokenStep Iso15919Converter<Encoding>::WriteToken(const TvlUnit* code, Unit* token) const {
  if constexpr (Encoding::kKeepsPairWrites) {
    // Nothing is read past the NUL.
    const PairWrite& pair = m_pairWrites[code[0] == 0 ? 0 : code[0] * 256u + code[1]];
    // A consumed count of 0 means the pair was not kept, and the token goes through the lead index
    // and the colon rule instead.
    if (pair.consumed == 0) return WriteIndexedToken(code, token);
    // Copied whole, then cut by the length.
    std::memcpy(token, pair.text, sizeof pair.text);
    token[pair.length] = 0;
    return {pair.consumed, pair.length};
  } else {
    return WriteIndexedToken(code, token);
  }
}

template <class Encoding>
TokenStep Iso15919Converter<Encoding>::WriteTokenByTables(const TvlUnit* code, Unit* token) const {
  TokenStep step =
      TakeRecord<typename Encoding::WritePolicy>(m_table.m_forward.Find(code), token);
  // When no record matches, the unit is handled as a control unit and is either skipped or passed
  // through.
  if (step.consumed == 0) step = SkipOrPassControls(code, token);
  return WithColonSeparator(step, code, token, IsAspirable(code[0]));
}

template <class Encoding>
TokenStep Iso15919Converter<Encoding>::WriteIndexedToken(const TvlUnit* code, Unit* token) const {
  return WithColonSeparator(m_writeLeads.Token(m_table.m_forward, code, token), code, token,
                            IsAspirable(code[0]));
}

template <class Encoding>
int Iso15919Converter<Encoding>::FromTvlCode(const TvlUnit* code, int length, Unit* out,
                                             int outSize) {
  int written = 0;
  // A null code, a null out or no room gives a run of 0 units; otherwise the length is clamped to
  // the text's NUL.
  return WriteRun(code, code && out && outSize >= 1 ? ClampLength(code, length) : 0, out, outSize,
                  written);
}

template <class Encoding>
int Iso15919Converter<Encoding>::WriteRun(const TvlUnit* code, int n, Unit* out, int outSize,
                                          int& written) {
  Unit token[kTokenSize];
  return ConvertUnitRun(m_unitWrites, code, n, out, outSize, token,
                        [this](const TvlUnit* at, Unit* tok) { return WriteToken(at, tok); }, written);
}

template <class Encoding>
int Iso15919Converter<Encoding>::ToTvlCode(const Unit* text, int length, TvlUnit* out,
                                           int outSize) {
  int written = 0;
  return ReadRun(text, length, out, outSize, written);
}

template <class Encoding>
int Iso15919Converter<Encoding>::ReadRun(const Unit* text, int length, TvlUnit* out, int outSize,
                                         int& written) {
  int n = 0;
  const TvlUnit* bytes = nullptr;
  // With no text, bytes stays null and n stays 0, and the call returns 0 with an empty output.
  if (text) {
    if constexpr (Encoding::kFoldsCase) {
      n = ClassifyUnits(text, length);
      // bytes points into m_classes, which holds one class byte per UTF-16 unit, so the units
      // consumed in bytes equal the UTF-16 units consumed.
      bytes = m_classes.c_str();
    } else {
      n = ClampByteLength(text, length);
      bytes = text;
    }
  }
  if (!out || outSize < 1) n = 0;
  // end bounds the avagraha rule's look at the following token to this run.
  const auto readToken = [this, end = bytes + n](const TvlUnit* at, TvlUnit* token) {
    return ReadByteTokenInRun(at, end, token);
  };
  written = 0;
  if (!out || outSize < 1) return 0;
  // Terminates the output first, so an empty or failed read still leaves a valid string.
  out[0] = 0;
  if (!bytes) return 0;
  int consumed = 0;
  PairReadKernel kernel(m_pairReads, kTokenSize, readToken);
  // The runner advances consumed and written as far as the pair reads carry it; ContinueTokenRun
  // then resumes at those counts one token at a time.
  m_runs.Run(kernel, bytes, n, out, outSize, consumed, written);
  TvlUnit token[kTokenSize];
  ContinueTokenRun(bytes, n, consumed, out, outSize, written, token, readToken, [](int) { return false; });
  return consumed;
}

template <class Encoding>
TokenStep Iso15919Converter<Encoding>::ReadByteTokenInRun(const TvlUnit* text, const TvlUnit* end,
                                                          TvlUnit* token) const {
  return WithAvagraha(ReadByteToken(text, token), text, end, token,
                      [this](const TvlUnit* at, TvlUnit* tok) { return ReadByteToken(at, tok); });
}

// The 8-bit encoding is read as it comes; UTF-16 by its letter classes.
template <class Encoding>
void Iso15919Converter<Encoding>::IndexByteReads() {
  // Case-folding encodings read the class bytes through m_classTable; the 8-bit encoding reads its
  // text directly through the table's reverse strings.
  if constexpr (Encoding::kFoldsCase) {
    IndexLetterClasses();
    m_byteArray = &m_classTable.m_forward;
  } else {
    m_byteArray = &m_table.m_reverse;
  }
  m_byteLeads.Build(*m_byteArray);
  std::vector<std::basic_string<TvlUnit>> keys;
  for (const s_Byte2ByteConv& record : *m_byteArray)
    keys.emplace_back(record.key, static_cast<std::size_t>(record.keyLen));
  // The quote's token depends on what follows it: never kept.
  m_pairReads.Build(
      keys, [this](const TvlUnit* text, TvlUnit* token) { return ReadByteToken(text, token); },
      [](const TvlUnit* token, TokenStep step) { return !MayBeAvagraha(token, step); });
}

template <class Encoding>
void Iso15919Converter<Encoding>::IndexLetterClasses() {
  if constexpr (Encoding::kFoldsCase) {
  m_wideKeyUnits.clear();
  // Collects every non-ASCII unit of the lookup strings; sorted and made unique, each one's index
  // gives its class 0x80 + index.
  for (const auto& record : m_table.m_reverse)
    for (int i = 0; i < record.wordLen; ++i)
      if (record.word[i] >= 0x80) m_wideKeyUnits.push_back(record.word[i]);
  std::sort(m_wideKeyUnits.begin(), m_wideKeyUnits.end());
  m_wideKeyUnits.erase(std::unique(m_wideKeyUnits.begin(), m_wideKeyUnits.end()), m_wideKeyUnits.end());
  // Classes 128 up to kOtherClass, which no string holds.
  if (m_wideKeyUnits.size() > kOtherClass - 0x80u) AssertFailed("Iso15919Converter", __LINE__, 0);
  m_classTable.ClearConv();
  // Records are appended in the table's order, so a class-byte string matches the same record as
  // the text it came from.
  for (const auto& record : m_table.m_reverse) {
    if (record.wordLen == 0) continue;  // an empty string never matches
    // The zero-filled key ends at the first unused byte, which terminates the class string.
    TvlUnit key[kConvStringMax + 1] = {};
    for (int i = 0; i < record.wordLen; ++i) key[i] = ClassOf(record.word[i]);
    AddConv(m_classTable, key, record.bytes, CONV_FORWARD_ONLY, INSERT_APPEND);
  }
  const char16_t* small = platform::SmallLetterTable();
  m_smallClasses.resize(platform::kSmallLetterTableLimit);
  // Fills each slot from platform::SmallLetterTable, so a capital letter below the limit gets its
  // small letter's class.
  for (char16_t unit = 0; unit < platform::kSmallLetterTableLimit; ++unit)
    m_smallClasses[unit] = ClassOf(small[unit]);
  }
}

template <class Encoding>
TvlUnit Iso15919Converter<Encoding>::ClassOf(char16_t folded) const {
  if (folded < 0x80) return static_cast<TvlUnit>(folded);
  const auto found = std::lower_bound(m_wideKeyUnits.begin(), m_wideKeyUnits.end(), folded);
  const auto index = found - m_wideKeyUnits.begin();
  // A unit that no lookup string holds, or one whose index is past the available classes, gets
  // kOtherClass. For example, with wide units {0x101, 0x12B}, unit 0x12B finds index 1 and gets
  // class 0x81.
  if (found == m_wideKeyUnits.end() || *found != folded || index >= kOtherClass - 0x80) return kOtherClass;
  return static_cast<TvlUnit>(0x80 + index);
}

template <class Encoding>
int Iso15919Converter<Encoding>::ClassifyUnits(const Unit* text, int length) {
  if constexpr (!Encoding::kFoldsCase) {
    return ClampLength(text, length);
  } else {
    // A whole text is measured first; a run is classified up to its
    // length and cut at a NUL within it.
    const int limit = length == -1 ? TextLength(text) : std::max(length, 0);
    m_classes.resize(static_cast<std::size_t>(limit));
    TvlUnit* classes = m_classes.data();
    // Units below the limit, all of transliterated text but its quotes and
    // dashes, cost one look each, four at a time behind one test. Only the
    // NUL has class 0.
    const TvlUnit* small = m_smallClasses.data();
    const auto classOf = [&](char16_t unit) {
      return unit < platform::kSmallLetterTableLimit ? small[unit] : WideClassOf(unit);
    };
    static_assert(std::has_single_bit(unsigned{platform::kSmallLetterTableLimit}),
                  "the units of four are below the limit when all of them together are");
    int n = 0;
    for (; n + 4 <= limit; n += 4) {
      const char16_t a = text[n], b = text[n + 1], c = text[n + 2], d = text[n + 3];
      // Because the limit is a power of two, the OR of the four units is below it only when each
      // of them is.
      if ((a | b | c | d) < platform::kSmallLetterTableLimit) {
        classes[n] = small[a];
        classes[n + 1] = small[b];
        classes[n + 2] = small[c];
        classes[n + 3] = small[d];
      } else {
        for (int k = n; k < n + 4; ++k) classes[k] = classOf(text[k]);
      }
      std::uint32_t four;
      std::memcpy(&four, classes + n, sizeof four);
      // This expression is nonzero exactly when one of the four class bytes is 0, that is, a NUL.
      // The loop then stops at the start of that group, and the next loop redoes it one unit at a
      // time up to the NUL.
      if ((four - 0x01010101u) & ~four & 0x80808080u) break;  // a NUL among them
    }
    for (; n < limit && text[n]; ++n) classes[n] = classOf(text[n]);
    // Drops the unused tail, so m_classes holds exactly the n class bytes that were read.
    m_classes.resize(static_cast<std::size_t>(n));
    return n;
  }
}

template <class Encoding>
TvlUnit Iso15919Converter<Encoding>::WideClassOf(char16_t unit) const {
  // Folds the unit to a small letter before looking up its class, so both cases of a letter match
  // the same strings.
  return ClassOf(platform::LowerCaseNonAscii(unit));
}

template class Iso15919Converter<Iso15919Utf16>;
template class Iso15919Converter<Iso15919Ansi>;

}  // namespace tvl
