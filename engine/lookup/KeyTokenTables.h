#pragma once
// A key text's token from three tables of 256 entries, one per byte of the
// text: the share the first key gives, the share the second byte adds after a
// key that takes one (a consonant takes its vowel sign, or else the
// inherent vowel), and the share a third byte adds after a second that takes
// one (after a halant, the zero width non-joiner where a vowel key or a
// second halant follows). Most tokens then cost two loads, a few
// arithmetic steps and one test that hardly ever branches, where a search
// per table and a branch on the kind of key would cost many. Where a longer
// key or a later byte may change the token, the tables say so and the
// reader takes its own path through its key tables. For a long run read in
// parts, whole tokens are kept per first byte and kind of second.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/TvlCode.h"
#include "engine/lookup/LeadIndex.h"
#include "engine/lookup/TextRun.h"
#include "engine/runs/PartsRunner.h"

// GCC would pair each part's two pointers (see Advance) in one vector
// register, which puts two more steps between one token and the next.
#if defined(__GNUC__) && !defined(__clang__)
#define TVL_PARTS_APART [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define TVL_PARTS_APART
#endif

namespace tvl {

class KeyTokenTables {
 public:
  // What one byte adds to a token: its share.
  struct Share {
    std::uint32_t units = 0;  // the first unit in the lowest byte
    std::uint8_t length = 0;
    std::uint8_t consumed = 0;
    std::uint8_t tag = 0;  // what the reader says of the token besides its units
    std::uint8_t flags = 0;
  };
  // Share flags: the next byte's share joins this one; the reader's own path
  // decides the token; a run of control units passes through.
  static constexpr std::uint8_t kTakesNext = 1;
  static constexpr std::uint8_t kOwnPath = 2;
  static constexpr std::uint8_t kControls = 4;

  // Units a share can hold: each share is written as 4 units, its own and
  // then zeros, the next share over those zeros, so that a token of up to 7
  // units and its NUL take 8 units of room.
  static constexpr int kLeadUnits = 4;
  static constexpr int kNextUnits = 2;
  static constexpr int kThirdUnits = 1;
  static_assert(kLeadUnits + kNextUnits + kThirdUnits < 8 && kNextUnits < 4 && kThirdUnits < 4);

  // The share of units (length of them, at most max) consuming consumed
  // bytes; the reader's own path where they do not fit.
  static Share MakeShare(const TvlUnit* units, int length, int consumed, std::uint8_t tag,
                         int max) {
    if (length > max) return OwnPath();
    Share share;
    for (int i = 0; i < length; ++i) share.units |= std::uint32_t{units[i]} << (8 * i);
    share.length = static_cast<std::uint8_t>(length);
    share.consumed = static_cast<std::uint8_t>(consumed);
    share.tag = tag;
    return share;
  }
  static Share OwnPath() { return Share{0, 0, 0, 0, kOwnPath}; }

  // The rules both keyboard layouts share, on the kept one-byte keys of
  // their tables (each table's LeadIndex entry of a byte).
  using KeyEntry = LeadIndex<LookupByKey>::Entry;
  // A consonant's share, which takes what follows it.
  static Share TakingNext(Share share) {
    if (!(share.flags & kOwnPath)) share.flags |= kTakesNext;
    return share;
  }
  // A first byte that begins no key: a run of control units passes
  // through, any other byte is skipped.
  static Share NoKeyShare(TvlUnit unit, std::uint8_t tag) {
    if (unit < TVL_FIRST_PRINTABLE) return Share{0, 0, 0, 0, kControls};
    return MakeShare(nullptr, 0, 1, tag, 0);
  }
  // The share of the key that makes a consonant dead (mark): it takes the
  // byte after it.
  static Share DeadMarkShare(std::uint8_t tag) { return Share{0, 0, 1, tag, kTakesNext}; }
  // A byte after that mark: a second mark, or a vowel key, keeps the dead
  // consonant apart from what follows, with the zero width non-joiner.
  static Share ShareAfterDeadMark(TvlUnit unit, TvlUnit mark, const KeyEntry& vowel) {
    constexpr TvlUnit kApart[] = {kZwnj};
    if (unit == mark) return MakeShare(kApart, 1, 1, 0, kThirdUnits);
    if (vowel.hasSingle) return MakeShare(kApart, 1, 0, 0, kThirdUnits);
    if (vowel.longerSeconds != 0) return OwnPath();  // a longer vowel key may begin
    return MakeShare(nullptr, 0, 0, 0, kThirdUnits);
  }
  // The inherent vowel after a consonant, where nothing else follows it.
  static Share InherentVowelShare(std::uint8_t tag) {
    constexpr TvlUnit kInherent[] = {kA};
    return MakeShare(kInherent, 1, 0, tag, kNextUnits);
  }

