#pragma once
// The tokens of an 8-bit reader kept for every pair of bytes, so that most
// tokens cost one look: the token at the first byte, or, where it takes that
// byte alone and the second byte's token depends on no byte after it, both
// tokens. Pairs that begin a longer lookup string have a node of answers by
// the third byte. What is kept comes from the reader's own token by its
// tables, asked once per pair when the answers are derived; an answer with
// consumed 0 sends the reader back to that token.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/lookup/ConvTable.h"
#include "engine/lookup/TextRun.h"
#include "engine/TvlCode.h"

namespace tvl {

class PairReads {
 public:
  struct Read {
    // The tokens' units; where a pair begins a longer string, the number of
    // its node (from 1), as a 16-bit word.
    TvlUnit units[2];
    std::uint8_t consumed;  // 0: not kept, ask the node or the tables
    std::uint8_t length : 7;
    std::uint8_t twoTokens : 1;
  };
  static_assert(sizeof(Read) == 4, "a pair's answer is copied as one word");

  // Derives the answers. keys are every lookup string a token may match;
  // tokenOf(text, token) gives the token by the tables at a NUL-terminated
  // text, into a token of room for any; kept(token, step) says whether that
  // token holds whatever the text goes on with (false where a rule of the
  // reader looks past it).
  template <class TokenOf, class Kept>
  void Build(const std::vector<std::basic_string<TvlUnit>>& keys, TokenOf tokenOf, Kept kept);

  // The token at text where the pairs keep it; {0, 0} and no token where
  // they do not. Reads text[1] (text[2] for a node) as the tables would.
  TokenStep Token(const TvlUnit* text, TvlUnit* token) const {
    const Read* read = &m_reads[PairAt(text)];
    // The first of two tokens takes its lead byte alone.
    if (read->twoTokens) read = &m_reads[PairOf(text[0], 0)];
    if (!read->consumed) read = NodeRead(*read, text);
    if (!read || !read->consumed) return {0, 0};
    std::memcpy(token, read->units, sizeof read->units);
    token[read->length] = 0;
    return {read->consumed, read->length};
  }

  // Reads tokens from text while two units remain in its n units (a pair
  // never takes a unit from past the run's end) and out has more than room
  // units left: each is written in place with no terminator. Tokens the
  // pairs do not keep come from readToken(position, token), written in
  // place too, fewer than room units. consumed and written receive where
  // it stopped. A long run is read in parts cut right after blanks, the
  // tokens of several parts at once (see ReadBlockInParts); what is written
  // is what reading token by token writes, unit for unit, past the last
  // token too.
  template <class ReadToken>
  void ReadWhileRoom(const TvlUnit* text, int n, TvlUnit* out, int outSize, int room, int& consumed,
                     int& written, ReadToken readToken);

  // The parts read at once: 1 reads token by token. For comparing the two.
  void SetPartsAtOnce(int parts) { m_partsAtOnce = std::clamp(parts, 1, kMostParts); }
  static constexpr int kMostParts = 4;
  // Of the last run read, the later parts cut and those whose reads were
  // kept, the others read again token by token: a cut where the tokens do
  // not begin, or out too short for a part, keeps none.
  struct PartsRead {
    int cut = 0;
    int kept = 0;
  };
  PartsRead LastPartsRead() const { return m_lastPartsRead; }

 private:
  static constexpr std::size_t kPairCount = 256 * 256;

  // A pair's place: the lead byte in the low bits, so that on a
  // little-endian machine it is the two bytes loaded as one word.
  static constexpr unsigned PairOf(unsigned lead, unsigned next) { return PairIndexOf(lead, next); }
  static unsigned PairAt(const TvlUnit* text) { return PairIndexAt(text); }

