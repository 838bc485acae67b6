#pragma once
// Characters a conversion leaves out of its input because the reader it
// goes through has no reading for them, counted so that the user can be
// told.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "tvl_util/ScriptPlugin.h"

namespace tvl::util {

// What the neighbourhood of a character that reads as nothing alone and
// with either neighbour tells: read in it, not read, or not asked, as the
// character was found read as nothing in enough neighbourhoods already.
enum class Neighbourhood : std::uint8_t { Read, NotRead, NotAsked };

// How many characters were left out, and the first few of them.
class LeftOut {
 public:
  void Clear();
  void Add(char32_t c);
  // A character whose neighbourhood a reader (a plugin and its format) was
  // asked about.
  void AddInNeighbourhood(const void* plugin, const char* format, char32_t c, Neighbourhood found);
  // Those of a later part of the text.
  void Add(const LeftOut& later);
  std::size_t Count() const { return m_count; }
  // The warning for the user, e.g. "3 characters of the input have no
  // reading and were left out: U+0078 U+0101"; empty when none were.
  std::string Warning() const;

  // Keeps what a part of the text found in order, so that Add(part) counts
  // it as if the one check had gone on through it: a check of the parts on
  // several threads then counts as one check of the whole text.
  void KeepForLater() { m_keeping = true; }

  // After this many neighbourhoods that read it as nothing, a character is
  // taken to be left out wherever it stands, so that text full of it costs
  // no more plugin calls.
  static constexpr int kEnoughNeighbourhoods = 16;

 private:
  struct Found {
    const void* plugin;  // null: left out in any case
    const char* format;
    char32_t c;
    Neighbourhood found;
  };
  static constexpr std::size_t kShown = 8;
  std::size_t m_count = 0;
  std::vector<char32_t> m_first;  // distinct, in the order met
  bool m_keeping = false;
  std::vector<Found> m_kept;
  // Neighbourhoods that read a character as nothing, by reader.
  std::map<std::tuple<const void*, std::string, char32_t>, int> m_notRead;
};

// Finds the characters one plugin's reader of one format leaves out. It
// asks the plugin what it reads for each character once; only a character
// that reads as nothing alone is asked again with its neighbours, as it
// may be part of a spelling ("~" in the phonetic "k~ru").
class ReaderCheck {
 public:
  ReaderCheck(ScriptPlugin& plugin, const char* format);
  // Adds the characters of text that the reader leaves out.
  void Check(std::u16string_view text, LeftOut& leftOut);
  // The same for UTF-8 text.
  void CheckUtf8(std::string_view text, LeftOut& leftOut);
  // Whether the reader reads the character alone as something.
  bool ReadsAlone(char32_t c);

 private:
  void CheckWhole(std::string_view text, LeftOut& leftOut);
  // The usual case, at one look: a character already found read alone.
  bool IsKnownRead(char32_t c) const { return c < kTableEnd && m_alone[c] == kKnownRead; }
  // Whether the pair of ASCII characters reads otherwise without the one at
  // at (0 or 1).
  bool AsciiPairReads(unsigned char first, unsigned char second, int at);
  bool ReadsInContext(const std::vector<char32_t>& text, std::size_t at);
  bool ReadsWithANeighbour(const std::vector<char32_t>& text, std::size_t at);
  // Whether text[at], a combining mark, makes one letter with the letter
  // before it that the reader reads as it reads the two.
  bool ReadsWithItsLetter(const std::vector<char32_t>& text, std::size_t at);
  Neighbourhood AskNeighbourhood(const std::vector<char32_t>& text, std::size_t at);
  // Whether text reads otherwise without text[at], in a window of the
  // characters before and after it.
  bool ReadsBetween(const std::vector<char32_t>& text, std::size_t at, std::size_t before,
                    std::size_t after);
  // The same for a character and one neighbour, at index at of the pair.
  bool PairReads(char32_t first, char32_t second, std::size_t at);
  // Asks the plugin, remembering nothing.
  bool AskPair(char32_t first, char32_t second, std::size_t at);
  bool ReadsAlike(const std::u32string& a, const std::u32string& b);
  std::string Read(const std::u32string& text);

  ScriptPlugin& m_plugin;
  const char* m_format;
  // Code points below this (the Indian scripts' blocks, Grantha's and
  // Tulu's included) are looked up in a table, the rest in a map.
  static constexpr char32_t kTableEnd = 0x11400;
  static constexpr std::uint8_t kKnownRead = 1;
  std::vector<std::uint8_t> m_alone;  // by code point: 0 unknown, 1 read, 2 not
  std::vector<std::uint8_t> m_asciiPairs[2];
  std::array<bool, 256> m_asciiRead{};  // by byte: ASCII found read alone
  std::unordered_map<char32_t, std::uint8_t> m_aloneAbove;
  std::unordered_map<std::uint64_t, bool> m_pairs;
  struct PairSlot {
    std::uint64_t key = ~std::uint64_t{0};  // no pair's key: it takes 43 bits
    bool read = false;
  };
  static constexpr unsigned kRecentPairBits = 10;
  std::array<PairSlot, std::size_t{1} << kRecentPairBits> m_recentPairs{};
  std::unordered_map<std::u32string, bool> m_contexts;
  std::unordered_map<std::uint64_t, bool> m_withLetter;  // by the letter made and the one it is made from
  std::unordered_map<char32_t, int> m_leftOutCount;  // context checks that found none
  std::vector<char32_t> m_text;
  std::u16string m_utf16;
  std::u16string m_wide;
  std::string m_bytes;
};

// The checks of one converting thread, one per plugin and format.
class ReaderChecks {
 public:
  ReaderCheck& For(ScriptPlugin& plugin, const char* format);

 private:
  struct Entry {
    ScriptPlugin* plugin;
    std::string format;
    std::unique_ptr<ReaderCheck> check;
  };
  std::vector<Entry> m_entries;
};

}  // namespace tvl::util