  KeyTokenTables() { Clear(); }

  // Fills every table anew from what each byte gives: leadOf(unit) as the
  // first byte of a token, with longerSeconds(unit) (as SetLead takes it),
  // nextOf(unit) and thirdOf(unit) as a second and a third.
  template <class LeadOf, class LongerSeconds, class NextOf, class ThirdOf>
  void Fill(LeadOf leadOf, LongerSeconds longerSeconds, NextOf nextOf, ThirdOf thirdOf) {
    Clear();
    for (int i = 0; i < 256; ++i) {
      const auto unit = static_cast<TvlUnit>(i);
      // No token begins at the NUL.
      if (unit != 0) SetLead(unit, leadOf(unit), longerSeconds(unit));
      SetNext(unit, nextOf(unit));
      SetThird(unit, thirdOf(unit));
    }
    KeepPairTokens();
  }

  // The one-byte keys a layout's tables keep, in the general path's order.
  struct LayoutKeys {
    LayoutKeys(const Byte2ByteTable& consonantTable, const Byte2ByteTable& vowelTable,
               const Byte2ByteTable& otherTable) {
      consonants.Build(consonantTable.m_forward);
      vowels.Build(vowelTable.m_forward);
      others.Build(otherTable.m_forward);
    }
    // The second bytes (bit b & 63) of longer keys that begin with unit.
    std::uint64_t LongerSeconds(TvlUnit unit) const {
      return consonants.At(unit).longerSeconds | vowels.At(unit).longerSeconds |
             others.At(unit).longerSeconds;
    }
    LeadIndex<LookupByKey> consonants;
    LeadIndex<LookupByKey> vowels;
    LeadIndex<LookupByKey> others;
  };
  // Fills every table for a layout: leadOf(unit) as a first byte, nextOf(unit)
  // after a consonant, and after deadMark the rule every layout keeps.
  template <class LeadOf, class NextOf>
  void FillLayout(const LayoutKeys& keys, TvlUnit deadMark, LeadOf leadOf, NextOf nextOf) {
    Fill(leadOf, [&](TvlUnit unit) { return keys.LongerSeconds(unit); }, nextOf,
         [&](TvlUnit unit) { return ShareAfterDeadMark(unit, deadMark, keys.vowels.At(unit)); });
  }

  // Empties every table: every text takes the reader's own path.
  void Clear() {
    const Packed own = Pack(OwnPath(), kLeadRare);
    m_leads.fill(Lead{own.units, own.counts, 0, 0});
    m_nexts.fill(Pack(OwnPath(), kNextRare));
    m_thirds.fill(Pack(OwnPath(), kNextRare));
    // Rows past the kinds in use are never read, and left unfilled.
    if (!m_pairs) m_pairs.reset(new PairTable);
    std::fill_n(m_pairs->tokens.begin(), 256, PairToken{0, kPairRare});
    m_pairs->kindOf.fill(0);
  }
  // The share of a first byte. Its bit (b & 63) of ownPathSeconds is set
  // where a key longer than one byte may begin with it and then b.
  void SetLead(TvlUnit unit, Share share, std::uint64_t ownPathSeconds) {
    const std::uint64_t takesNext = (share.flags & kTakesNext) ? ~std::uint64_t{0} : 0;
    // Taking the next byte is the mask's to say, not a reason to leave
    // the common path.
    share.flags &= static_cast<std::uint8_t>(~kTakesNext);
    const Packed packed = Pack(share, kLeadRare);
    m_leads[unit] = Lead{packed.units, packed.counts, takesNext, ownPathSeconds};
  }
  // The share of a second byte after a lead that takes it; of a third after
  // a second that takes it.
  void SetNext(TvlUnit unit, Share share) { m_nexts[unit] = Pack(share, kNextRare); }
  void SetThird(TvlUnit unit, Share share) { m_thirds[unit] = Pack(share, kNextRare); }
  // The tag of a run of control units.
  void SetControlTag(std::uint8_t tag) { m_controlTag = tag; }

