#pragma once
// A script as data: everything that sets one script apart from another. The
// engine builds every converter of a plugin from its script's definition;
// a script's folder holds this one definition and nothing else.
#include <span>

#include "common/ScriptList.h"
#include "engine/tables/RowTypes.h"

namespace tvl {

struct CodePointRange {
  char32_t first;
  char32_t last;  // included
};

// The script's Unicode table, one block of rows each, every row both ways
// unless it says otherwise. The joiners, punctuation, dandas and common
// signs are the engine's.
struct ScriptUnicodeRows {
  std::span<const UnicodeRow> nasalSigns;
  std::span<const UnicodeRow> nukta = {};     // none where the script has no nukta
  std::span<const UnicodeRow> ownSigns;  // its OM and avagraha, in place of Devanagari's
  std::span<const UnicodeRow> digits;
  std::span<const UnicodeRow> vowels;
  std::span<const UnicodeRow> vowelSigns;
  std::span<const UnicodeRow> consonants;
  // Canonically equivalent spellings of precomposed letters (their NFD
  // forms), read as the letter but never written.
  std::span<const UnicodeRow> decomposedVowels = {};
  std::span<const UnicodeRow> decomposedVowelSigns = {};
  // Further spellings other tools write, read but never written: a sign
  // written alone in a later orthography, and the script's own marks where
  // the writer writes another character for the same TvlCode. The other
  // rows are added without the class check, since a repha's TvlCode is a
  // dead consonant.
  std::span<const UnicodeRow> readOnlyVowelSigns = {};
  std::span<const UnicodeRow> readOnlyOthers = {};
};

struct ScriptDefinition {
  // Its row of the list of scripts: its name (accepted as a format name),
  // its plugin and its page of sort keys.
  const ListedScript& listed;
  ScriptUnicodeRows unicode;
  char32_t virama;  // the one the writer writes
  // Further code points read as the virama after a consonant, never written.
  std::span<const char32_t> readOnlyViramas = {};
  // The blocks' ranges of independent vowels and of vowel signs, their
  // unassigned code points included.
  std::span<const CodePointRange> vowelRanges;
  std::span<const CodePointRange> vowelSignRanges;
  // Folds the script makes after every script's shared ones.
  std::span<const CodeFoldRow> extraFolds = {};
};

// Every script this build defines, in the order of the list of built
// scripts; for programs that drive the engine in process (tests, benchmark).
std::span<const ScriptDefinition* const> BuiltScriptDefinitions();

}  // namespace tvl
