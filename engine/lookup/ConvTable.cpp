/*
 * Turns added string pairs into per-direction lookup arrays. AddConv and AddConvW check string
 * lengths, truncate them into fixed records, and store each as a pair with direction bits and an
 * insert mode. A removal only stamps the pair with the pair count at that moment. At the first
 * lookup after a change, BuildOnce runs BuildDirections under a mutex. For each direction it works
 * out the order of the surviving pairs, either by one stable sort or by replaying the inserts one
 * by one, and hands that order to ConvArray::Assign. Assign then indexes 8-bit lookup strings with
 * a trie and UTF-16 ones with buckets of leading units.
 */
#include "engine/lookup/ConvTable.h"

#include <algorithm>
#include <map>

#include "common/ErrorDump.h"
#include "platform/ansi_case.h"

namespace tvl {
namespace {

// Source module and lines named by the inserts' assertion entries.
constexpr const char* kModule = "conversion";
// Passed as the line argument of AssertFailed; AddConvW uses the second or the third depending on
// which direction it checks.
constexpr int kLineInsertConv = 56;
constexpr int kLineInsertConvW = 181;
constexpr int kLineInsertConvWRev = 234;

// Counts units up to the terminator; a null pointer counts as 0, so a missing string is stored as
// an empty field.
template <class Unit>
int Length(const Unit* s) {
  int n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

// Copies at most kConvStringMax units and returns the stored length.
template <class Unit>
std::int32_t CopyConvString(Unit (&dest)[kConvStringMax + 1], const Unit* source, int length) {
  // A 70-unit source stores 63 units with dest[63] set to 0; a length of 0 copies nothing and only
  // writes dest[0].
  const int stored = std::min(length, kConvStringMax);
  if (stored > 0) std::copy(source, source + stored, dest);
  dest[stored] = 0;
  return stored;
}

// A string of 64 units or more is logged, then stored cut to 63 units.
void CheckConvLengths(int lookupLen, int otherLen, int line) {
  if (lookupLen > kConvStringMax || otherLen > kConvStringMax) AssertFailed(kModule, line, 0);
}

// The value-initialised record leaves every unit after the terminator zero, which matters because
// ByteFamily::Reversed copies the whole arrays.
s_Byte2ByteConv MakeByteRecord(const TvlUnit* key, const TvlUnit* value, int line) {
  const int keyLen = Length(key);
  const int valueLen = Length(value);
  CheckConvLengths(keyLen, valueLen, line);
  s_Byte2ByteConv record{};
  record.keyLen = CopyConvString(record.key, key, keyLen);
  record.valueLen = CopyConvString(record.value, value, valueLen);
  return record;
}

s_Byte2WordConv MakeWordRecord(const TvlUnit* bytes, const char16_t* word, bool byWord, int line) {
  const int bytesLen = Length(bytes);
  const int wordLen = Length(word);
  if (byWord)
    CheckConvLengths(wordLen, bytesLen, line);
  else
    CheckConvLengths(bytesLen, wordLen, line);
  s_Byte2WordConv record{};
  record.bytesLen = CopyConvString(record.bytes, bytes, bytesLen);
  record.wordLen = CopyConvString(record.word, word, wordLen);
  return record;
}

// A UTF-16 key led by a high surrogate gives 0x10000 | the unit after it, which is the same lead
// FindInBuckets computes for its pair bucket; callers pass length > 0.
template <class Unit>
std::uint32_t KeyLead(const Unit* key, int length) {
  if constexpr (sizeof(Unit) == 2) {
    if (length >= 2 && IsHighSurrogate(key[0])) return 0x10000u | key[1];
  }
  return key[0];
}

}  // namespace

// Chosen at compile time: 8-bit arrays get the trie (which StartsNoKey and m_trieLeaf also read),
// UTF-16 arrays get the buckets.
template <class Policy>
void ConvArray<Policy>::RebuildIndex() {
  if constexpr (sizeof(Unit) == 1)
    RebuildTrie();
  else
    RebuildBuckets();
}

template <class Policy>
void ConvArray<Policy>::RebuildTrie() {
  // Built as a tree of maps, then laid out flat: each node's edges side by
  // side, ordered by unit.
  struct Branch {
    std::uint32_t firstRecord = kNone;
    std::map<Unit, Branch> children;
  };
  std::map<Unit, Branch> roots;
  for (std::uint32_t i = 0; i < m_records.size(); ++i) {
    const Unit* lookup = Policy::Lookup(m_records[i]);
    const int length = Policy::LookupLen(m_records[i]);
    if (length == 0) continue;  // an empty lookup string never matches
    Branch* branch = &roots[lookup[0]];
    for (int k = 1; k < length; ++k) branch = &branch->children[lookup[k]];
    // Records with equal lookup strings end at one node; i only grows, so the first one added
    // keeps it, e.g. records 3 and 7 leave 3.
    branch->firstRecord = std::min(branch->firstRecord, i);
  }
  // Assign can run again after each change, so all old index state is reset first.
  m_trieRoot.fill(kNone);
  m_trieNodes.clear();
  m_trieEdges.clear();
  // Breadth first, so a node's number is known before its edges are laid.
  std::vector<const Branch*> queue;
  for (const auto& [unit, branch] : roots) {
    // Roots are queued first in unit order, so they take node numbers 0, 1, 2 and so on.
    m_trieRoot[unit] = static_cast<std::uint32_t>(queue.size());
    queue.push_back(&branch);
  }
  for (std::size_t n = 0; n < queue.size(); ++n) {
    const Branch& branch = *queue[n];
    // Node n is pushed when queue[n] is visited, so its place in m_trieNodes matches its number;
    // its edges start at the current edge count and stay contiguous.
    m_trieNodes.push_back({branch.firstRecord, static_cast<std::uint32_t>(m_trieEdges.size()),
                           static_cast<std::uint32_t>(branch.children.size())});
    for (const auto& [unit, child] : branch.children) {
      // The child's number is the queue size before it is pushed, which is its future place in
      // m_trieNodes.
      m_trieEdges.push_back({unit, static_cast<std::uint32_t>(queue.size())});
      queue.push_back(&child);
    }
  }
  m_trieLeaf.fill(nullptr);
  // A root without children belongs to a one-unit key that must have a record, so firstRecord is
  // valid; keys "a" and "ab" give no leaf for 'a', while a lone key "x" does.
  for (const auto& [unit, branch] : roots)
    if (branch.children.empty()) m_trieLeaf[unit] = &m_records[branch.firstRecord];
}

template <class Policy>
void ConvArray<Policy>::RebuildBuckets() {
  // Counting sort of the records by bucket; within a bucket they keep
  // array order, which the first-match rule of Find relies on.
  std::array<std::uint32_t, kBuckets + 1> counts{};
  // kBuckets marks records with empty lookup strings, which the second pass skips.
  std::vector<std::size_t> bucketOf(m_records.size(), kBuckets);
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    const int length = Policy::LookupLen(m_records[i]);
    if (length == 0) continue;  // an empty lookup string never matches
    bucketOf[i] = conv_detail::Bucket(KeyLead(Policy::Lookup(m_records[i]), length));
    // Counts sit one slot to the right so the prefix sum gives bucket starts: counts of 2 and 3 in
    // buckets 0 and 1 become starts 0, 2, 5.
    ++counts[bucketOf[i] + 1];
  }
  for (std::size_t b = 0; b < kBuckets; ++b) counts[b + 1] += counts[b];
  // Saved before counts turn into per-bucket write cursors below.
  m_bucketStart = counts;
  m_candidates.assign(counts[kBuckets], Candidate{});
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    if (bucketOf[i] == kBuckets) continue;
    const Record& record = m_records[i];
    // Records are visited in ascending order, so each bucket holds its candidates in array order,
    // which lets FirstMatchIn stop at its limit.
    Candidate& candidate = m_candidates[counts[bucketOf[i]]++];
    candidate.record = static_cast<std::uint32_t>(i);
    // Lengths are at most 63 after truncation, so they fit in eight bits.
    candidate.length = static_cast<std::uint8_t>(Policy::LookupLen(record));
    const int inHead = std::min<int>(candidate.length, kCandidateHead);
    // Head units past a short string stay zero from Candidate{}.
    std::copy_n(Policy::Lookup(record), inHead, candidate.head);
  }
}