  // What a reading found: the token's length, the bytes it consumed and
  // its tag, or nothing, where the reader's own path must read the text.
  class Found {
   public:
    explicit Found(std::uint64_t counts) : m_counts(static_cast<std::uint32_t>(counts)) {}
    explicit operator bool() const { return m_counts != 0; }  // a token consumes bytes
    int Consumed() const { return static_cast<int>((m_counts >> 8) & 0xFF); }
    int Length() const { return static_cast<int>(m_counts & 0xFF); }
    std::uint8_t Tag() const { return static_cast<std::uint8_t>(m_counts >> 16); }
    TokenStep Step() const { return {Consumed(), Length()}; }

   private:
    std::uint32_t m_counts;
  };

  // The token at text, written with its NUL at token (room for 8 units);
  // nothing found (and token holding anything) where the reader's own path
  // must read it. Nothing is read past the text's NUL.
  Found Read(const TvlUnit* text, TvlUnit* token) const {
    if (text[0] == 0) return Found(0);
    const Common common = CommonAt(text);
    if (common.rare) [[unlikely]]
      return ReadRare(text, token);
    Write(token, common);
    return Found(common.counts);
  }

  // The kept tokens of the K parts, a token of each in turn, for turns
  // turns at most (see PartsRunner's kernels): a pair token, where
  // plain(found, its text) says the reader takes it as found; stops at a
  // part whose token is left to the reader.
  template <int K, class Plain>
  TVL_PARTS_APART int Advance(RunPart<TvlUnit, TvlUnit>* const* parts, std::ptrdiff_t& turns,
                              Plain& plain) const {
    // A local, so that no store of a token can be taken to change it.
    const PairTable* const table = m_pairs.get();
    const TvlUnit* here[K];
    TvlUnit* target[K];
    for (int k = 0; k < K; ++k) {
      here[k] = parts[k]->at;
      target[k] = parts[k]->out;
    }
    int stopped = -1;
    std::ptrdiff_t left = turns;
    do {
      for (int k = 0; k < K; ++k) {
        const PairToken pair = table->tokens[std::size_t{table->kindOf[here[k][1]]} + here[k][0]];
        if ((pair.counts & kPairRare) || !plain(Found(pair.counts), here[k])) [[unlikely]] {
          stopped = k;
          goto stop;
        }
        Store32(target[k], pair.units);
        here[k] += (pair.counts >> 8) & 0xFF;
        target[k] += pair.counts & 0xFF;
      }
    } while (--left > 0);
  stop:
    for (int k = 0; k < K; ++k) {
      parts[k]->at = here[k];
      parts[k]->out = target[k];
    }
    turns = left;
    return stopped;
  }
  // A pair token consumes one byte or two and writes at most four units.
  static constexpr int kPairConsumed = 2;
  static constexpr int kPairUnits = 4;

