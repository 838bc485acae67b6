#pragma once
// Conversion tables: pairs of record arrays, one per direction, kept in an
// order that makes the first match of a scan the longest one. A small index
// by leading unit finds that first match without scanning whole arrays.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

template <class Policy>
class ConvArray {
 public:
  using Record = typename Policy::Record;
  using Unit = typename Policy::Unit;

  std::size_t size() const { return m_records.size(); }
  const Record& operator[](std::size_t i) const { return m_records[i]; }
  auto begin() const { return m_records.begin(); }
  auto end() const { return m_records.end(); }

  // Inserts a finished record at the place the mode gives.
  void Insert(const Record& record, int mode);
  // The first record in array order whose lookup string begins the
  // NUL-terminated text, or null. Reads no further than the text's NUL.
  const Record* Find(const Unit* text) const;
  // True when no lookup string begins with this unit, so Find fails on any
  // text that starts with it. Only 8-bit arrays answer it.
  bool StartsNoKey(Unit first) const
    requires(sizeof(Unit) == 1)
  {
    return m_trieRoot[first] == kNone;
  }
  // Removes every record whose lookup string equals text, ignoring case.
  void RemoveNoCase(std::basic_string_view<Unit> text);
  void Clear();

 private:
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

class Byte2ByteTable {
 public:
  Byte2ByteArray m_forward;  // key to value
  Byte2ByteArray m_reverse;  // value to key (records swapped)
  void ClearConv() {
    m_forward.Clear();
    m_reverse.Clear();
  }
};

class Byte2WordTable {
 public:
  Byte2WordArray m_forward;  // looked up by bytes
  Word2ByteArray m_reverse;  // looked up by word
  void ClearConv() {
    m_forward.Clear();
    m_reverse.Clear();
  }
};

// --- 8-bit tables -----------------------------------------------------------
void InsertConv(Byte2ByteArray& array, const TvlUnit* key, const TvlUnit* value, int mode);
void AddConv(Byte2ByteTable& table, const TvlUnit* key, const TvlUnit* value, int direction,
             int mode);
int FindConv(const Byte2ByteArray& array, const TvlUnit* text, TvlUnit* out, TvlUnit* outKey);
int FindConvFwd(const Byte2ByteTable& table, const TvlUnit* text, TvlUnit* out, TvlUnit* outKey);
int FindConvRev(const Byte2ByteTable& table, const TvlUnit* text, TvlUnit* out, TvlUnit* outKey);
void RemoveConvKey(Byte2ByteArray& array, const TvlUnit* text);
void RemoveConv(Byte2ByteTable& table, const TvlUnit* key, const TvlUnit* value);
bool DumpByte2Byte(const Byte2ByteTable& table, const std::string& path = "Byte2Byte.txt");

// Overloads for plain character literals such as phonetic spellings.
void AddConv(Byte2ByteTable& table, const char* key, const TvlUnit* value, int direction, int mode);
void AddConv(Byte2ByteTable& table, const char* key, const char* value, int direction, int mode);

// --- 8-bit to UTF-16 tables -------------------------------------------------
void InsertConvW(Byte2WordArray& array, const TvlUnit* bytes, const char16_t* word, int mode);
void InsertConvWRev(Word2ByteArray& array, const char16_t* word, const TvlUnit* bytes, int mode);
void AddConvW(Byte2WordTable& table, const TvlUnit* bytes, const char16_t* word, int direction,
              int mode);
int FindConvW(const Byte2WordTable& table, const TvlUnit* text, char16_t* out, TvlUnit* outBytes);
int FindConvWRev(const Byte2WordTable& table, const char16_t* text, TvlUnit* out,
                 char16_t* outWord);
void RemoveConvWKey(Byte2WordArray& array, const TvlUnit* text);
void RemoveConvWKeyRev(Word2ByteArray& array, const char16_t* text);
void RemoveConvW(Byte2WordTable& table, const TvlUnit* bytes, const char16_t* word);
bool DumpByte2Word(const Byte2WordTable& table, const std::string& path = "Byte2Word.txt");

}  // namespace tvl
