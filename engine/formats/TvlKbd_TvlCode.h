#pragma once
// Key sequences of the system's own phonetic keyboard layout ("TVLKBD").
// A consonant key gives a syllable with the inherent vowel unless a vowel
// key follows; "f" after it makes it dead, and "F" after a syllable or a
// dead consonant puts RA without vowel in front of the cluster that ends
// there (the reph). For the reph, dead consonants are held back in a
// pending cluster until the cluster is complete.
#include <cstdint>

#include "engine/lookup/ConvTable.h"
#include "engine/tables/KeyRows.h"
#include "engine/lookup/KeyTokenTables.h"
#include "engine/lookup/LeadIndex.h"
#include "engine/shell/TextConverter.h"
#include "engine/lookup/TextRun.h"

namespace tvl {

enum KbdTokenClass : std::uint8_t {
  KBD_TOKEN_NONE = 0,       // a skipped byte, or a consonant left without vowel
  KBD_TOKEN_VOWEL = 1,
  KBD_TOKEN_SYLLABLE = 2,   // consonant with a vowel or the inherent vowel
  KBD_TOKEN_DEAD = 3,       // consonant made dead by "f"
  KBD_TOKEN_OTHER = 4,
  KBD_TOKEN_CONTROL = 5,
};

class TvlKbd_TvlCode : public TextConverter {
 public:
  TvlKbd_TvlCode() = default;
  virtual ~TvlKbd_TvlCode() = default;
  TvlKbd_TvlCode(const TvlKbd_TvlCode&) = delete;
  TvlKbd_TvlCode& operator=(const TvlKbd_TvlCode&) = delete;

  // Key text to TvlCode (length -1 for all of it; outSize bytes, NUL
  // included); returns the key bytes consumed.
  int ToTvlCode(const TvlUnit* text, int length, TvlUnit* out, int outSize);

  int Read(const void* text, int length, TvlUnit* out, int outSize) override {
    return ToTvlCode(static_cast<const TvlUnit*>(text), length, out, outSize);
  }
  int ReadExact(const void* text, int length, TvlUnit* out, int outSize, int& written) override {
    return ReadRun(static_cast<const TvlUnit*>(text), length, out, outSize, written);
  }
  // The same over exactly n units, none of them NUL; written receives the
  // units put out.
  int ReadRun(const TvlUnit* text, int n, TvlUnit* out, int outSize, int& written);

  // Whether "F" puts RA in front of the cluster before it.
  virtual bool UseRephKey() const { return true; }

  // Whether a vowel key, a consonant key, or either begins the text.
  bool StartsWithVowel(const TvlUnit* text) const;
  bool StartsWithConsonant(const TvlUnit* text) const;
  bool StartsWithLetter(const TvlUnit* text) const;

  // Dead consonants held for a reph, at most this many units.
  static constexpr int kClusterMax = 4;
  // Room for the longest token: a full cluster before a run of control
  // characters, and the NUL.
  static constexpr int kTokenSize = 40;

 protected:
  // Adds the layout's keys; a script's subclass calls it once.
  void FillKbdTables();
  // One token at text; returns the bytes consumed (at least 1) and the
  // units written to token, and the token's class.
  TokenStep ReadKbdToken(const TvlUnit* text, TvlUnit* token, KbdTokenClass* tokenClass) const;
  // The same, answered from the parts kept per byte where the first bytes
  // decide it; through the tables above where they do not. A token buffer
  // needs room for 8 units.
  TokenStep ReadIndexedKbdToken(const TvlUnit* text, TvlUnit* token,
                                KbdTokenClass* tokenClass) const {
    const KeyTokenTables::Found found = m_keyTokens.Read(text, token);
    if (!found) return ReadKbdToken(text, token, tokenClass);
    *tokenClass = static_cast<KbdTokenClass>(found.Tag());
    return found.Step();
  }

  // How a long run is read, for a probe that sets it.
  PartsRunner<TvlUnit>& Runs() const { return m_runs; }

  Byte2ByteTable m_vowelTable;      // TVL_TABLE_VOWEL
  Byte2ByteTable m_consonantTable;  // TVL_TABLE_CONSONANT
  Byte2ByteTable m_otherTable;      // TVL_TABLE_OTHER

 private:
  // What each byte adds to a token, derived from the tables when they are
  // filled, which they are only once.
  KeyTokenTables m_keyTokens;
  void KeepKeyTokens();
  // A long run read in parts: a converter's own, never shared between
  // threads.
  mutable PartsRunner<TvlUnit> m_runs;

 private:
  // Whether a token found in the parts is written as found, where no
  // cluster is held: the reph leaves it alone.
  static bool IsPlain(KeyTokenTables::Found found, const TvlUnit* text);
  // One token with the pending cluster and the reph applied.
  TokenStep ReadClusterToken(const TvlUnit* text, TvlUnit* token);
  // The same where the parts kept per byte found nothing, or the cluster
  // or the reph come in.
  [[gnu::noinline]] TokenStep ReadRareClusterToken(const TvlUnit* text, TvlUnit* token);

  // Dead consonants held back; emptied at the start of every conversion.
  TvlUnit m_pendingCluster[kClusterMax + 1] = {};
  int m_pendingLength = 0;
};

}  // namespace tvl
