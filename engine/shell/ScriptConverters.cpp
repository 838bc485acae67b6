/*
 * Builds a script's Unicode converter and its normalisation table from the script's definition.
 * The constructor fills the base class's tables from the engine's shared rows and the definition's
 * blocks in one fixed sequence. The two vowel tests look up the code point at a position in the
 * definition's ranges. The converter keeps a reference to the definition, which therefore has to
 * outlive it.
 */
#include "engine/shell/ScriptConverters.h"

#include <algorithm>

#include "engine/tables/SharedFolds.h"
#include "engine/tables/UnicodeSharedRows.h"

namespace tvl {
namespace {

bool InRanges(char32_t codePoint, std::span<const CodePointRange> ranges) {
  return std::ranges::any_of(ranges, [codePoint](const CodePointRange& range) {
    return codePoint >= range.first && codePoint <= range.last;
  });
}

}  // namespace

// The order of the rows decides between equal keys, so every script's
// table is built in this one order.
ScriptUnicode::ScriptUnicode(const ScriptDefinition& script) : m_script(script) {
  const ScriptUnicodeRows& rows = script.unicode;
  AddKindRows(TVL_TABLE_OTHER, kJoinerAndPunctuationRows);
  AddKindRows(TVL_TABLE_OTHER, rows.nasalSigns);
  AddKindRows(TVL_TABLE_OTHER, kDandaRows);
  AddKindRows(TVL_TABLE_OTHER, rows.nukta);
  AddRows(m_otherTable, kCommonSignRows);
  // Takes Devanagari's signs back out of the common rows just added, so that the script's own OM
  // and avagraha, added next, stand in their place.
  RemoveRows(m_otherTable, kDevanagariSignRows);
  AddRows(m_otherTable, rows.ownSigns);
  AddKindRows(TVL_TABLE_OTHER, rows.digits);
  // Added without AddKindRows' class check and in the reverse direction only, so these spellings
  // are read but never written.
  AddRows(m_otherTable, rows.readOnlyOthers, CONV_REVERSE_ONLY);
  AddKindRows(TVL_TABLE_VOWEL, rows.vowels);
  AddKindReadOnlyRows(TVL_TABLE_VOWEL, rows.decomposedVowels);
  AddKindRows(TVL_TABLE_VOWEL_SIGN, rows.vowelSigns);
  AddKindReadOnlyRows(TVL_TABLE_VOWEL_SIGN, rows.decomposedVowelSigns);
  AddKindReadOnlyRows(TVL_TABLE_VOWEL_SIGN, rows.readOnlyVowelSigns);
  AddKindRows(TVL_TABLE_CONSONANT, rows.consonants);
  SetReadOnlyViramas(script.readOnlyViramas);
}

bool ScriptUnicode::IsIndependentVowel(const char16_t* position) const {
  return InRanges(CodePointAt(position), m_script.vowelRanges);
}

bool ScriptUnicode::IsVowelSign(const char16_t* position) const {
  return InRanges(CodePointAt(position), m_script.vowelSignRanges);
}

void FillScriptNormalize(const ScriptDefinition& script, TvlCode_Normalize& table) {
  AddCodeFoldRows(table, kSharedFoldRows);
  AddCodeFoldRows(table, script.extraFolds);
}

}  // namespace tvl
