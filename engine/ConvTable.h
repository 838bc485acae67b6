#pragma once
// Conversion tables: pairs of record arrays, one per direction, kept in an
// order that makes the first match of a scan the longest one. A small index
// by leading unit finds that first match without scanning whole arrays.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TvlCode.h"

namespace tvl {

inline constexpr int kConvStringMax = 63;  // units, without the terminator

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
  // Removes every record whose lookup string equals text, ignoring case.
  void RemoveNoCase(std::basic_string_view<Unit> text);
  void Clear();

 private:
  static constexpr std::size_t kBuckets = 256;
  void RebuildIndex();
  static bool BeginsWith(const Unit* text, const Record& record);

  std::vector<Record> m_records;
  // For each bucket of leading units, the indices of its records in array
  // order; a text only needs to be compared with its own buckets.
  std::array<std::vector<std::uint32_t>, kBuckets> m_index;
};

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