  void IndexNode(const std::vector<std::basic_string<TvlUnit>>& keys, int lead, int next,
                 const auto& keptRead);
  void JoinSingleByteTokens();
  // The node's answer, by the third byte, for a pair's read that is not
  // kept; null where the pair has no node.
  const Read* NodeRead(const Read& read, const TvlUnit* text) const {
    std::uint16_t node;
    std::memcpy(&node, read.units, sizeof node);
    if (node == 0) return nullptr;
    return &m_reads[kPairCount + (node - 1u) * 256u + text[2]];
  }

  // Reads tokens from at while at < end - 1 and out has more than room
  // units left, token by token, from where the text is read as one part
  // or where a part goes on after its tokens read with the others'.
  template <class ReadToken>
  void ReadOnePart(const TvlUnit* text, int end, int& at, TvlUnit* out, int outSize, int room, int& length,
                   ReadToken& readToken) const;
  // Reads about kBlockUnits units from at in Parts parts at once, or token
  // by token where no cut is found; false where the rest is left to
  // ReadOnePart: the run too short for parts or out too near its end.
  template <int Parts, class ReadToken>
  bool ReadBlockInParts(const TvlUnit* text, int n, int& at, TvlUnit* out, int outSize, int room, int& length,
                        ReadToken& readToken);
  // Where a part may begin: right after a blank, searched back from
  // target down to after floor; 0 where there is none.
  int CutBefore(const TvlUnit* text, int target, int floor) const;

  static constexpr TvlUnit kBlank = 0x20;
  // Input units per block read in parts, and the fewest worth cutting.
  static constexpr int kBlockUnits = 16 * 1024;
  static constexpr int kFewestPartUnits = 64;
  // How far back from an even share a cut is looked for.
  static constexpr int kCutReach = 256;
  static constexpr int kDefaultParts = 4;