template <class Policy>
void ConvArray<Policy>::Assign(std::vector<Record> records) {
  // The index holds record numbers and m_trieLeaf points into m_records, so it is rebuilt each
  // time the records are replaced.
  m_records = std::move(records);
  RebuildIndex();
}

void ConvTableBase::BuildOnce() const {
  std::lock_guard<std::mutex> lock(m_buildMutex);
  // Build tests the flag outside the lock; this second test under the mutex stops a thread that
  // waited on the lock from building a second time.
  if (m_built.load(std::memory_order_relaxed)) return;
  BuildDirections();
  // The count is raised before the flag is released, so a reader that sees the table as built also
  // sees the new count.
  m_buildCount.fetch_add(1, std::memory_order_release);
  m_built.store(true, std::memory_order_release);
}

namespace {

// The order the insert modes give, without inserting one by one: a mode
// used alone, or fronts and appends mixed, is one stable sort.
//  - INSERT_BY_LENGTH: longest lookup string first; within one length,
//    shortest other string first; ties keep the order of adding.
//  - INSERT_AT_FRONT: each before all added so far; INSERT_APPEND: after.
// Records leave the order after their removal; where a length insert is
// mixed with the others, its place depends on what the array held then,
// so those inserts are replayed one by one.
struct Placed {
  // Index into m_pairs, which is also the order in which pairs were added.
  std::uint32_t pair;
  // m_pairs size when the pair was removed from this direction, or UINT32_MAX while it is kept.
  std::uint32_t removedAt;
  int mode;
  int lookupLen;
  int otherLen;
};

std::vector<std::uint32_t> SortedPlaces(std::vector<Placed>& placed) {
  // Reaching here with only length inserts uses the length sort; otherwise only fronts and appends
  // remain, since a mix is replayed.
  const bool byLength = std::all_of(placed.begin(), placed.end(),
                                    [](const Placed& p) { return p.mode == INSERT_BY_LENGTH; });
  if (byLength) {
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
      if (a.lookupLen != b.lookupLen) return a.lookupLen > b.lookupLen;
      // ("abc","x"), ("ab","yy"), ("abc","") sort to ("abc",""), ("abc","x"), ("ab","yy").
      return a.otherLen < b.otherLen;
    });
  } else {
    // Fronts in reverse order of adding, then appends in order.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
      const bool frontA = a.mode == INSERT_AT_FRONT;
      const bool frontB = b.mode == INSERT_AT_FRONT;
      if (frontA != frontB) return frontA;
      // Fronts from pairs 0 and 2 with an append from pair 1 give the order 2, 0, 1.
      return frontA && a.pair > b.pair;
    });
  }
  std::vector<std::uint32_t> order;
  for (const Placed& p : placed)
    if (p.removedAt == UINT32_MAX) order.push_back(p.pair);
  return order;
}

