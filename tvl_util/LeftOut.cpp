#include "tvl_util/LeftOut.h"

#include <algorithm>
#include <cstdio>

#include "common/ScriptClass.h"
#include "common/Utf.h"
#include "host/tvl_host.h"
#include "tvl_util/LatinNotation.h"

namespace tvl::util {
namespace {

enum : std::uint8_t { kUnknown, kRead, kNotRead };
static_assert(kRead == 1);  // ReaderCheck::kKnownRead

// Characters on either side that may make one spelling with a character.
constexpr std::size_t kNeighbours = 3;
constexpr int kEnoughNeighbourhoods = LeftOut::kEnoughNeighbourhoods;

// The neighbourhoods remembered at most, so that memory stays bounded.
constexpr std::size_t kMostContexts = 1 << 16;

bool IsJoinerOrControl(char32_t c) { return c < 0x20 || c == 0x200C || c == 0x200D; }

}  // namespace

void LeftOut::Clear() {
  m_count = 0;
  m_first.clear();
  m_kept.clear();
  m_notRead.clear();
}

void LeftOut::Add(char32_t c) {
  if (m_keeping) {
    m_kept.push_back({nullptr, nullptr, c, Neighbourhood::NotRead});
    return;
  }
  ++m_count;
  if (m_first.size() < kShown && std::find(m_first.begin(), m_first.end(), c) == m_first.end())
    m_first.push_back(c);
}

void LeftOut::AddInNeighbourhood(const void* plugin, const char* format, char32_t c,
                                 Neighbourhood found) {
  if (m_keeping) {
    m_kept.push_back({plugin, format, c, found});
  } else if (found != Neighbourhood::Read) {
    Add(c);
  }
}

void LeftOut::Add(const LeftOut& later) {
  const std::size_t count = m_count + later.m_count;
  for (const char32_t c : later.m_first) Add(c);
  m_count = count;
  // A part's check had counted only its own neighbourhoods: one that goes
  // on from here has asked no more than it (a character it took as left
  // out unasked is so here too), and asked where this one would.
  for (const Found& found : later.m_kept) {
    if (!found.plugin) {
      Add(found.c);
      continue;
    }
    int& notRead = m_notRead[{found.plugin, found.format, found.c}];
    if (notRead >= kEnoughNeighbourhoods) {
      Add(found.c);
    } else if (found.found != Neighbourhood::Read) {
      ++notRead;
      Add(found.c);
    }
  }
}

std::string LeftOut::Warning() const {
  if (m_count == 0) return {};
  std::string text = std::to_string(m_count) +
                     (m_count == 1 ? " character of the input has" : " characters of the input have") +
                     " no reading and " + (m_count == 1 ? "was" : "were") + " left out:";
  for (const char32_t c : m_first) {
    char code[16];
    std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
    text += code;
  }
  return text;
}

ReaderCheck::ReaderCheck(ScriptPlugin& plugin, const char* format)
    : m_plugin(plugin), m_format(format), m_alone(kTableEnd, kUnknown) {
  for (auto& pairs : m_asciiPairs) pairs.assign(128 * 128, kUnknown);
}

void ReaderCheck::Check(std::u16string_view text, LeftOut& leftOut) {
  const auto decode = [&](std::size_t& i) -> char32_t {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
      return SurrogatesToCodePoint(text[i - 1], text[i]);
    }
    return text[i];
  };
  // Most text holds only characters read alone: one look each.
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char32_t c = decode(i);
    if (!(IsKnownRead(c) || IsJoinerOrControl(c) || ReadsAlone(c))) break;
  }
  if (i == text.size()) return;
  m_text.clear();
  for (i = 0; i < text.size(); ++i) m_text.push_back(decode(i));
  for (std::size_t at = 0; at < m_text.size(); ++at) {
    const char32_t c = m_text[at];
    if (IsKnownRead(c) || IsJoinerOrControl(c) || ReadsAlone(c) || ReadsWithANeighbour(m_text, at) ||
        ReadsWithItsLetter(m_text, at))
      continue;
    leftOut.AddInNeighbourhood(&m_plugin, m_format, c, AskNeighbourhood(m_text, at));
  }
}