 private:
  // A share as the reading takes it: its units (zeros past them), and its
  // counts, which add up field by field: the length in byte 0, the bytes
  // consumed in byte 1, the tag in byte 2 and the flags that leave the
  // common path in byte 3, the lead's and the later shares' apart.
  struct Packed {
    std::uint64_t units;
    std::uint64_t counts;
  };
  struct Lead {
    std::uint64_t units;
    std::uint64_t counts;
    std::uint64_t takesNext;  // all ones where the next byte's share joins, else 0
    std::uint64_t ownPathSeconds;
  };
  // A token on the common path: a lead and the share of the byte after it,
  // read before the token is written, which may alias anything.
  struct Common {
    std::uint64_t counts;
    std::uint32_t leadUnits;
    std::uint32_t nextUnits;
    int leadLength;
    bool rare;  // the common path cannot give the token
  };
  // At a text that does not begin with its NUL.
  Common CommonAt(const TvlUnit* text) const {
    const Lead& lead = m_leads[text[0]];
    const TvlUnit second = text[1];
    const Packed& next = m_nexts[second];
    const std::uint64_t takesNext = lead.takesNext;
    // A lead that takes no second byte adds an empty share; the counts of
    // the two shares add up field by field.
    const std::uint64_t counts = lead.counts + (next.counts & takesNext);
    const bool longerKey = (lead.ownPathSeconds >> (second & 63)) & 1;
    return {counts, static_cast<std::uint32_t>(lead.units),
            static_cast<std::uint32_t>(next.units & takesNext),
            static_cast<int>(lead.counts & 0xFF), static_cast<bool>(longerKey | ((counts & kRareMask) != 0))};
  }
  // The lead's units, then the next share's over the lead's padding.
  static void Write(TvlUnit* token, const Common& common) {
    Store32(token, common.leadUnits);
    Store32(token + common.leadLength, common.nextUnits);
  }

  static constexpr int kLeadRare = 24;  // bit of byte 3 where a lead's flags go
  static constexpr int kNextRare = 28;  // where a later share's go
  static constexpr std::uint64_t kRareMask = std::uint64_t{0xFF} << 24;
  static_assert(kNextRare - kLeadRare >= 3);

  static Packed Pack(Share share, int flagsAt) {
    return {share.units, std::uint64_t{share.length} | std::uint64_t{share.consumed} << 8 |
                            std::uint64_t{share.tag} << 16 |
                            std::uint64_t{share.flags} << flagsAt};
  }
  static std::uint8_t Flags(const Packed& packed, int flagsAt) {
    return static_cast<std::uint8_t>((packed.counts >> flagsAt) & 0xF);
  }