std::vector<std::uint32_t> ReplayedPlaces(const std::vector<Placed>& placed) {
  std::vector<const Placed*> array;
  for (const Placed& p : placed) {
    // A record removed when the pair count was s is gone before pair p is added whenever s <=
    // p.pair; records removed after the last add are filtered out at the end instead.
    std::erase_if(array, [&](const Placed* q) { return q->removedAt <= p.pair; });
    // Zero is the place for INSERT_AT_FRONT, which also covers any mode Add normalised.
    std::size_t at = 0;
    if (p.mode == INSERT_APPEND) {
      at = array.size();
    } else if (p.mode == INSERT_BY_LENGTH) {
      while (at < array.size() && array[at]->lookupLen > p.lookupLen) ++at;
      // Equal lengths with a shorter or equal other string stay in front, so ties keep their
      // adding order, as in the stable sort.
      while (at < array.size() && array[at]->lookupLen == p.lookupLen &&
             array[at]->otherLen <= p.otherLen)
        ++at;
    }
    array.insert(array.begin() + static_cast<std::ptrdiff_t>(at), &p);
  }
  std::vector<std::uint32_t> order;
  for (const Placed* p : array)
    if (p->removedAt == UINT32_MAX) order.push_back(p->pair);
  return order;
}

bool MixesLengthWithOthers(const std::vector<Placed>& placed) {
  bool length = false;
  bool other = false;
  // The conditional picks which flag to set.
  for (const Placed& p : placed) (p.mode == INSERT_BY_LENGTH ? length : other) = true;
  return length && other;
}

}  // namespace

