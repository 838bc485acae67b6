#pragma once
// A key text's token from three tables of 256 entries, one per byte of the
// text: the part the first key gives, the part the second byte adds after a
// key that takes one (a consonant takes its vowel sign, or else the
// inherent vowel), and the part a third byte adds after a second that takes
// one (after a halant, the zero width non-joiner where a vowel key or a
// second halant follows). Most tokens then cost two loads, a few
// arithmetic steps and one test that hardly ever branches, where a search
// per table and a branch on the kind of key would cost many. Where a longer
// key or a later byte may change the token, the tables say so and the
// reader takes its own path through its key tables. A long run is read in
// parts at once, from whole tokens kept per first byte and kind of second.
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

// GCC would pair each part's two pointers (see ReadInParts) in one vector
// register, which puts two more steps between one token and the next.
#if defined(__GNUC__) && !defined(__clang__)
#define TVL_PARTS_APART [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define TVL_PARTS_APART
#endif

namespace tvl {

class KeyTokenTables {
 public:
  // What one byte adds to a token.
  struct Part {
    std::uint32_t units = 0;  // the first unit in the lowest byte
    std::uint8_t length = 0;
    std::uint8_t consumed = 0;
    std::uint8_t tag = 0;  // what the reader says of the token besides its units
    std::uint8_t flags = 0;
  };
  // Part flags: the next byte's part joins this one; the reader's own path
  // decides the token; a run of control units passes through.
  static constexpr std::uint8_t kTakesNext = 1;
  static constexpr std::uint8_t kOwnPath = 2;
  static constexpr std::uint8_t kControls = 4;

  // Units a part can hold: each part is written as 4 units, its own and
  // then zeros, the next part over those zeros, so that a token of up to 7
  // units and its NUL take 8 units of room.
  static constexpr int kLeadUnits = 4;
  static constexpr int kNextUnits = 2;
  static constexpr int kThirdUnits = 1;
  static_assert(kLeadUnits + kNextUnits + kThirdUnits < 8 && kNextUnits < 4 && kThirdUnits < 4);

  // The part of units (length of them, at most max) consuming consumed
  // bytes; the reader's own path where they do not fit.
  static Part MakePart(const TvlUnit* units, int length, int consumed, std::uint8_t tag,
                       int max) {
    if (length > max) return OwnPath();
    Part part;
    for (int i = 0; i < length; ++i) part.units |= std::uint32_t{units[i]} << (8 * i);
    part.length = static_cast<std::uint8_t>(length);
    part.consumed = static_cast<std::uint8_t>(consumed);
    part.tag = tag;
    return part;
  }
  static Part OwnPath() { return Part{0, 0, 0, 0, kOwnPath}; }

