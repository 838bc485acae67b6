#pragma once
// What the Unicode reader can answer from one code point, kept once per
// converter for each code point of the blocks its tables use. An entry that
// cannot decide sends the token down the general path.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/lookup/ConvTable.h"
#include "engine/lookup/TextRun.h"

namespace tvl {

// The reader's answer for a token that begins with one code point, and
// that code point's classes as the syllable rules ask them.
struct UnicodeReadEntry {
  enum Action : std::uint8_t { kByTables, kConsonant, kText, kNoPair };
  enum Sign : std::uint8_t { kSignByTables, kNoSign, kSign };
  enum Class : std::uint8_t {
    kKnown = 1,  // the classes below were asked; else ask the script
    kVowelSign = 2,
    kVirama = 4,
    kIndependentVowel = 8,
  };
  // What the code point does right after a consonant (and its nukta, if
  // none is there): kAsk leaves it to ReadConsonant. kAfterSign adds the
  // kept sign, which may take no code point: nothing added where the code
  // point is no sign, the inherent vowel where it leaves that.
  enum AfterConsonant : std::uint8_t { kAsk, kAfterSign, kAfterVirama };
  // Room for a kept pair's TvlCode, copied as one block.
  static constexpr int kKeptUnits = 4;

  const s_Byte2WordConv* record = nullptr;  // the token's pair
  const s_Byte2WordConv* signRecord = nullptr;
  Action action = kByTables;
  Sign sign = kSignByTables;
  std::uint8_t classes = 0;
  AfterConsonant after = kAsk;
  // The pair's TvlCode (kConsonant: the consonant; kText: the token) and
  // the sign's, 0-padded, with the lengths of both sides.
  std::uint8_t keptLength = 0;
  std::uint8_t keptConsumed = 0;
  std::uint8_t signLength = 0;
  std::uint8_t signConsumed = 0;
  std::uint8_t units = 0;  // UTF-16 units of the code point itself
  // kConsonant only: longer keys begin with the consonant and the nukta,
  // so a token whose next code point asks goes to the tables whole.
  bool longerWithNukta = false;
  TvlUnit kept[kKeptUnits] = {};
  TvlUnit signKept[kKeptUnits] = {};
};

// What one code point does in the reader's syllable loop, by what came
// before it in its token: nothing (it starts a token), a consonant, a
// consonant and the virama, or a consonant and the sign that begins
// longer signs (the script's short e, whose sign with the length mark is
// another sign). The loop adds the units, goes past the code point and
// takes the next state, with no branch on what the code point is; a step
// it cannot take that way is special.
struct alignas(8) UnicodeReadStep {
  enum State : std::uint8_t { kTokenStart, kAfterConsonant, kAfterVirama, kAfterLongerSign, kStates };
  enum Special : std::uint8_t {
    kPlain,
    // The token that holds the code point is read by the token rules,
    // from the token's start.
    kByToken,
    // Adds the units and takes no code point: the token that starts at it
    // is left to the next step, at kTokenStart.
    kAddOnly,
  };
  static constexpr int kUnits = 4;

  TvlUnit units[kUnits] = {};  // 0-padded, copied as one block
  std::uint8_t count = 0;
  std::uint8_t next = kTokenStart;
  Special special = kByToken;
};

// A code point's steps, by state.
using UnicodeReadSteps = std::array<UnicodeReadStep, UnicodeReadStep::kStates>;
static_assert(sizeof(UnicodeReadSteps) == 32);

// Entries by code point, in blocks of 256; block 0 holds the entry that
// sends everything down the general path.
class UnicodeReadEntries {
  using Block = std::array<UnicodeReadEntry, 256>;
  using StepBlock = std::array<UnicodeReadSteps, 256>;

 public:
  // Entries or steps as two plain pointers: a loop that holds them in
  // locals need not load them again after each unit it writes.
  template <class Blocks>
  class BlockView {
   public:
    BlockView(const std::uint16_t* blockOf, const Blocks* blocks) : m_blockOf(blockOf), m_blocks(blocks) {}
    const typename Blocks::value_type& At(std::uint32_t codePoint) const {
      return m_blocks[m_blockOf[codePoint >> 8]][codePoint & 0xFF];
    }

   private:
    const std::uint16_t* m_blockOf;
    const Blocks* m_blocks;
  };
  using View = BlockView<Block>;
  using StepView = BlockView<StepBlock>;
  View Entries() const { return View(m_blockOf.data(), m_blocks.data()); }
  StepView Steps() const { return StepView(m_blockOf.data(), m_steps.data()); }

  // The steps of the code point's block, kept with its entries.
  StepBlock& StepBlockOf(std::uint32_t codePoint) {
    BlockOf(codePoint);
    return m_steps[m_blockOf[codePoint >> 8]];
  }

  const UnicodeReadEntry& At(std::uint32_t codePoint) const { return Entries().At(codePoint); }
  // The block of the code point, made on first use.
  std::array<UnicodeReadEntry, 256>& BlockOf(std::uint32_t codePoint) {
    std::uint16_t& block = m_blockOf[codePoint >> 8];
    if (block == 0) {
      block = static_cast<std::uint16_t>(m_blocks.size());
      m_blocks.emplace_back();
      m_steps.emplace_back();
    }
    return m_blocks[block];
  }

 private:
  static constexpr std::size_t kBlockCount = 0x110000 >> 8;
  std::array<std::uint16_t, kBlockCount> m_blockOf{};
  std::vector<Block> m_blocks = std::vector<Block>(1);
  // Block 0's steps, all kByToken, send every code point outside the kept
  // blocks to the token rules.
  std::vector<StepBlock> m_steps = std::vector<StepBlock>(1);
};

}  // namespace tvl
