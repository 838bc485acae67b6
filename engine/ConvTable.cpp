/*
 * Builds and queries conversion tables whose arrays keep records in a mode-chosen order and answer
 * a lookup with the first record, in that order, whose lookup string begins the text. Free
 * functions turn NUL-terminated strings into records cut to 63 units, insert them into one or both
 * arrays of a table, and copy a found record into caller buffers. After every insert, removal or
 * clear an array rebuilds its whole index: a trie for 8-bit lookup strings, buckets by leading
 * unit for UTF-16 ones. The dumps write each array as text lines.
 */
#include "engine/ConvTable.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "common/ErrorDump.h"
#include "common/Utf.h"
#include "platform/ansi_case.h"

namespace tvl {
namespace {

// Source module and lines named by the inserts' assertion entries.
constexpr const char* kModule = "conversion";
constexpr int kLineInsertConv = 56;
constexpr int kLineInsertConvW = 181;
constexpr int kLineInsertConvWRev = 234;

template <class Unit>
int Length(const Unit* s) {
  int n = 0;
  // A null string counts as empty, length 0.
  if (s)
    while (s[n]) ++n;
  return n;
}

// Copies at most kConvStringMax units and returns the stored length.
template <class Unit>
std::int32_t CopyConvString(Unit (&dest)[kConvStringMax + 1], const Unit* source, int length) {
  // A 70-unit source stores 63 units with the terminator at dest[63]; a length of 0 stores only
  // the terminator.
  const int stored = std::min(length, kConvStringMax);
  if (stored > 0) std::copy(source, source + stored, dest);
  dest[stored] = 0;
  return stored;
}

template <class Unit>
void CopyOut(Unit* out, const Unit* source, int length) {
  // A null buffer is skipped; otherwise it must hold length + 1 units, at most 64.
  if (!out) return;
  std::copy(source, source + length, out);
  out[length] = 0;
}

// A string of 64 units or more is logged, then stored cut to 63 units.
void CheckConvLengths(int lookupLen, int otherLen, int line) {
  if (lookupLen > kConvStringMax || otherLen > kConvStringMax) AssertFailed(kModule, line, 0);
}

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

template <class Unit>
std::uint32_t KeyLead(const Unit* key, int length) {
  if constexpr (sizeof(Unit) == 2) {
    // A key that starts with a high surrogate is filed under 0x10000 | its second unit, the same
    // value FindInBuckets computes from text[1]. For example, D835 DC00 gives 0x1DC00 and bucket
    // 0xDD.
    if (length >= 2 && IsHighSurrogate(key[0])) return 0x10000u | key[1];
  }
  return key[0];
}

}  // namespace

template <class Policy>
void ConvArray<Policy>::RebuildIndex() {
  // The index type depends only on the unit width: 8-bit arrays get the trie, UTF-16 arrays get
  // the buckets.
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
    // The path starts at the root for the first unit, and each later unit adds one child level.
    Branch* branch = &roots[lookup[0]];
    for (int k = 1; k < length; ++k) branch = &branch->children[lookup[k]];
    // Records are visited in increasing i, so a node keeps the earliest record whose string ends
    // there; duplicates later in the array are never returned.
    branch->firstRecord = std::min(branch->firstRecord, i);
  }
  m_trieRoot.fill(kNone);
  m_trieNodes.clear();
  m_trieEdges.clear();
  // Breadth first, so a node's number is known before its edges are laid.
  std::vector<const Branch*> queue;
  // Roots take node numbers 0 to R-1 in unit order, so a root's number is its position in the
  // queue.
  for (const auto& [unit, branch] : roots) {
    m_trieRoot[unit] = static_cast<std::uint32_t>(queue.size());
    queue.push_back(&branch);
  }
  for (std::size_t n = 0; n < queue.size(); ++n) {
    const Branch& branch = *queue[n];
    // Nodes are appended in queue order, so m_trieNodes[n] describes queue[n], and each node's
    // edges sit side by side from firstEdge on.
    m_trieNodes.push_back({branch.firstRecord, static_cast<std::uint32_t>(m_trieEdges.size()),
                           static_cast<std::uint32_t>(branch.children.size())});
    for (const auto& [unit, child] : branch.children) {
      // A child's node number is the queue slot it is about to take.
      m_trieEdges.push_back({unit, static_cast<std::uint32_t>(queue.size())});
      queue.push_back(&child);
    }
  }
  // m_trieLeaf holds pointers into m_records, so it must be refilled after any change that can
  // move or reallocate the records.
  m_trieLeaf.fill(nullptr);
  for (const auto& [unit, branch] : roots)
    if (branch.children.empty()) m_trieLeaf[unit] = &m_records[branch.firstRecord];
}