void ReaderCheck::CheckUtf8(std::string_view text, LeftOut& leftOut) {
  // Phonetic text is ASCII, and its characters that read as nothing alone
  // are mostly read with the one after or before them: a look or two each.
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const bool* asciiRead = m_asciiRead.data();
  LeftOut ofText;
  for (std::size_t i = 0; i < text.size(); ++i) {
    while (i < text.size() && asciiRead[bytes[i]]) ++i;  // the usual case
    if (i == text.size()) break;
    const unsigned char c = bytes[i];
    if (c >= 0x80) return CheckWhole(text, leftOut);
    if (IsJoinerOrControl(c) || ReadsAlone(c)) continue;
    if (i + 1 < text.size() && bytes[i + 1] < 0x80 && AsciiPairReads(c, bytes[i + 1], 0)) continue;
    if (i > 0 && AsciiPairReads(bytes[i - 1], c, 1)) continue;
    const std::size_t first = i >= kNeighbours ? i - kNeighbours : 0;
    const std::size_t last = std::min(text.size(), i + kNeighbours + 1);
    m_text.assign(bytes + first, bytes + last);
    if (std::any_of(m_text.begin(), m_text.end(), [](char32_t b) { return b >= 0x80; }))
      return CheckWhole(text, leftOut);
    if (!ReadsInContext(m_text, i - first)) ofText.Add(c);
  }
  leftOut.Add(ofText);
}

void ReaderCheck::CheckWhole(std::string_view text, LeftOut& leftOut) {
  m_wide.clear();
  AppendUtf8AsUtf16(m_wide, text);
  Check(m_wide, leftOut);
}

bool ReaderCheck::AsciiPairReads(unsigned char first, unsigned char second, int at) {
  std::uint8_t& known = m_asciiPairs[static_cast<std::size_t>(at)][first * 128u + second];
  if (known == kUnknown) known = AskPair(first, second, static_cast<std::size_t>(at)) ? kRead : kNotRead;
  return known == kRead;
}

bool ReaderCheck::ReadsAlone(char32_t c) {
  std::uint8_t& known = c < kTableEnd ? m_alone[c] : m_aloneAbove[c];
  if (known == kUnknown) {
    known = Read(std::u32string(1, c)).empty() ? kNotRead : kRead;
    if (c < 0x80) m_asciiRead[c] = known == kRead;
  }
  return known == kRead;
}

bool ReaderCheck::ReadsInContext(const std::vector<char32_t>& text, std::size_t at) {
  return ReadsWithANeighbour(text, at) || AskNeighbourhood(text, at) == Neighbourhood::Read;
}

bool ReaderCheck::ReadsWithANeighbour(const std::vector<char32_t>& text, std::size_t at) {
  // With the character after it or the one before, which answer for most
  // spellings and are few.
  return ReadsBetween(text, at, 0, 1) || ReadsBetween(text, at, 1, 0);
}

bool ReaderCheck::ReadsWithItsLetter(const std::vector<char32_t>& text, std::size_t at) {
  // A mark read with its letter may add nothing to the reading (the
  // plugins read o as ō): it is read when the reader reads the letter it
  // makes, and reads it as the letter and the mark.
  if (at == 0 || !IsCombiningMark(text[at])) return false;
  std::size_t start = at - 1;
  while (start > 0 && IsCombiningMark(text[start])) --start;
  char32_t letter = text[start];
  for (std::size_t i = start + 1; i <= at && letter != 0; ++i) letter = ComposeLatin(letter, text[i]);
  if (letter == 0) return false;
  const std::uint64_t key = (std::uint64_t{letter} << 21) | text[start];
  if (const auto known = m_withLetter.find(key); known != m_withLetter.end()) return known->second;
  const std::u32string apart(text.begin() + static_cast<std::ptrdiff_t>(start),
                             text.begin() + static_cast<std::ptrdiff_t>(at + 1));
  const std::string reading = Read(std::u32string(1, letter));
  const bool read = !reading.empty() && reading == Read(apart);
  if (m_withLetter.size() >= kMostContexts) m_withLetter.clear();
  m_withLetter.emplace(key, read);
  return read;
}