  // Units packed in an integer, the first at token.
  template <class Word>
  static void Store(TvlUnit* token, Word units) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(token, &units, sizeof units);
    } else {
      for (std::size_t i = 0; i < sizeof units; ++i) token[i] = static_cast<TvlUnit>(units >> (8 * i));
    }
  }
  static void Store32(TvlUnit* token, std::uint32_t units) { Store(token, units); }
  static void Store64(TvlUnit* token, std::uint64_t units) { Store(token, units); }

  // A control run, a third byte, or the reader's own path.
  [[gnu::noinline]] Found ReadRare(const TvlUnit* text, TvlUnit* token) const {
    const Lead& lead = m_leads[text[0]];
    const Packed& next = m_nexts[text[1]];
    if ((lead.ownPathSeconds >> (text[1] & 63)) & 1) return Found(0);
    const std::uint8_t leadFlags = Flags(Packed{lead.units, lead.counts}, kLeadRare);
    if (leadFlags & kOwnPath) return Found(0);
    if (leadFlags & kControls) {
      const TokenStep step = SkipOrPassControls(text, token);
      const std::uint64_t tag = step.length > 0 ? m_controlTag : 0;
      return Found(std::uint64_t(step.length) | std::uint64_t(step.consumed) << 8 | tag << 16);
    }
    // Only a lead that takes the next byte reaches here with its share.
    const std::uint8_t nextFlags = Flags(next, kNextRare);
    if (nextFlags & kOwnPath) return Found(0);
    // A third byte is read only where the second is not the NUL.
    if (text[1] == 0 || !(nextFlags & kTakesNext)) return Found(0);
    const Packed& third = m_thirds[text[2]];
    if (Flags(third, kNextRare) & kOwnPath) return Found(0);
    const int leadLength = static_cast<int>(lead.counts & 0xFF);
    const int headLength = leadLength + static_cast<int>(next.counts & 0xFF);
    Store64(token, lead.units | next.units << (8 * leadLength) | third.units << (8 * headLength));
    return Found(lead.counts + next.counts + third.counts);
  }

  // --- the pair tokens ---------------------------------------------------
  //
  // The tokens most text is made of, kept whole per first byte and kind of
  // second, for reading a long run in parts.

  // A common token by its first byte and the kind of its second: its units
  // (zeros past them) and its counts as Found takes them.
  struct PairToken {
    std::uint32_t units;
    std::uint32_t counts;
    bool operator==(const PairToken&) const = default;
  };
  static constexpr std::uint32_t kPairRare = std::uint32_t{1} << 31;
  static constexpr int kMaxSecondKinds = 32;
  // Each second byte's kind (times 256), and the pair tokens by first
  // byte, kind after kind of second byte: one place, so that a token costs
  // one base register.
  struct PairTable {
    std::array<std::uint16_t, 256> kindOf;
    std::array<PairToken, kMaxSecondKinds * 256> tokens;
  };

  PairToken PairTokenOf(int lead, int second) const {
    if (lead == 0) return {0, kPairRare};
    const TvlUnit text[] = {static_cast<TvlUnit>(lead), static_cast<TvlUnit>(second), 0};
    const Common common = CommonAt(text);
    const int length = static_cast<int>(common.counts & 0xFF);
    if (common.rare || length > kPairUnits) return {0, kPairRare};
    const std::uint64_t units =
        common.leadUnits | std::uint64_t{common.nextUnits} << (8 * common.leadLength);
    return {static_cast<std::uint32_t>(units), static_cast<std::uint32_t>(common.counts & 0xFFFFFF)};
  }
  // Second bytes that give every first byte the same token are one kind;
  // kind 0 sends every pair to the reader's own path, as do the second
  // bytes of kinds past the last kept.
  void KeepPairTokens() {
    PairToken* const tokens = m_pairs->tokens.data();
    std::array<PairToken, 256> column;
    std::size_t kinds = 1;
    for (int second = 0; second < 256; ++second) {
      for (int lead = 0; lead < 256; ++lead) column[lead] = PairTokenOf(lead, second);
      std::size_t kind = 0;
      while (kind < kinds && !std::equal(column.begin(), column.end(), tokens + kind * 256)) ++kind;
      if (kind == kinds) {
        if (kinds == kMaxSecondKinds) {
          kind = 0;
        } else {
          std::copy(column.begin(), column.end(), tokens + kinds++ * 256);
        }
      }
      m_pairs->kindOf[second] = static_cast<std::uint16_t>(kind * 256);
    }
  }

  std::array<Lead, 256> m_leads;
  std::array<Packed, 256> m_nexts;
  std::array<Packed, 256> m_thirds;
  std::uint8_t m_controlTag = 0;
  std::unique_ptr<PairTable> m_pairs;
};

// The kernel that reads a key text for PartsRunner: the pair tokens the
// reader takes as found, and its own tokens, fewer than tokenRoom units,
// for the others. ready() says the reader carries nothing from token to
// token; restart() sets it so.
template <class Ready, class SetReady, class Plain, class ReadToken>
class KeyReadKernel {
 public:
  using In = TvlUnit;
  using Out = TvlUnit;
  static constexpr int kMostParts = 6;
  static constexpr int kMostConsumed = KeyTokenTables::kPairConsumed;
  static constexpr int kMostWritten = KeyTokenTables::kPairUnits;

  KeyReadKernel(const KeyTokenTables& tables, int tokenRoom, Ready ready, SetReady restart, Plain plain,
                ReadToken readToken)
      : m_tables(tables), m_tokenRoom(tokenRoom), m_ready(ready), m_restart(restart), m_plain(plain),
        m_readToken(readToken) {}
  int TokenRoom() const { return m_tokenRoom; }
  static bool CutsAfterBlanks() { return true; }
  template <int K>
  int Advance(RunPart<TvlUnit, TvlUnit>* const* parts, std::ptrdiff_t& turns) {
    return m_tables.Advance<K>(parts, turns, m_plain);
  }
  TokenStep Token(const TvlUnit* at, TvlUnit* out) { return m_readToken(at, out); }
  bool Clean() { return m_ready(); }
  void Restart() { m_restart(); }

 private:
  const KeyTokenTables& m_tables;
  int m_tokenRoom;
  Ready m_ready;
  SetReady m_restart;
  Plain m_plain;
  ReadToken m_readToken;
};

}  // namespace tvl

#undef TVL_PARTS_APART
