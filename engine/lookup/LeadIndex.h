#pragma once
// What a table lookup can answer from the first two units of the text,
// derived once from the table's records: for most texts either no lookup
// string begins the text, or only a one-unit string can. Converters ask
// the index first and search the table only where a longer string may
// match.
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/lookup/ConvTable.h"
#include "engine/lookup/TextRun.h"

namespace tvl {

// The other string of a record, as the array of the policy sees it.
inline const auto& OtherString(const s_Byte2ByteConv& r, LookupByKey) { return r.value; }
inline int OtherLength(const s_Byte2ByteConv& r, LookupByKey) { return r.valueLen; }
inline const auto& OtherString(const s_Byte2WordConv& r, LookupByBytes) { return r.word; }
inline int OtherLength(const s_Byte2WordConv& r, LookupByBytes) { return r.wordLen; }
inline const auto& OtherString(const s_Byte2WordConv& r, LookupByWord) { return r.bytes; }
inline int OtherLength(const s_Byte2WordConv& r, LookupByWord) { return r.bytesLen; }

// The token of a record found by a lookup: consumes its lookup string,
// writes its other string. {0, 0} and an empty token for no record.
template <class Policy>
TokenStep TakeRecord(const typename Policy::Record* record,
                     typename Policy::OtherUnit* token) {
  token[0] = 0;
  if (!record) return {0, 0};
  return {Policy::LookupLen(*record),
          AppendToToken(token, OtherString(*record, Policy{}), OtherLength(*record, Policy{}))};
}

template <class Policy>
class LeadIndex {
 public:
  using Unit = typename Policy::Unit;
  using OtherUnit = typename Policy::OtherUnit;

  static constexpr int kKeptUnits = 6;
  struct Entry {
    // Bit (u & 63) is set when a lookup string longer than one unit
    // begins with this unit and then u: without it, the one-unit string
    // (if any) is the longest match.
    std::uint64_t longerSeconds;
    bool hasSingle;  // the one-unit string's other string is kept here
    std::uint8_t length;
    OtherUnit units[kKeptUnits];
  };

  // Derives the index from the array; run again after the array changes.
  void Build(const ConvArray<Policy>& array);

  const Entry& At(Unit unit) const {
    if constexpr (sizeof(Unit) == 1) return m_byteEntries[unit];
    const auto u = static_cast<std::uint32_t>(unit);
    return m_blocks[m_blockOf[u >> 8]][u & 0xFF];
  }

  // Whether the first two units of text leave the lookup to the array:
  // a longer string may begin there. Otherwise the entry's one-unit
  // string, if it has one, is the match, and without it nothing matches.
  bool NeedsSearch(const Unit* text) const {
    // At the terminator nothing begins, and nothing past it is read.
    return text[0] != 0 && ((At(text[0]).longerSeconds >> (text[1] & 63)) & 1);
  }

  // The token at text: from the index where the first two units decide
  // it, else from the array; the unmatched rule where nothing matches. A
  // token buffer needs room for kShortTokenCopy + 1 units.
  TokenStep Token(const ConvArray<Policy>& array, const Unit* text, OtherUnit* token) const {
    const Entry& entry = At(text[0]);
    if (NeedsSearch(text)) {
      // The search finds the longest match, a one-unit string included;
      // finding nothing, nothing matches.
      const TokenStep step = TakeRecord<Policy>(array.Find(text), token);
      if (step.consumed) return step;
    } else if (entry.hasSingle) {
      const int length = entry.length;  // read before the token is written
      std::memcpy(token, entry.units, sizeof entry.units);
      token[length] = 0;
      return {1, length};
    }
    return SkipOrPassControls(text, token);
  }

 private:
  using Block = std::array<Entry, 256>;
  static constexpr std::size_t kBlockCount = (sizeof(Unit) == 1 ? 0x100 : 0x10000) >> 8;
  static constexpr std::uint64_t kAnySecond = ~std::uint64_t{0};

  Entry& Place(std::uint32_t unit);

  // Block 0 answers "no string begins with it" for every unit; the others
  // belong to one block of leading units each.
  std::array<std::uint16_t, kBlockCount> m_blockOf{};
  std::vector<Block> m_blocks = std::vector<Block>(1);
  // 8-bit units have one block: kept in line, an entry costs one load.
  std::conditional_t<sizeof(Unit) == 1, Block, std::array<Entry, 0>> m_byteEntries{};
};

template <class Policy>
auto LeadIndex<Policy>::Place(std::uint32_t unit) -> Entry& {
  std::uint16_t& block = m_blockOf[unit >> 8];
  if (block == 0) {
    block = static_cast<std::uint16_t>(m_blocks.size());
    m_blocks.emplace_back();
  }
  return m_blocks[block][unit & 0xFF];
}

template <class Policy>
void LeadIndex<Policy>::Build(const ConvArray<Policy>& array) {
  m_blockOf.fill(0);
  m_blocks.assign(1, Block{});
  for (const auto& record : array) {
    const int length = Policy::LookupLen(record);
    const Unit* lookup = Policy::Lookup(record);
    if (length == 0) continue;
    Entry& entry = Place(lookup[0]);
    if (length > 1) {
      entry.longerSeconds |= std::uint64_t{1} << (lookup[1] & 63);
      continue;
    }
    // The first record in array order with this one-unit string is what a
    // lookup would find.
    if (entry.hasSingle || entry.longerSeconds == kAnySecond) continue;
    const int otherLength = OtherLength(record, Policy{});
    if (otherLength > kKeptUnits) {
      entry.longerSeconds = kAnySecond;  // too long to keep: always search
      continue;
    }
    entry.hasSingle = true;
    entry.length = static_cast<std::uint8_t>(otherLength);
    std::memcpy(entry.units, OtherString(record, Policy{}), otherLength * sizeof(OtherUnit));
  }
  if constexpr (sizeof(Unit) == 1) m_byteEntries = m_blocks[m_blockOf[0]];
}

}  // namespace tvl
