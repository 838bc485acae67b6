#pragma once
// Conversion tables: pairs of strings, each pair with the directions it is
// looked up in. A table is filled first and built once, at its first lookup:
// each direction becomes an array of records in an order that makes the
// first match of a scan the longest one, with a small index by leading unit
// that finds that first match without scanning the whole array.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include <algorithm>

#include "common/ScriptClass.h"
#include "engine/TvlCode.h"

namespace tvl {

inline constexpr int kConvStringMax = 63;  // units, without the terminator
// Units of a lookup string an index entry keeps in line.
inline constexpr int kCandidateHead = 5;

struct s_Byte2ByteConv {
  TvlUnit key[kConvStringMax + 1];
  std::int32_t keyLen;
  TvlUnit value[kConvStringMax + 1];
  std::int32_t valueLen;
};

struct s_Byte2WordConv {
  TvlUnit bytes[kConvStringMax + 1];
  std::int32_t bytesLen;
  char16_t word[kConvStringMax + 1];
  std::int32_t wordLen;
};

inline constexpr int INSERT_AT_FRONT = 0;  // also every mode not listed here
inline constexpr int INSERT_APPEND = 1;
inline constexpr int INSERT_BY_LENGTH = 2;

inline constexpr int CONV_BOTH = 0;
inline constexpr int CONV_FORWARD_ONLY = 1;
inline constexpr int CONV_REVERSE_ONLY = 2;

// Which string of a record an array is looked up by.
struct LookupByKey {  // s_Byte2ByteConv by key
  using Record = s_Byte2ByteConv;
  using Unit = TvlUnit;
  using OtherUnit = TvlUnit;
  static const Unit* Lookup(const Record& r) { return r.key; }
  static int LookupLen(const Record& r) { return r.keyLen; }
  static int OtherLen(const Record& r) { return r.valueLen; }
};
struct LookupByBytes {  // s_Byte2WordConv by its 8-bit string
  using Record = s_Byte2WordConv;
  using Unit = TvlUnit;
  using OtherUnit = char16_t;
  static const Unit* Lookup(const Record& r) { return r.bytes; }
  static int LookupLen(const Record& r) { return r.bytesLen; }
  static int OtherLen(const Record& r) { return r.wordLen; }
};
struct LookupByWord {  // s_Byte2WordConv by its UTF-16 string
  using Record = s_Byte2WordConv;
  using Unit = char16_t;
  using OtherUnit = TvlUnit;
  static const Unit* Lookup(const Record& r) { return r.word; }
  static int LookupLen(const Record& r) { return r.wordLen; }
  static int OtherLen(const Record& r) { return r.bytesLen; }
};

// What a direction's array asks of the table that owns it: to be built
// before its first lookup after a change.
class ConvTableBase {
 public:
  ConvTableBase() = default;
  // A table's arrays point into it: it is never copied, and a moved table
  // builds its arrays afresh.
  ConvTableBase(const ConvTableBase&) = delete;
  ConvTableBase& operator=(const ConvTableBase&) = delete;
  ConvTableBase(ConvTableBase&&) noexcept : m_built(false) {}

  // Orders both directions and indexes them, once after a change; later
  // calls cost one flag test. Safe to call from several threads.
  void Build() const {
    if (!m_built.load(std::memory_order_acquire)) BuildOnce();
  }
  // Builds as above and tells how many builds there were: answers kept
  // from the arrays (pointers to records among them) hold while it stays.
  std::uint64_t BuildCount() const {
    Build();
    return m_buildCount.load(std::memory_order_acquire);
  }

 protected:
  ~ConvTableBase() = default;
  void Changed() { m_built.store(false, std::memory_order_release); }

 private:
  void BuildOnce() const;
  virtual void BuildDirections() const = 0;

  mutable std::atomic<bool> m_built{true};
  mutable std::atomic<std::uint64_t> m_buildCount{0};
  mutable std::mutex m_buildMutex;
};

// One direction of a table: its records in lookup order, and the index.
template <class Policy>
class ConvArray {
 public:
  using Record = typename Policy::Record;
  using Unit = typename Policy::Unit;

  explicit ConvArray(ConvTableBase& owner) : m_owner(owner) {}
  ConvArray(const ConvArray&) = delete;
  ConvArray& operator=(const ConvArray&) = delete;

  std::size_t size() const { return Built().size(); }
  const Record& operator[](std::size_t i) const { return Built()[i]; }
  auto begin() const { return Built().begin(); }
  auto end() const { return Built().end(); }

  // The first record in array order whose lookup string begins the
  // NUL-terminated text, or null. Reads no further than the text's NUL.
  const Record* Find(const Unit* text) const;
  // True when no lookup string begins with this unit, so Find fails on any
  // text that starts with it. Only 8-bit arrays answer it.
  bool StartsNoKey(Unit first) const
    requires(sizeof(Unit) == 1)
  {
    m_owner.Build();
    return m_trieRoot[first] == kNone;
  }