Neighbourhood ReaderCheck::AskNeighbourhood(const std::vector<char32_t>& text, std::size_t at) {
  int& leftOutCount = m_leftOutCount[text[at]];
  if (leftOutCount >= kEnoughNeighbourhoods) return Neighbourhood::NotAsked;
  if (ReadsBetween(text, at, kNeighbours, kNeighbours)) return Neighbourhood::Read;
  ++leftOutCount;
  return Neighbourhood::NotRead;
}

bool ReaderCheck::ReadsBetween(const std::vector<char32_t>& text, std::size_t at,
                               std::size_t before, std::size_t after) {
  const std::size_t first = at >= before ? at - before : 0;
  const std::size_t last = std::min(text.size(), at + after + 1);
  if (last - first == 1) return false;  // no neighbour on that side
  if (last - first == 2) return PairReads(text[first], text[first + 1], at - first);
  std::u32string with(text.begin() + static_cast<std::ptrdiff_t>(first),
                      text.begin() + static_cast<std::ptrdiff_t>(last));
  std::u32string key = with;
  key += U'\0';
  key += static_cast<char32_t>(at - first);
  if (const auto known = m_contexts.find(key); known != m_contexts.end()) return known->second;
  std::u32string without = with;
  without.erase(at - first, 1);
  const bool read = !ReadsAlike(with, without);
  if (m_contexts.size() >= kMostContexts) m_contexts.clear();
  m_contexts.emplace(std::move(key), read);
  return read;
}

bool ReaderCheck::PairReads(char32_t first, char32_t second, std::size_t at) {
  // Code points take 21 bits: the pair and the side make one key, with no
  // string built for the usual look (a sign after its letter).
  const std::uint64_t key = (std::uint64_t{first} << 22) | (std::uint64_t{second} << 1) | at;
  // The pairs of the last few looks first: a script's text asks the same
  // few signs after the same letters again and again.
  PairSlot& slot = m_recentPairs[(key * 0x9E3779B97F4A7C15ull) >> (64 - kRecentPairBits)];
  if (slot.key == key) return slot.read;
  bool read;
  if (const auto known = m_pairs.find(key); known != m_pairs.end()) {
    read = known->second;
  } else {
    read = AskPair(first, second, at);
    if (m_pairs.size() >= kMostContexts) m_pairs.clear();
    m_pairs.emplace(key, read);
  }
  slot = {key, read};
  return read;
}

bool ReaderCheck::AskPair(char32_t first, char32_t second, std::size_t at) {
  const std::u32string pair{first, second};
  return !ReadsAlike(pair, pair.substr(1 - at, 1));
}

bool ReaderCheck::ReadsAlike(const std::u32string& a, const std::u32string& b) {
  const std::string readA = Read(a);
  return readA == Read(b);
}

std::string ReaderCheck::Read(const std::u32string& text) {
  m_utf16.clear();
  for (const char32_t c : text) {
    char16_t units[2];
    m_utf16.append(units, static_cast<std::size_t>(CodePointToUtf16(c, units)));
  }
  m_bytes.clear();
  Failure ignored;  // a text read as nothing may be answered as a failure
  std::string read;
  if (host::UnitBytesOfFormat(m_format) == 2) {
    m_plugin.ConvertAppend(m_utf16.c_str(), m_format, "TVLCODE", read, ignored);
  } else {
    AppendUtf16AsUtf8(m_bytes, m_utf16);
    m_plugin.ConvertAppend(m_bytes.c_str(), m_format, "TVLCODE", read, ignored);
  }
  return read;
}

ReaderCheck& ReaderChecks::For(ScriptPlugin& plugin, const char* format) {
  for (Entry& entry : m_entries)
    if (entry.plugin == &plugin && entry.format == format) return *entry.check;
  m_entries.push_back({&plugin, format, std::make_unique<ReaderCheck>(plugin, format)});
  return *m_entries.back().check;
}

}  // namespace tvl::util