  // kPairCount answers by pair, then 256 per node.
  std::vector<Read> m_reads;
  std::size_t m_nodeCount = 0;
  // Whether every token ends at a blank it holds (no lookup string goes on
  // past one), so that the text right after a blank begins a token.
  bool m_blanksEndTokens = false;
  int m_partsAtOnce = kDefaultParts;
  // The later parts' output, copied after the first part's: the reader
  // owning these answers belongs to one conversion context at a time.
  AsideBuffer<TvlUnit> m_partOutput;
  PartsRead m_lastPartsRead;
};

// Where no string of three bytes or more begins with a pair, its token is
// what the tables give the two bytes alone; where no string of two bytes or
// more does, what they give its lead byte alone. Runs of control bytes go
// on as long as they last: those pairs ask the tables.
template <class TokenOf, class Kept>
void PairReads::Build(const std::vector<std::basic_string<TvlUnit>>& keys, TokenOf tokenOf, Kept kept) {
  m_reads.assign(kPairCount, Read{});
  m_nodeCount = 0;
  const auto keptRead = [&](const TvlUnit* text) {
    // Room for any table string copied in fixed blocks, or a control run.
    TvlUnit token[kConvStringMax + kShortTokenCopy + TVL_MAX_CONTROL_RUN + 1];
    const TokenStep step = tokenOf(text, token);
    Read read{};
    if (step.length > static_cast<int>(sizeof read.units) || step.consumed < 1 || !kept(token, step))
      return read;
    read.consumed = static_cast<std::uint8_t>(step.consumed);
    read.length = static_cast<std::uint8_t>(step.length) & 0x7F;
    std::copy_n(token, step.length, read.units);
    return read;
  };
  for (int lead = 1; lead < 256; ++lead) {
    // Per next byte: 1 where a string of two bytes or more begins with the
    // pair, 2 where one of three or more does.
    std::array<std::uint8_t, 256> begins{};
    for (const auto& key : keys)
      if (key.size() >= 2 && key[0] == lead) begins[key[1]] |= static_cast<std::uint8_t>(key.size() > 2 ? 3 : 1);
    const TvlUnit alone[] = {static_cast<TvlUnit>(lead), 0};
    const Read leadAlone = keptRead(alone);
    for (int next = 0; next < 256; ++next) {
      if (lead < TVL_FIRST_PRINTABLE && next != 0 && next < TVL_FIRST_PRINTABLE) continue;
      if (begins[next] & 2) {
        Read& read = m_reads[PairOf(lead, next)];
        const auto node = static_cast<std::uint16_t>(++m_nodeCount);
        std::memcpy(read.units, &node, sizeof node);
        IndexNode(keys, lead, next, keptRead);
        continue;
      }
      const TvlUnit both[] = {static_cast<TvlUnit>(lead), static_cast<TvlUnit>(next), 0};
      m_reads[PairOf(lead, next)] = begins[next] ? keptRead(both) : leadAlone;
    }
  }
  JoinSingleByteTokens();
  m_blanksEndTokens = std::none_of(keys.begin(), keys.end(), [](const std::basic_string<TvlUnit>& key) {
    const auto blank = key.find(kBlank);
    return blank != std::basic_string<TvlUnit>::npos && blank + 1 < key.size();
  });
}

// The answers for a pair that begins a longer string, by the third byte,
// made the same way one byte further on.
inline void PairReads::IndexNode(const std::vector<std::basic_string<TvlUnit>>& keys, int lead, int next,
                                 const auto& keptRead) {
  std::array<std::uint8_t, 256> begins{};
  for (const auto& key : keys)
    if (key.size() >= 3 && key[0] == lead && key[1] == next) begins[key[2]] |= static_cast<std::uint8_t>(key.size() > 3 ? 3 : 1);
  const TvlUnit pair[] = {static_cast<TvlUnit>(lead), static_cast<TvlUnit>(next), 0};
  const Read pairAlone = keptRead(pair);
  for (int third = 0; third < 256; ++third) {
    const TvlUnit triple[] = {pair[0], pair[1], static_cast<TvlUnit>(third), 0};
    Read read{};
    if (!(begins[third] & 2)) read = begins[third] ? keptRead(triple) : pairAlone;
    m_reads.push_back(read);
  }
}

// A pair whose first token takes its lead byte alone, before a byte whose
// token no byte after it changes, gives both tokens in one look.
inline void PairReads::JoinSingleByteTokens() {
  std::array<bool, 256> decidedAlone{};
  for (int unit = TVL_FIRST_PRINTABLE; unit < 256; ++unit) {
    const Read& first = m_reads[PairOf(unit, 0)];
    decidedAlone[unit] = first.consumed == 1;
    for (int next = 1; next < 256 && decidedAlone[unit]; ++next) {
      const Read& read = m_reads[PairOf(unit, next)];
      decidedAlone[unit] = read.consumed == 1 && read.length == first.length &&
                           std::equal(read.units, read.units + read.length, first.units);
    }
  }
  for (unsigned lead = 0; lead < 256; ++lead) {
    for (unsigned next = 0; next < 256; ++next) {
      Read& read = m_reads[PairOf(lead, next)];
      const Read& second = m_reads[PairOf(next, 0)];
      if (read.consumed != 1 || !decidedAlone[next] ||
          read.length + second.length > static_cast<int>(sizeof read.units))
        continue;
      std::copy_n(second.units, second.length, read.units + read.length);
      read.length = (read.length + second.length) & 0x7F;
      read.consumed = 2;
      read.twoTokens = 1;
    }
  }
}

template <class ReadToken>
void PairReads::ReadWhileRoom(const TvlUnit* text, int n, TvlUnit* out, int outSize, int room,
                              int& consumed, int& written, ReadToken readToken) {
  int at = 0;
  int length = 0;
  m_lastPartsRead = {};
  if (m_blanksEndTokens) {
    switch (m_partsAtOnce) {
      case 2: while (ReadBlockInParts<2>(text, n, at, out, outSize, room, length, readToken)) {} break;
      case 3: while (ReadBlockInParts<3>(text, n, at, out, outSize, room, length, readToken)) {} break;
      case 4: while (ReadBlockInParts<4>(text, n, at, out, outSize, room, length, readToken)) {} break;
      default: break;
    }
  }
  ReadOnePart(text, n, at, out, outSize, room, length, readToken);
  consumed = at;
  written = length;
}

template <class ReadToken>
void PairReads::ReadOnePart(const TvlUnit* text, int end, int& atRef, TvlUnit* out, int outSize, int room,
                            int& lengthRef, ReadToken& readToken) const {
  const Read* const reads = m_reads.data();
  int at = atRef;
  int length = lengthRef;
  while (at + 1 < end && outSize - length > room) {
    // A kept answer consumes a unit or more and writes two units at most:
    // before stretchEnd both tests hold without being made.
    const int stretchEnd = std::min(end - 1, at + (outSize - room - length - 1) / 2);
    const TvlUnit* here;
    const Read* read;
    for (;;) {
      here = text + at;
      read = &reads[PairAt(here)];
      std::memcpy(out + length, read->units, sizeof read->units);
      length += read->length;
      // The next position follows from the entry: in text as it comes, a
      // branch on the count would be mispredicted at about every other
      // token.
      if (read->consumed == 0) break;
      at += read->consumed;
      if (at >= stretchEnd) break;
    }
    if (read->consumed != 0) continue;
    TokenStep step{0, 0};
    if (const Read* node = NodeRead(*read, here); node && node->consumed) {
      std::memcpy(out + length, node->units, sizeof node->units);
      step = {node->consumed, node->length};
    } else {
      step = readToken(here, out + length);
    }
    length += step.length;
    at += std::max(step.consumed, 1);
  }
  atRef = at;
  lengthRef = length;
}

inline int PairReads::CutBefore(const TvlUnit* text, int target, int floor) const {
  // Where the blank and the byte after it are read as two tokens in one
  // look, that look may begin at the blank and take the part's first byte.
  return CutAfterBlank(text, std::max(floor, target - kCutReach) + 1, target, target,
                       [&](int cut) { return !m_reads[PairOf(kBlank, text[cut])].twoTokens; });
}

// Each token waits on the loads of the one before (its place, its pair's
// answer), so one part alone leaves the processor idle most of the time;
// the parts' chains of loads overlap. No token crosses a blank, so reading
// from right after one gives the tokens that reading up to it goes on
// with. The first part is written in place, the others aside; then, in the
// order of the text, each later part's writes are copied after the part
// before, and what a part left (a token the tables must give, or the
// tokens after the first part to reach its end) is read token by token.
// Whatever the reads wrote past their units is copied too, so that the
// output is the same to the unit as reading token by token.
template <int Parts, class ReadToken>
bool PairReads::ReadBlockInParts(const TvlUnit* text, int n, int& at, TvlUnit* out, int outSize, int room,
                                 int& length, ReadToken& readToken) {
  // The run's last unit is left to the caller's token loop, as ReadOnePart
  // leaves it.
  const int blockEnd = n - 1 - at > kBlockUnits ? at + kBlockUnits : n - 1;
  const int units = blockEnd - at;
  if (units < Parts * kFewestPartUnits || room < 2) return false;
  std::array<int, Parts + 1> cut{};
  cut[0] = at;
  cut[Parts] = blockEnd;
  for (int j = 1; j < Parts; ++j) {
    cut[j] = CutBefore(text, at + units / Parts * j, cut[j - 1] + kFewestPartUnits);
    if (cut[j] == 0) {
      ReadOnePart(text, blockEnd + 1, at, out, outSize, room, length, readToken);
      return at >= blockEnd;
    }
  }
  // The first part has room for two units per unit it reads and for a
  // token from the tables besides, so none of its reads finds out short;
  // the later parts' reads are kept where out has room for them.
  if (outSize - length - room <= 2 * (cut[1] - at) + room) return false;
  // A later part writes two units at most per unit it reads, two units
  // past its last, and the last part may read a token past the block.
  std::array<TvlUnit*, Parts> target{};
  std::size_t outputUnits = 0;
  for (int j = 1; j < Parts; ++j) outputUnits += 2 * static_cast<std::size_t>(cut[j + 1] - cut[j]) + 16;
  TvlUnit* const aside = m_partOutput.Reserve(outputUnits);
  if (!aside) {
    // Short of memory: the block is read as one part.
    ReadOnePart(text, blockEnd + 1, at, out, outSize, room, length, readToken);
    return at >= blockEnd;
  }
  m_lastPartsRead.cut += Parts - 1;
  target[0] = out;
  for (int j = 1, offset = 0; j < Parts; offset += 2 * (cut[j + 1] - cut[j]) + 16, ++j)
    target[j] = aside + offset;

  // Per part, as pointers (each its own register): where it reads, where
  // it stops, where it writes next and where its last read wrote (its
  // writes reach two units past that).
  const Read* const reads = m_reads.data();
  std::array<const TvlUnit*, Parts> from{}, partEnd{};
  std::array<TvlUnit*, Parts> next{}, lastWrite{};
  for (int j = 0; j < Parts; ++j) {
    from[j] = text + cut[j];
    partEnd[j] = text + cut[j + 1];
    next[j] = target[j];
  }
  next[0] = out + length;
  // One token of part j; false where the reading in parts must stop.
  const auto readOne = [&]<int j>() {
    const TvlUnit* here = from[j];
    const Read* read = &reads[PairAt(here)];
    lastWrite[j] = next[j];
    std::memcpy(next[j], read->units, sizeof read->units);
    next[j] += read->length;
    if (read->consumed != 0) [[likely]] {
      from[j] += read->consumed;
      return true;
    }
    if (const Read* node = NodeRead(*read, here); node && node->consumed) {
      std::memcpy(next[j], node->units, sizeof node->units);
      next[j] += node->length;
      from[j] += node->consumed;
      return true;
    }
    if constexpr (j == 0) {
      // While a token of any length and two units per unit after it fit.
      if (outSize - (next[0] - out) - room <= 2 * (partEnd[0] - from[0]) + room) return false;
      const TokenStep step = readToken(here, next[0]);
      next[0] += step.length;
      from[0] += std::max(step.consumed, 1);
    }
    // A later part leaves such a token to the reading after: it waits,
    // reading the same pair again and writing the same units, until
    // another part reaches its end.
    return true;
  };
  const auto readEach = [&]<int... j>(std::integer_sequence<int, j...>) {
    return (readOne.template operator()<j>() && ...);
  };
  const auto anyAtEnd = [&]<int... j>(std::integer_sequence<int, j...>) {
    return ((from[j] >= partEnd[j]) | ...);
  };
  while (readEach(std::make_integer_sequence<int, Parts>{}) &&
         !anyAtEnd(std::make_integer_sequence<int, Parts>{})) {
  }

  at = static_cast<int>(from[0] - text);
  length = static_cast<int>(next[0] - out);
  ReadOnePart(text, cut[1] + 1, at, out, outSize, room, length, readToken);
  for (int j = 1; j < Parts; ++j) {
    // Where out ran short before the part, the caller's loops stop too;
    // where the tokens did not begin at the cut, reading goes on from
    // where they did.
    if (at != cut[j]) return at > cut[j];
    // Kept where out had room for each of the part's reads where it lands.
    // A part that read nothing copies nothing.
    const int lastRead = lastWrite[j] ? static_cast<int>(lastWrite[j] - target[j]) : -2;
    if (outSize - (length + lastRead) > room) {
      std::memcpy(out + length, target[j], static_cast<std::size_t>(lastRead + 2));
      length += static_cast<int>(next[j] - target[j]);
      at = static_cast<int>(from[j] - text);
      ++m_lastPartsRead.kept;
    }
    ReadOnePart(text, cut[j + 1] + 1, at, out, outSize, room, length, readToken);
  }
  return at >= blockEnd;
}

}  // namespace tvl