  // Takes the records in their final order and indexes them; for the owner.
  void Assign(std::vector<Record> records);

 private:
  const std::vector<Record>& Built() const {
    m_owner.Build();
    return m_records;
  }

  // One record as the index sees it: where it is, and the first units of
  // its lookup string kept next to each other so a scan stays in cache.
  struct Candidate {
    std::uint32_t record;
    std::uint8_t length;
    Unit head[kCandidateHead];
  };
  static constexpr std::size_t kBuckets = 256;

  // 8-bit strings are indexed by a trie: a walk along the text meets
  // exactly the records whose lookup string begins it, and the smallest
  // record number among them is the first match in array order.
  struct TrieNode {
    std::uint32_t firstRecord;  // smallest record ending here, or kNone
    std::uint32_t firstEdge;
    std::uint32_t edgeCount;
  };
  struct TrieEdge {
    Unit unit;
    std::uint32_t node;
  };
  static constexpr std::uint32_t kNone = UINT32_MAX;

  void RebuildIndex();
  void RebuildTrie();
  void RebuildBuckets();
  std::uint32_t FindInTrie(const Unit* text) const;
  std::uint32_t FindInBuckets(const Unit* text) const;
  bool Matches(const Candidate& candidate, const Unit* text) const;
  // The earliest matching record of one bucket below limit, or limit.
  std::uint32_t FirstMatchIn(std::size_t bucket, const Unit* text, std::uint32_t limit) const;

  ConvTableBase& m_owner;
  std::vector<Record> m_records;
  // The candidates of each bucket of leading units, in array order, stored
  // bucket after bucket: bucket b is m_candidates[m_bucketStart[b] ..
  // m_bucketStart[b + 1]). A text is compared with its own buckets only.
  std::vector<Candidate> m_candidates;
  std::array<std::uint32_t, kBuckets + 1> m_bucketStart{};
  // The trie of 8-bit arrays: the node of each first unit, then nodes whose
  // edges are stored one node after another.
  std::array<std::uint32_t, 256> m_trieRoot{};
  // For first units whose node has no edges the answer cannot depend on
  // the units after them: the record, found without a walk.
  std::array<const Record*, 256> m_trieLeaf{};
  std::vector<TrieNode> m_trieNodes;
  std::vector<TrieEdge> m_trieEdges;
};

namespace conv_detail {

// Bucket of a leading unit. For UTF-16 a key that begins with a high
// surrogate is filed under the unit after it, so that the supplementary
// letters of one script spread over the buckets.
constexpr std::size_t Bucket(std::uint32_t lead) {
  return (lead ^ (lead >> 8) ^ (lead >> 16)) & 0xFF;
}

}  // namespace conv_detail

template <class Policy>
inline bool ConvArray<Policy>::Matches(const Candidate& candidate, const Unit* text) const {
  // A stored string holds no NUL, so the text's terminator ends the
  // comparison as a mismatch and nothing past it is read.
  const int length = candidate.length;
  const int inHead = length < kCandidateHead ? length : kCandidateHead;
  for (int i = 0; i < inHead; ++i)
    if (text[i] != candidate.head[i]) return false;
  if (length <= kCandidateHead) return true;
  const Unit* lookup = Policy::Lookup(m_records[candidate.record]);
  for (int i = kCandidateHead; i < length; ++i)
    if (text[i] != lookup[i]) return false;
  return true;
}

template <class Policy>
inline std::uint32_t ConvArray<Policy>::FirstMatchIn(std::size_t bucket, const Unit* text,
                                                    std::uint32_t limit) const {
  const Candidate* candidate = m_candidates.data() + m_bucketStart[bucket];
  const Candidate* end = m_candidates.data() + m_bucketStart[bucket + 1];
  for (; candidate != end && candidate->record < limit; ++candidate)
    if (Matches(*candidate, text)) return candidate->record;
  return limit;
}

template <class Policy>
inline std::uint32_t ConvArray<Policy>::FindInTrie(const Unit* text) const {
  std::uint32_t node = m_trieRoot[text[0]];
  std::uint32_t found = kNone;
  for (int i = 1; node != kNone; ++i) {
    const TrieNode& here = m_trieNodes[node];
    if (here.firstRecord < found) found = here.firstRecord;
    // Stored strings hold no NUL: the text's terminator has no edge, so
    // the walk never reads past it.
    const Unit next = text[i];
    const TrieEdge* edge = m_trieEdges.data() + here.firstEdge;
    const TrieEdge* end = edge + here.edgeCount;
    while (edge != end && edge->unit != next) ++edge;
    node = edge != end ? edge->node : kNone;
  }
  return found;
}

template <class Policy>
inline std::uint32_t ConvArray<Policy>::FindInBuckets(const Unit* text) const {
  std::uint32_t found = FirstMatchIn(conv_detail::Bucket(text[0]), text, kNone);
  if (IsHighSurrogate(text[0]) && text[1] != 0) {
    const std::size_t pairBucket = conv_detail::Bucket(0x10000u | text[1]);
    if (pairBucket != conv_detail::Bucket(text[0])) found = FirstMatchIn(pairBucket, text, found);
  }
  return found;
}

template <class Policy>
inline auto ConvArray<Policy>::Find(const Unit* text) const -> const Record* {
  m_owner.Build();
  if (!text || text[0] == 0) return nullptr;
  std::uint32_t found;
  if constexpr (sizeof(Unit) == 1) {
    if (const Record* leaf = m_trieLeaf[text[0]]) return leaf;
    found = FindInTrie(text);
  } else {
    found = FindInBuckets(text);
  }
  return found == kNone ? nullptr : &m_records[found];
}

using Byte2ByteArray = ConvArray<LookupByKey>;
using Byte2WordArray = ConvArray<LookupByBytes>;
using Word2ByteArray = ConvArray<LookupByWord>;

// How a table's records turn around for the reverse direction.
struct ByteFamily {
  using Record = s_Byte2ByteConv;
  using Forward = LookupByKey;
  using Reverse = LookupByKey;
  static Record Reversed(const Record& r) {  // the reverse array looks up the value
    Record swapped{};
    std::copy(r.value, r.value + kConvStringMax + 1, swapped.key);
    swapped.keyLen = r.valueLen;
    std::copy(r.key, r.key + kConvStringMax + 1, swapped.value);
    swapped.valueLen = r.keyLen;
    return swapped;
  }
};
struct WordFamily {
  using Record = s_Byte2WordConv;
  using Forward = LookupByBytes;
  using Reverse = LookupByWord;
  static const Record& Reversed(const Record& r) { return r; }  // looked up by its word
};

inline constexpr int kConvForward = 0;
inline constexpr int kConvReverse = 1;

// The one table type of both families: pairs as added, each with the
// directions it goes and the place its mode gives it, built into the two
// arrays at the first lookup after a change.
template <class Family>
class ConvTable : public ConvTableBase {
 public:
  using Record = typename Family::Record;

