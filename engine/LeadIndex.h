#pragma once
// What a table lookup can answer from the first unit of the text alone,
// derived once from the table's records: for most units either no lookup
// string begins with it, or only the one-unit string does. Converters ask
// the index first and search the table only for the remaining units.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/ConvTable.h"
#include "engine/TextRun.h"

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

  enum class Lead : std::uint8_t {
    NoKey,   // no lookup string begins with the unit
    Single,  // only the one-unit string does: its other string is kept here
    Search,  // longer strings begin with it too: search the array
  };
  static constexpr int kKeptUnits = 6;
  struct Entry {
    Lead lead;
    std::uint8_t length;
    OtherUnit units[kKeptUnits];
  };

  // Derives the index from the array; run again after the array changes.
  void Build(const ConvArray<Policy>& array);

  const Entry& At(Unit unit) const {
    const auto u = static_cast<std::uint32_t>(unit);
    return m_blocks[m_blockOf[u >> 8]][u & 0xFF];
  }

  // The token at text: from the index where the first unit decides it,
  // else from the array; the unmatched rule where nothing matches. A
  // token buffer needs room for kShortTokenCopy + 1 units.
  TokenStep Token(const ConvArray<Policy>& array, const Unit* text, OtherUnit* token) const {
    const Entry& entry = At(text[0]);
    if (entry.lead == Lead::Single) {
      std::memcpy(token, entry.units, sizeof entry.units);
      token[entry.length] = 0;
      return {1, entry.length};
    }
    if (entry.lead == Lead::Search) {
      const TokenStep step = TakeRecord<Policy>(array.Find(text), token);
      if (step.consumed) return step;
    }
    return SkipOrPassControls(text, token);
  }

 private:
  using Block = std::array<Entry, 256>;
  static constexpr std::size_t kBlockCount = (sizeof(Unit) == 1 ? 0x100 : 0x10000) >> 8;

  // Block 0 answers NoKey for every unit; the others are shared by no one.
  std::array<std::uint16_t, kBlockCount> m_blockOf{};
  std::vector<Block> m_blocks = std::vector<Block>(1);
};

template <class Policy>
void LeadIndex<Policy>::Build(const ConvArray<Policy>& array) {
  m_blockOf.fill(0);
  m_blocks.assign(1, Block{});
  const auto entryOf = [this](std::uint32_t u) -> Entry& {
    std::uint16_t& block = m_blockOf[u >> 8];
    if (block == 0) {
      block = static_cast<std::uint16_t>(m_blocks.size());
      m_blocks.emplace_back();
    }
    return m_blocks[block][u & 0xFF];
  };
  for (const auto& record : array) {
    const int length = Policy::LookupLen(record);
    if (length == 0) continue;
    Entry& entry = entryOf(Policy::Lookup(record)[0]);
    if (length > 1) entry.lead = Lead::Search;
    else if (entry.lead == Lead::NoKey) entry.lead = Lead::Single;
  }
  for (std::uint32_t high = 0; high < kBlockCount; ++high) {
    if (m_blockOf[high] == 0) continue;
    Block& block = m_blocks[m_blockOf[high]];
    for (std::uint32_t low = 0; low < 256; ++low) {
      Entry& entry = block[low];
      if (entry.lead != Lead::Single) continue;
      // The first record in array order with this one-unit string is what
      // a lookup would find.
      Unit text[kConvStringMax + 1] = {};  // as long as any lookup string
      text[0] = static_cast<Unit>(high << 8 | low);
      const auto* record = array.Find(text);
      const int length = record ? OtherLength(*record, Policy{}) : kKeptUnits + 1;
      if (length > kKeptUnits) {
        entry.lead = Lead::Search;
        continue;
      }
      entry.length = static_cast<std::uint8_t>(length);
      std::memcpy(entry.units, OtherString(*record, Policy{}), length * sizeof(OtherUnit));
    }
  }
}

}  // namespace tvl