  // The rules both keyboard layouts share, on the kept one-byte keys of
  // their tables (each table's LeadIndex entry of a byte).
  using KeyEntry = LeadIndex<LookupByKey>::Entry;
  // A consonant's part, which takes what follows it.
  static Part TakingNext(Part part) {
    if (!(part.flags & kOwnPath)) part.flags |= kTakesNext;
    return part;
  }
  // A first byte that begins no key: a run of control units passes
  // through, any other byte is skipped.
  static Part NoKeyPart(TvlUnit unit, std::uint8_t tag) {
    if (unit < TVL_FIRST_PRINTABLE) return Part{0, 0, 0, 0, kControls};
    return MakePart(nullptr, 0, 1, tag, 0);
  }
  // The part of the key that makes a consonant dead (mark): it takes the
  // byte after it.
  static Part DeadMarkPart(std::uint8_t tag) { return Part{0, 0, 1, tag, kTakesNext}; }
  // A byte after that mark: a second mark, or a vowel key, keeps the dead
  // consonant apart from what follows, with the zero width non-joiner.
  static Part PartAfterDeadMark(TvlUnit unit, TvlUnit mark, const KeyEntry& vowel) {
    constexpr TvlUnit kApart[] = {kZwnj};
    if (unit == mark) return MakePart(kApart, 1, 1, 0, kThirdUnits);
    if (vowel.hasSingle) return MakePart(kApart, 1, 0, 0, kThirdUnits);
    if (vowel.longerSeconds != 0) return OwnPath();  // a longer vowel key may begin
    return MakePart(nullptr, 0, 0, 0, kThirdUnits);
  }
  // The inherent vowel after a consonant, where nothing else follows it.
  static Part InherentVowelPart(std::uint8_t tag) {
    constexpr TvlUnit kInherent[] = {kA};
    return MakePart(kInherent, 1, 0, tag, kNextUnits);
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
         [&](TvlUnit unit) { return PartAfterDeadMark(unit, deadMark, keys.vowels.At(unit)); });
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
  // The part of a first byte. Its bit (b & 63) of ownPathSeconds is set
  // where a key longer than one byte may begin with it and then b.
  void SetLead(TvlUnit unit, Part part, std::uint64_t ownPathSeconds) {
    const std::uint64_t takesNext = (part.flags & kTakesNext) ? ~std::uint64_t{0} : 0;
    // Taking the next byte is the mask's to say, not a reason to leave
    // the common path.
    part.flags &= static_cast<std::uint8_t>(~kTakesNext);
    const Packed packed = Pack(part, kLeadRare);
    m_leads[unit] = Lead{packed.units, packed.counts, takesNext, ownPathSeconds};
  }
  // The part of a second byte after a lead that takes it; of a third after
  // a second that takes it.
  void SetNext(TvlUnit unit, Part part) { m_nexts[unit] = Pack(part, kNextRare); }
  void SetThird(TvlUnit unit, Part part) { m_thirds[unit] = Pack(part, kNextRare); }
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

  // How many parts a long run is read in at once (1: one token after
  // another), and the fewest bytes a part may have.
  static constexpr int kMaxReadParts = 6;
  static constexpr int kDefaultReadParts = 6;
  static constexpr int kMinPartBytes = 256;
  void SetReadParts(int parts, int minPartBytes = kMinPartBytes) {
    m_readParts = std::clamp(parts, 1, kMaxReadParts);
    m_minPartBytes = std::max(minPartBytes, 1);
  }
  // The units of scratch the later parts were written to: 0 while no run
  // has been read in parts.
  std::size_t ScratchUnits() const { return m_scratch.Units(); }

  // Reads the n units of text (none of them NUL) into out, as
  // ConvertTokenRun does with readToken, but taking from the tables each
  // token they find on their common path where the reader takes it as
  // found: where ready() (asked before a run of such tokens, as nothing
  // else changes while it lasts) and plain(found, token's text) say so.
  // readToken reads the others; restart() puts the reader back as at a
  // run's start. A long run is read in parts cut right after blanks, which
  // end any state the reader carries from token to token. Returns the
  // units consumed; written receives the units written.
  template <std::size_t N, class Ready, class Restart, class Plain, class ReadToken>
  int ReadTokenRun(const TvlUnit* text, int n, TvlUnit* out, int outSize, int& written,
                   TvlUnit (&token)[N], Ready ready, Restart restart, Plain plain,
                   ReadToken readToken) const {
    written = 0;
    if (!out || outSize < 1) return 0;
    out[0] = 0;
    if (!text) return 0;
    int consumed = 0;
    if (!ReadInParts(text, n, out, outSize, consumed, written, static_cast<int>(N), ready, plain,
                     readToken)) {
      // A part ended with something carried past its cut: read it all
      // again, one token after another.
      restart();
      consumed = 0;
      written = 0;
      out[0] = 0;
    }
    bool fits = true;
    while (fits && consumed < n) {
      if (ready()) ReadPlainRun(text, n, consumed, out, outSize, written, static_cast<int>(N), plain);
      if (consumed < n)
        fits = ContinueTokenRun(text, n, consumed, out, outSize, written, token, readToken,
                                [](int) { return true; });
    }
    return consumed;
  }