  ConvArray<typename Family::Forward> m_forward{*this};
  ConvArray<typename Family::Reverse> m_reverse{*this};

  ConvTable() = default;
  ConvTable(ConvTable&& other) noexcept
      : ConvTableBase(std::move(other)), m_pairs(std::move(other.m_pairs)) {
    other.ClearConv();
  }

  // Adds a pair (in forward order) for one or both directions.
  void Add(const Record& pair, bool forward, bool reverse, int mode);
  // Drops, from the pairs added so far, those whose lookup string of the
  // direction equals text, ignoring case.
  void RemoveForward(std::basic_string_view<typename Family::Forward::Unit> text);
  void RemoveReverse(std::basic_string_view<typename Family::Reverse::Unit> text);
  void ClearConv() {
    m_pairs.clear();
    Changed();
  }

 private:
  struct Pair {
    Record record;
    std::uint8_t directions;  // bit 0 forward, bit 1 reverse
    std::uint8_t mode;        // INSERT_AT_FRONT, INSERT_APPEND or INSERT_BY_LENGTH
    // The number of pairs added when the pair left a direction, or kKept.
    std::uint32_t removedAt[2];
  };
  static constexpr std::uint32_t kKept = UINT32_MAX;

  void BuildDirections() const override;
  template <class Policy, class Turn>
  void RemoveWhere(int direction, std::basic_string_view<typename Policy::Unit> text, Turn turn);
  template <class Policy, class Turn>
  std::vector<typename Policy::Record> Ordered(int direction, Turn turn) const;

  std::vector<Pair> m_pairs;
};

class Byte2ByteTable : public ConvTable<ByteFamily> {};
class Byte2WordTable : public ConvTable<WordFamily> {};

// --- 8-bit tables -----------------------------------------------------------
void AddConv(Byte2ByteTable& table, const TvlUnit* key, const TvlUnit* value, int direction,
             int mode);

// Overloads for plain character literals such as phonetic spellings.
void AddConv(Byte2ByteTable& table, const char* key, const TvlUnit* value, int direction, int mode);
void AddConv(Byte2ByteTable& table, const char* key, const char* value, int direction, int mode);

// --- 8-bit to UTF-16 tables -------------------------------------------------
void AddConvW(Byte2WordTable& table, const TvlUnit* bytes, const char16_t* word, int direction,
              int mode);
// Drops the pairs whose bytes equal bytes from the forward direction, and
// those whose word equals word from the reverse one, ignoring case.
void RemoveConvW(Byte2WordTable& table, const TvlUnit* bytes, const char16_t* word);

}  // namespace tvl