template <class Policy>
void ConvArray<Policy>::RebuildBuckets() {
  // Counting sort of the records by bucket; within a bucket they keep
  // array order, which the first-match rule of Find relies on.
  std::array<std::uint32_t, kBuckets + 1> counts{};
  // kBuckets marks a record with an empty lookup string, which is left out of every bucket.
  std::vector<std::size_t> bucketOf(m_records.size(), kBuckets);
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    const int length = Policy::LookupLen(m_records[i]);
    if (length == 0) continue;  // an empty lookup string never matches
    bucketOf[i] = conv_detail::Bucket(KeyLead(Policy::Lookup(m_records[i]), length));
    // Counts are shifted by one slot so the prefix sum below turns counts[b] into the start of
    // bucket b.
    ++counts[bucketOf[i] + 1];
  }
  for (std::size_t b = 0; b < kBuckets; ++b) counts[b + 1] += counts[b];
  // The starts are saved before counts is reused as each bucket's write cursor.
  m_bucketStart = counts;
  m_candidates.assign(counts[kBuckets], Candidate{});
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    if (bucketOf[i] == kBuckets) continue;
    const Record& record = m_records[i];
    // Records are placed in increasing i, so each bucket lists them in array order.
    Candidate& candidate = m_candidates[counts[bucketOf[i]]++];
    candidate.record = static_cast<std::uint32_t>(i);
    // Lengths are at most 63, so they fit in the byte.
    candidate.length = static_cast<std::uint8_t>(Policy::LookupLen(record));
    const int inHead = std::min<int>(candidate.length, kCandidateHead);
    std::copy_n(Policy::Lookup(record), inHead, candidate.head);
  }
}

template <class Policy>
void ConvArray<Policy>::Insert(const Record& record, int mode) {
  // at = 0 puts INSERT_AT_FRONT and any mode not listed at the front.
  std::size_t at = 0;
  if (mode == INSERT_APPEND) {
    at = m_records.size();
  } else if (mode == INSERT_BY_LENGTH) {
    // Longest lookup string first; within one length, shortest other string
    // first; ties keep the order in which they were added.
    const int lookupLen = Policy::LookupLen(record);
    const int otherLen = Policy::OtherLen(record);
    while (at < m_records.size()) {
      const int len = Policy::LookupLen(m_records[at]);
      // Example: existing lookup/other lengths are 3/1, 3/4, 2/2, and 3/2 is inserted. Index 0 has
      // equal length 3 and other length 1 <= 2, so at moves to 1. Index 1 has other length 4 > 2,
      // so the walk stops and the new record goes at index 1.
      if (len < lookupLen) break;
      if (len > lookupLen) {
        ++at;
        continue;
      }
      while (at < m_records.size() && Policy::LookupLen(m_records[at]) == lookupLen &&
             Policy::OtherLen(m_records[at]) <= otherLen)
        ++at;
      break;
    }
  }
  m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(at), record);
  // Inserting shifts record numbers and may reallocate m_records, so the trie, the buckets and the
  // leaf pointers are all rebuilt.
  RebuildIndex();
}