  // Reads tokens as ContinueTokenRun does while out has more than margin
  // units of room, for as long as the tables find each on their common path
  // and plain lets the reader take it. Stops at the first token it leaves
  // to the reader, with at and written past the tokens taken (out stays
  // NUL-terminated there).
  template <class Plain>
  void ReadPlainRun(const TvlUnit* text, int n, int& at, TvlUnit* out, int outSize, int& written,
                    int margin, Plain plain) const {
    // Pointers, not counts: fewer steps per token.
    const TvlUnit* here = text + at;
    const TvlUnit* const end = text + n;
    TvlUnit* target = out + written;
    // More than margin units of room: outSize - length > margin.
    const int lengthLimit = outSize - margin;
    while (here < end && target - out < lengthLimit) {
      // As Read, where the text before n holds no NUL.
      const Common common = CommonAt(here);
      const Found found(common.counts);
      if (common.rare || !plain(found, here)) break;
      Write(target, common);
      here += found.Consumed();
      target += found.Length();
    }
    const int position = static_cast<int>(here - text);
    const int length = static_cast<int>(target - out);
    at = position;
    written = length;
  }

 private:
  // A part as the reading takes it: its units (zeros past them), and its
  // counts, which add up field by field: the length in byte 0, the bytes
  // consumed in byte 1, the tag in byte 2 and the flags that leave the
  // common path in byte 3, the lead's and the later parts' apart.
  struct Packed {
    std::uint64_t units;
    std::uint64_t counts;
  };
  struct Lead {
    std::uint64_t units;
    std::uint64_t counts;
    std::uint64_t takesNext;  // all ones where the next byte's part joins, else 0
    std::uint64_t ownPathSeconds;
  };
  // A token on the common path: a lead and the part of the byte after it,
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
    // A lead that takes no second byte adds an empty part; the counts of
    // the two parts add up field by field.
    const std::uint64_t counts = lead.counts + (next.counts & takesNext);
    const bool longerKey = (lead.ownPathSeconds >> (second & 63)) & 1;
    return {counts, static_cast<std::uint32_t>(lead.units),
            static_cast<std::uint32_t>(next.units & takesNext),
            static_cast<int>(lead.counts & 0xFF), static_cast<bool>(longerKey | ((counts & kRareMask) != 0))};
  }
  // The lead's units, then the next part's over the lead's padding.
  static void Write(TvlUnit* token, const Common& common) {
    Store32(token, common.leadUnits);
    Store32(token + common.leadLength, common.nextUnits);
  }

  static constexpr int kLeadRare = 24;  // bit of byte 3 where a lead's flags go
  static constexpr int kNextRare = 28;  // where a later part's go
  static constexpr std::uint64_t kRareMask = std::uint64_t{0xFF} << 24;
  static_assert(kNextRare - kLeadRare >= 3);

