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
#include "engine/runs/PartsRunner.h"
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

  // Whether every token ends at a blank it holds (no lookup string goes on
  // past one), so that the text right after a blank begins a token.
  bool BlanksEndTokens() const { return m_blanksEndTokens; }

  // The kept tokens of the K parts, a token of each in turn, for turns
  // turns at most (see PartsRunner's kernels): a pair's answer, or its
  // node's by the third unit; stops at a part whose token neither keeps.
  template <int K>
  int Advance(RunPart<TvlUnit, TvlUnit>* const* parts, std::ptrdiff_t& turns) const;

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

  static constexpr TvlUnit kBlank = 0x20;

  // kPairCount answers by pair, then 256 per node.
  std::vector<Read> m_reads;
  std::size_t m_nodeCount = 0;
  // Whether every token ends at a blank it holds (no lookup string goes on
  // past one), so that the text right after a blank begins a token.
  bool m_blanksEndTokens = false;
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

template <int K>
int PairReads::Advance(RunPart<TvlUnit, TvlUnit>* const* parts, std::ptrdiff_t& turns) const {
  const Read* const reads = m_reads.data();
  const TvlUnit* at[K];
  TvlUnit* out[K];
  for (int k = 0; k < K; ++k) {
    at[k] = parts[k]->at;
    out[k] = parts[k]->out;
  }
  int stopped = -1;
  std::ptrdiff_t left = turns;
  do {
    for (int k = 0; k < K; ++k) {
      const Read* read = &reads[PairAt(at[k])];
      std::memcpy(out[k], read->units, sizeof read->units);
      out[k] += read->length;
      // The next position follows from the answer: in text as it comes, a
      // branch on the count would be mispredicted at about every other
      // token.
      if (read->consumed == 0) [[unlikely]] {
        const Read* node = NodeRead(*read, at[k]);
        if (!node || !node->consumed) {
          stopped = k;
          goto stop;
        }
        read = node;
        std::memcpy(out[k], read->units, sizeof read->units);
        out[k] += read->length;
      }
      at[k] += read->consumed;
    }
  } while (--left > 0);
stop:
  for (int k = 0; k < K; ++k) {
    parts[k]->at = at[k];
    parts[k]->out = out[k];
  }
  turns = left;
  return stopped;
}

// The kernel that reads a run by the pairs for PartsRunner; the tokens the
// pairs do not keep come from readToken, the reader's token loop's own,
// fewer than tokenRoom units.
template <class ReadToken>
class PairReadKernel {
 public:
  using In = TvlUnit;
  using Out = TvlUnit;
  static constexpr int kMostParts = 4;
  // A node's answer takes three units; a pair's answer is copied as two.
  static constexpr int kMostConsumed = 3;
  static constexpr int kMostWritten = 2;

  PairReadKernel(const PairReads& pairs, int tokenRoom, ReadToken readToken)
      : m_pairs(pairs), m_tokenRoom(tokenRoom), m_readToken(readToken) {}
  int TokenRoom() const { return m_tokenRoom; }
  bool CutsAfterBlanks() const { return m_pairs.BlanksEndTokens(); }
  template <int K>
  int Advance(RunPart<TvlUnit, TvlUnit>* const* parts, std::ptrdiff_t& turns) const {
    return m_pairs.Advance<K>(parts, turns);
  }
  TokenStep Token(const TvlUnit* at, TvlUnit* out) { return m_readToken(at, out); }
  static bool Clean() { return true; }
  static void Restart() {}

 private:
  const PairReads& m_pairs;
  int m_tokenRoom;
  ReadToken m_readToken;
};

}  // namespace tvl