template <class Policy>
void ConvArray<Policy>::RemoveNoCase(std::basic_string_view<Unit> text) {
  const auto equal = [&](const Record& record) {
    const std::basic_string_view<Unit> lookup(Policy::Lookup(record), Policy::LookupLen(record));
    if constexpr (sizeof(Unit) == 1) {
      return platform::EqualNoCase1252(
          std::string_view(reinterpret_cast<const char*>(lookup.data()), lookup.size()),
          std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    } else {
      return platform::EqualNoCaseUtf16(lookup, text);
    }
  };
  // erase_if keeps the surviving records in their order, so the first-match order stays the same.
  std::erase_if(m_records, equal);
  RebuildIndex();
}

template <class Policy>
void ConvArray<Policy>::Clear() {
  m_records.clear();
  RebuildIndex();
}

// The member definitions live in this file, so only these three policies can be used.
template class ConvArray<LookupByKey>;
template class ConvArray<LookupByBytes>;
template class ConvArray<LookupByWord>;

// --- 8-bit tables -----------------------------------------------------------

void InsertConv(Byte2ByteArray& array, const TvlUnit* key, const TvlUnit* value, int mode) {
  array.Insert(MakeByteRecord(key, value, kLineInsertConv), mode);
}

void AddConv(Byte2ByteTable& table, const TvlUnit* key, const TvlUnit* value, int direction,
             int mode) {
  // A direction other than the three listed adds nothing.
  if (direction == CONV_BOTH || direction == CONV_FORWARD_ONLY)
    InsertConv(table.m_forward, key, value, mode);
  if (direction == CONV_BOTH || direction == CONV_REVERSE_ONLY)
    InsertConv(table.m_reverse, value, key, mode);
}

void AddConv(Byte2ByteTable& table, const char* key, const TvlUnit* value, int direction,
             int mode) {
  AddConv(table, reinterpret_cast<const TvlUnit*>(key), value, direction, mode);
}

void AddConv(Byte2ByteTable& table, const char* key, const char* value, int direction, int mode) {
  AddConv(table, reinterpret_cast<const TvlUnit*>(key), reinterpret_cast<const TvlUnit*>(value),
          direction, mode);
}

int FindConv(const Byte2ByteArray& array, const TvlUnit* text, TvlUnit* out, TvlUnit* outKey) {
  // Both outputs are emptied first, so a miss leaves empty strings.
  if (out) out[0] = 0;
  if (outKey) outKey[0] = 0;
  const s_Byte2ByteConv* record = array.Find(text);
  if (!record) return 0;
  CopyOut(out, record->value, record->valueLen);
  CopyOut(outKey, record->key, record->keyLen);
  // This is the number of text units the match consumes. Empty keys are never indexed, so 0 always
  // means no match.
  return record->keyLen;
}

int FindConvFwd(const Byte2ByteTable& table, const TvlUnit* text, TvlUnit* out, TvlUnit* outKey) {
  return FindConv(table.m_forward, text, out, outKey);
}

int FindConvRev(const Byte2ByteTable& table, const TvlUnit* text, TvlUnit* out, TvlUnit* outKey) {
  return FindConv(table.m_reverse, text, out, outKey);
}

void RemoveConvKey(Byte2ByteArray& array, const TvlUnit* text) {
  // A null text gives an empty view, which matches no stored lookup string.
  array.RemoveNoCase(std::basic_string_view<TvlUnit>(text, static_cast<std::size_t>(Length(text))));
}

void RemoveConv(Byte2ByteTable& table, const TvlUnit* key, const TvlUnit* value) {
  // Every forward record with this key goes, whatever its value, and every reverse record keyed by
  // this value goes too.
  RemoveConvKey(table.m_forward, key);
  RemoveConvKey(table.m_reverse, value);
}

namespace {

std::string AsText(const TvlUnit* s, int length) {
  return std::string(reinterpret_cast<const char*>(s), static_cast<std::size_t>(length));
}

std::string AsText(const char16_t* s, int length) {
  // UTF-16 strings are written as UTF-8; 8-bit strings are written raw.
  return Utf16ToUtf8(std::u16string_view(s, static_cast<std::size_t>(length)));
}

// Writes one array as "lookup:\t\tother" lines under a title.
template <class Array, class Lookup, class Other>
void DumpArray(std::ofstream& file, const char* title, const Array& array, Lookup lookup,
               Other other) {
  file << title << "Total Elements: " << array.size() << "\n\n";
  for (const auto& record : array) file << lookup(record) << ":\t\t" << other(record) << "\n";
}

}  // namespace

// Diagnostic dumps: they write their file and open no viewer.
bool DumpByte2Byte(const Byte2ByteTable& table, const std::string& path) {
  // A file that cannot be opened leaves the stream failed, so the dump returns false.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  const auto key = [](const s_Byte2ByteConv& r) { return AsText(r.key, r.keyLen); };
  const auto value = [](const s_Byte2ByteConv& r) { return AsText(r.value, r.valueLen); };
  DumpArray(file, "Input to Output:\n", table.m_forward, key, value);
  DumpArray(file, "\n\nOutput to Input:\n", table.m_reverse, key, value);
  file.flush();
  return static_cast<bool>(file);
}

// --- 8-bit to UTF-16 tables -------------------------------------------------

void InsertConvW(Byte2WordArray& array, const TvlUnit* bytes, const char16_t* word, int mode) {
  array.Insert(MakeWordRecord(bytes, word, false, kLineInsertConvW), mode);
}

void InsertConvWRev(Word2ByteArray& array, const char16_t* word, const TvlUnit* bytes, int mode) {
  // With byWord true the word is checked as the lookup string.
  array.Insert(MakeWordRecord(bytes, word, true, kLineInsertConvWRev), mode);
}

void AddConvW(Byte2WordTable& table, const TvlUnit* bytes, const char16_t* word, int direction,
              int mode) {
  // Unlike AddConv, this returns early on an unknown direction, though the result is the same:
  // nothing is added.
  if (direction != CONV_BOTH && direction != CONV_FORWARD_ONLY && direction != CONV_REVERSE_ONLY)
    return;
  if (direction != CONV_REVERSE_ONLY) InsertConvW(table.m_forward, bytes, word, mode);
  if (direction != CONV_FORWARD_ONLY) InsertConvWRev(table.m_reverse, word, bytes, mode);
}

int FindConvW(const Byte2WordTable& table, const TvlUnit* text, char16_t* out, TvlUnit* outBytes) {
  if (out) out[0] = 0;
  if (outBytes) outBytes[0] = 0;
  const s_Byte2WordConv* record = table.m_forward.Find(text);
  if (!record) return 0;
  CopyOut(out, record->word, record->wordLen);
  CopyOut(outBytes, record->bytes, record->bytesLen);
  // The count is in 8-bit units of the text; FindConvWRev returns UTF-16 units.
  return record->bytesLen;
}

int FindConvWRev(const Byte2WordTable& table, const char16_t* text, TvlUnit* out,
                 char16_t* outWord) {
  if (out) out[0] = 0;
  if (outWord) outWord[0] = 0;
  const s_Byte2WordConv* record = table.m_reverse.Find(text);
  if (!record) return 0;
  CopyOut(out, record->bytes, record->bytesLen);
  CopyOut(outWord, record->word, record->wordLen);
  return record->wordLen;
}

void RemoveConvWKey(Byte2WordArray& array, const TvlUnit* text) {
  array.RemoveNoCase(std::basic_string_view<TvlUnit>(text, static_cast<std::size_t>(Length(text))));
}

void RemoveConvWKeyRev(Word2ByteArray& array, const char16_t* text) {
  array.RemoveNoCase(std::u16string_view(text, static_cast<std::size_t>(Length(text))));
}

void RemoveConvW(Byte2WordTable& table, const TvlUnit* bytes, const char16_t* word) {
  RemoveConvWKey(table.m_forward, bytes);
  RemoveConvWKeyRev(table.m_reverse, word);
}

bool DumpByte2Word(const Byte2WordTable& table, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  const auto bytes = [](const s_Byte2WordConv& r) { return AsText(r.bytes, r.bytesLen); };
  const auto word = [](const s_Byte2WordConv& r) { return AsText(r.word, r.wordLen); };
  DumpArray(file, "Byte to Word:\n", table.m_forward, bytes, word);
  // The reverse section prints the word first, since the word is what that array is looked up by.
  DumpArray(file, "\n\nWord to Byte:\n", table.m_reverse, word, bytes);
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace tvl