template <class Family>
void ConvTable<Family>::Add(const Record& pair, bool forward, bool reverse, int mode) {
  if (!forward && !reverse) return;
  // Any unknown mode is stored as INSERT_AT_FRONT.
  if (mode != INSERT_APPEND && mode != INSERT_BY_LENGTH) mode = INSERT_AT_FRONT;
  const auto directions = static_cast<std::uint8_t>((forward ? 1 : 0) | (reverse ? 2 : 0));
  m_pairs.push_back({pair, directions, static_cast<std::uint8_t>(mode), {kKept, kKept}});
  // Clears the built flag so the next lookup rebuilds both arrays.
  Changed();
}

template <class Family>
template <class Policy, class Turn>
void ConvTable<Family>::RemoveWhere(int direction, std::basic_string_view<typename Policy::Unit> text,
                                    Turn turn) {
  using Unit = typename Policy::Unit;
  for (Pair& pair : m_pairs) {
    // Pairs outside this direction are skipped, as are pairs already removed, so the first removal
    // stamp is kept.
    if (!(pair.directions & (1 << direction)) || pair.removedAt[direction] != kKept) continue;
    // The record as this direction sees it; for ByteFamily in reverse this is a swapped temporary
    // kept alive by the reference.
    const auto& record = turn(pair.record);
    const std::basic_string_view<Unit> lookup(Policy::Lookup(record),
                                              static_cast<std::size_t>(Policy::LookupLen(record)));
    bool equal;
    if constexpr (sizeof(Unit) == 1) {
      equal = platform::EqualNoCase1252(
          std::string_view(reinterpret_cast<const char*>(lookup.data()), lookup.size()),
          std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    } else {
      equal = platform::EqualNoCaseUtf16(lookup, text);
    }
    // Stamped with the current pair count, so pairs added later are not affected by this removal.
    if (equal) pair.removedAt[direction] = static_cast<std::uint32_t>(m_pairs.size());
  }
  Changed();
}

template <class Family>
void ConvTable<Family>::RemoveForward(std::basic_string_view<typename Family::Forward::Unit> text) {
  RemoveWhere<typename Family::Forward>(kConvForward, text,
                                        [](const Record& r) -> const Record& { return r; });
}

template <class Family>
void ConvTable<Family>::RemoveReverse(std::basic_string_view<typename Family::Reverse::Unit> text) {
  RemoveWhere<typename Family::Reverse>(kConvReverse, text,
                                        [](const Record& r) { return Family::Reversed(r); });
}

template <class Family>
template <class Policy, class Turn>
std::vector<typename Policy::Record> ConvTable<Family>::Ordered(int direction, Turn turn) const {
  std::vector<Placed> placed;
  for (std::uint32_t i = 0; i < m_pairs.size(); ++i) {
    const Pair& pair = m_pairs[i];
    // Pairs added without this direction take no place in its array.
    if (!(pair.directions & (1 << direction))) continue;
    const auto& record = turn(pair.record);
    placed.push_back({i, pair.removedAt[direction], pair.mode, Policy::LookupLen(record),
                      Policy::OtherLen(record)});
  }
  const std::vector<std::uint32_t> order =
      MixesLengthWithOthers(placed) ? ReplayedPlaces(placed) : SortedPlaces(placed);
  std::vector<typename Policy::Record> records;
  records.reserve(order.size());
  // Records are turned again so the reverse byte array stores swapped key and value.
  for (std::uint32_t i : order) records.push_back(turn(m_pairs[i].record));
  return records;
}

template <class Family>
void ConvTable<Family>::BuildDirections() const {
  // same passes the record through by reference, while turned returns ByteFamily's swapped copy by
  // value.
  const auto same = [](const Record& r) -> const Record& { return r; };
  const auto turned = [](const Record& r) { return Family::Reversed(r); };
  // The arrays are the table's own derived state, built under its lock.
  const_cast<ConvArray<typename Family::Forward>&>(m_forward)
      .Assign(Ordered<typename Family::Forward>(kConvForward, same));
  const_cast<ConvArray<typename Family::Reverse>&>(m_reverse)
      .Assign(Ordered<typename Family::Reverse>(kConvReverse, turned));
}

// Explicit instantiations make the templates defined in this file usable from other files.
template class ConvTable<ByteFamily>;
template class ConvTable<WordFamily>;

template class ConvArray<LookupByKey>;
template class ConvArray<LookupByBytes>;
template class ConvArray<LookupByWord>;

// --- 8-bit tables -----------------------------------------------------------

namespace {

// CONV_BOTH yields both directions, and any value other than 0, 1 or 2 yields neither, so the
// AddConv functions return early.
bool Goes(int direction, int way) { return direction == CONV_BOTH || direction == way; }

}  // namespace

void AddConv(Byte2ByteTable& table, const TvlUnit* key, const TvlUnit* value, int direction,
             int mode) {
  const bool forward = Goes(direction, CONV_FORWARD_ONLY);
  const bool reverse = Goes(direction, CONV_REVERSE_ONLY);
  if (!forward && !reverse) return;
  // Each direction checks its record, as separate inserts would.
  const s_Byte2ByteConv record = MakeByteRecord(key, value, kLineInsertConv);
  // The result is discarded: this call only runs the length check with the value as the lookup
  // string, as a separate reverse insert would.
  if (forward && reverse) MakeByteRecord(value, key, kLineInsertConv);
  table.Add(record, forward, reverse, mode);
}

void AddConv(Byte2ByteTable& table, const char* key, const TvlUnit* value, int direction,
             int mode) {
  // Plain char strings are read as TvlUnit without conversion.
  AddConv(table, reinterpret_cast<const TvlUnit*>(key), value, direction, mode);
}

void AddConv(Byte2ByteTable& table, const char* key, const char* value, int direction, int mode) {
  AddConv(table, reinterpret_cast<const TvlUnit*>(key), reinterpret_cast<const TvlUnit*>(value),
          direction, mode);
}

// --- 8-bit to UTF-16 tables -------------------------------------------------

void AddConvW(Byte2WordTable& table, const TvlUnit* bytes, const char16_t* word, int direction,
              int mode) {
  const bool forward = Goes(direction, CONV_FORWARD_ONLY);
  const bool reverse = Goes(direction, CONV_REVERSE_ONLY);
  if (!forward && !reverse) return;
  s_Byte2WordConv record{};
  if (forward) record = MakeWordRecord(bytes, word, false, kLineInsertConvW);
  // For both directions the second call overwrites an identical record; it only adds the check
  // reported at the reverse line.
  if (reverse) record = MakeWordRecord(bytes, word, true, kLineInsertConvWRev);
  table.Add(record, forward, reverse, mode);
}

void RemoveConvW(Byte2WordTable& table, const TvlUnit* bytes, const char16_t* word) {
  // Each direction is removed separately: the forward one matches bytes and the reverse one
  // matches word.
  table.RemoveForward(std::basic_string_view<TvlUnit>(bytes, static_cast<std::size_t>(Length(bytes))));
  table.RemoveReverse(std::u16string_view(word, static_cast<std::size_t>(Length(word))));
}

}  // namespace tvl