  static Packed Pack(Part part, int flagsAt) {
    return {part.units, std::uint64_t{part.length} | std::uint64_t{part.consumed} << 8 |
                            std::uint64_t{part.tag} << 16 |
                            std::uint64_t{part.flags} << flagsAt};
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
    // Only a lead that takes the next byte reaches here with its part.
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

  // --- a long run read in parts ---------------------------------------
  //
  // Tokens never cross a blank, and a blank ends whatever a reader carries
  // from one token to the next, so a long run is cut right after blanks
  // into parts read at once, one token of each in turn: each token waits on
  // the loads of the one before it, and the parts' waits overlap. The first
  // part is written in place, the others into the scratch, then copied
  // after it. Only the units count there: the last part's final tokens are
  // read again in place, token by token, so that what is left past the
  // run's end is what a read token by token leaves.

  // A common token by its first byte and the kind of its second: its units
  // (zeros past them) and its counts as Found takes them.
  struct PairToken {
    std::uint32_t units;
    std::uint32_t counts;
    bool operator==(const PairToken&) const = default;
  };
  static constexpr std::uint32_t kPairRare = std::uint32_t{1} << 31;
  static constexpr int kPairUnits = 4;  // units a pair token holds and writes
  static constexpr int kMaxSecondKinds = 32;
  // Each second byte's kind (times 256), and the pair tokens by first
  // byte, kind after kind of second byte: one place, so that a token costs
  // one base register.
  struct PairTable {
    std::array<std::uint16_t, 256> kindOf;
    std::array<PairToken, kMaxSecondKinds * 256> tokens;
  };
  static constexpr std::ptrdiff_t kStretchTokens = 64;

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

  // One part: its text, its output and the limits of its room; and two
  // places between tokens where nothing is carried, at least a margin of
  // units apart, from which its final tokens are read again.
  struct PartCursor {
    const TvlUnit* here;
    TvlUnit* target;
    const TvlUnit* end;
    TvlUnit* soft;  // a stretch of pair tokens stays below it
    TvlUnit* hard;  // any token begins below it, with room for the reader's
    const TvlUnit* newerAt;
    TvlUnit* newerOut;
    const TvlUnit* olderAt;
    TvlUnit* olderOut;
    const TvlUnit* begin;
    TvlUnit* first;
  };
  template <class Ready, class Plain, class ReadToken>
  struct PartReaders {
    Ready& ready;
    Plain& plain;
    ReadToken& readToken;
    int margin;
    bool broken;
  };

  // Cuts [0, n) right after blanks into parts of at least the fewest bytes:
  // cuts[0] = 0, cuts[parts] the last place after a blank. False where it
  // cannot.
  bool CutAfterBlanks(const TvlUnit* text, int n, int parts, int* cuts) const {
    const int fewest = m_minPartBytes;
    const int end = CutAfterBlank(text, parts * fewest, n, n);
    if (end == 0) return false;
    cuts[0] = 0;
    cuts[parts] = end;
    for (int i = 1; i < parts; ++i) {
      const int lowest = cuts[i - 1] + fewest;
      const int highest = end - (parts - i) * fewest;
      const int ideal = static_cast<int>(static_cast<std::int64_t>(end) * i / parts);
      const int middle = std::clamp(ideal, lowest, highest);
      cuts[i] = CutAfterBlank(text, lowest, middle, highest);
      if (cuts[i] == 0) return false;
    }
    return true;
  }

  // Reads the running parts one token of each in turn, in stretches in
  // which none can reach its end or its room's limit; then the ones left,
  // fewer at a time.
  template <class Readers>
  void RunParts(PartCursor** running, int count, Readers& readers) const {
    switch (count) {
      case 6: RunStretches<6>(running, readers); break;
      case 5: RunStretches<5>(running, readers); break;
      case 4: RunStretches<4>(running, readers); break;
      case 3: RunStretches<3>(running, readers); break;
      case 2: RunStretches<2>(running, readers); break;
      case 1: RunStretches<1>(running, readers); break;
      default: break;
    }
  }
  template <int K, class Readers>
  TVL_PARTS_APART void RunStretches(PartCursor** running, Readers& readers) const {
    // A local, so that no store of a token can be taken to change it.
    const PairTable* const table = m_pairs.get();
    PartCursor c[K];
    const TvlUnit* here[K];
    TvlUnit* target[K];
    for (int k = 0; k < K; ++k) c[k] = *running[k];
    for (;;) {
      // Short stretches keep the places to read again from near each
      // part's end.
      std::ptrdiff_t stretch = kStretchTokens;
      for (int k = 0; k < K; ++k) stretch = std::min(stretch, TokensLeft(c[k]));
      if (stretch <= 0) break;
      for (int k = 0; k < K; ++k) {
        KeepPlace(c[k], readers.margin);
        here[k] = c[k].here;
        target[k] = c[k].target;
      }
      do {
        --stretch;
        for (int k = 0; k < K; ++k) Step(*table, here[k], target[k], c[k], stretch, readers);
      } while (stretch > 0);
      for (int k = 0; k < K; ++k) {
        c[k].here = here[k];
        c[k].target = target[k];
      }
      if (readers.broken) break;
    }
    for (int k = 0; k < K; ++k) *running[k] = c[k];
    if (readers.broken) return;
    PartCursor* left[K];
    int count = 0;
    for (int k = 0; k < K; ++k) {
      PartCursor* part = running[k];
      if (TokensLeft(*part) > 0) left[count++] = part;
    }
    if (count < K) RunParts(left, count, readers);
  }

  // A place between tokens, kept where the newer one has a margin of units
  // after it.
  static void KeepPlace(PartCursor& part, int margin) {
    if (part.target - part.newerOut < margin) return;
    part.olderAt = part.newerAt;
    part.olderOut = part.newerOut;
    part.newerAt = part.here;
    part.newerOut = part.target;
  }

  // One token of a part: a pair token where the reader takes it as found,
  // else the reader's own. Ends the stretch where, the reader's tokens
  // having been longer, it may no longer hold.
  template <class Readers>
  [[gnu::always_inline]] static void Step(const PairTable& table, const TvlUnit*& here,
                                          TvlUnit*& target, const PartCursor& part,
                                          std::ptrdiff_t& stretch, Readers& readers) {
    const PairToken pair = table.tokens[std::size_t{table.kindOf[here[1]]} + here[0]];
    const Found found(pair.counts);
    if ((pair.counts & kPairRare) || !readers.plain(found, here)) [[unlikely]] {
      const Slow slow = SlowStep(here, target, part.end, part.soft, part.hard, stretch, readers);
      here = slow.here;
      target = slow.target;
      if (!slow.holds) stretch = 0;
      return;
    }
    Store32(target, pair.units);
    here += (pair.counts >> 8) & 0xFF;
    target += pair.counts & 0xFF;
  }

  // The reader's own tokens, in place, until it carries nothing again. A
  // part whose text ends with something carried, or whose tokens cross its
  // cut, breaks the reading in parts.
  struct Slow {
    const TvlUnit* here;
    TvlUnit* target;
    bool holds;
  };
  template <class Readers>
  [[gnu::noinline]] static Slow SlowStep(const TvlUnit* here, TvlUnit* target, const TvlUnit* end,
                                         TvlUnit* soft, TvlUnit* hard, std::ptrdiff_t left,
                                         Readers& readers) {
    do {
      if (target >= hard) {
        readers.broken = true;
        return {here, target, false};
      }
      const TokenStep step = readers.readToken(here, target);
      target += step.length;
      here += step.consumed < 1 ? 1 : step.consumed;
    } while (here < end && !readers.ready());
    if (here > end || !readers.ready()) {
      readers.broken = true;
      return {here, target, false};
    }
    return {here, target, TokensLeft(here, target, end, soft) >= left};
  }

  // The pair tokens a part surely has text and room for: each consumes one
  // byte or two and writes at most kPairUnits units. The last begins before
  // the part's end, and it ends there at the latest: a token never crosses
  // a blank.
  static std::ptrdiff_t TokensLeft(const TvlUnit* here, TvlUnit* target, const TvlUnit* end,
                                   TvlUnit* soft) {
    return std::min((end - here + 1) / 2, (soft - target) / kPairUnits);
  }
  static std::ptrdiff_t TokensLeft(const PartCursor& part) {
    return TokensLeft(part.here, part.target, part.end, part.soft);
  }

  // Reads a run up to its last blank in parts where it is long, out has
  // room and the text has blanks to cut at; consumed and written then say
  // where the token-by-token read goes on (nothing read where it is not).
  // False where a part ended with something carried past its cut, or its
  // tokens crossed it.
  template <class Ready, class Plain, class ReadToken>
  bool ReadInParts(const TvlUnit* text, int n, TvlUnit* out, int outSize, int& consumed,
                   int& written, int margin, Ready& ready, Plain& plain,
                   ReadToken& readToken) const {
    const int parts = m_readParts;
    int cuts[kMaxReadParts + 1];
    if (parts < 2 || !ready() || !CutAfterBlanks(text, n, parts, cuts)) return true;
    // Each part has room for twice its bytes and the reader's longest
    // token; a part that needs more stops early.
    std::int64_t sizes[kMaxReadParts];
    std::int64_t total = 0;
    for (int i = 0; i < parts; ++i) {
      sizes[i] = 2 * std::int64_t{cuts[i + 1] - cuts[i]} + 4 * std::int64_t{margin};
      total += sizes[i];
    }
    if (total > std::int64_t{outSize} - written) return true;
    TvlUnit* scratch = m_scratch.Reserve(static_cast<std::size_t>(total - sizes[0]));
    if (!scratch) return true;
    PartCursor cursors[kMaxReadParts];
    PartCursor* running[kMaxReadParts];
    TvlUnit* first = out + written;
    for (int i = 0; i < parts; ++i) {
      PartCursor& part = cursors[i];
      part.begin = part.here = text + cuts[i];
      part.end = text + cuts[i + 1];
      part.first = part.target = first;
      part.soft = first + sizes[i] - 2 * margin;
      part.hard = first + sizes[i] - margin;
      part.newerAt = part.olderAt = part.here;
      part.newerOut = part.olderOut = part.target;
      running[i] = &part;
      first = i == 0 ? scratch : first + sizes[i];
    }
    PartReaders<Ready, Plain, ReadToken> readers{ready, plain, readToken, margin, false};
    RunParts(running, parts, readers);
    for (int i = 0; i < parts; ++i) readers.broken |= cursors[i].here > cursors[i].end;
    if (readers.broken) return false;
    JoinParts(cursors, parts, text, out, consumed, written, margin);
    return true;
  }

  // Each later part joins while the one before it read all its text and it
  // wrote at least a margin of units, which cover whatever the tokens
  // before it left past their end. The last one joined is copied up to a
  // place at least a margin of units before its end, from which the
  // token-by-token read goes on in place.
  static void JoinParts(const PartCursor* cursors, int parts, const TvlUnit* text, TvlUnit* out,
                        int& consumed, int& written, int margin) {
    int last = 0;
    while (last + 1 < parts && cursors[last].here == cursors[last].end &&
           cursors[last + 1].target - cursors[last + 1].first >= margin)
      ++last;
    TvlUnit* at = cursors[0].target;
    for (int i = 1; i < last; ++i) at = std::copy(cursors[i].first, cursors[i].target, at);
    // The newest place with a margin of units after it, else the part's
    // start.
    const PartCursor& tail = cursors[last];
    const TvlUnit* from = tail.begin;
    TvlUnit* fromOut = tail.first;
    if (tail.target - tail.newerOut >= margin) {
      from = tail.newerAt;
      fromOut = tail.newerOut;
    } else if (tail.target - tail.olderOut >= margin) {
      from = tail.olderAt;
      fromOut = tail.olderOut;
    }
    at = last == 0 ? fromOut : std::copy(tail.first, fromOut, at);
    consumed = static_cast<int>(from - text);
    written = static_cast<int>(at - out);
  }

  std::array<Lead, 256> m_leads;
  std::array<Packed, 256> m_nexts;
  std::array<Packed, 256> m_thirds;
  std::uint8_t m_controlTag = 0;
  std::unique_ptr<PairTable> m_pairs;
  int m_readParts = kDefaultReadParts;
  int m_minPartBytes = kMinPartBytes;
  // The later parts' output: the tables are a converter's own, never
  // shared between threads.
  mutable AsideBuffer<TvlUnit> m_scratch;
};

}  // namespace tvl

#undef TVL_PARTS_APART
