#pragma once
// The converters a script's definition fills (its Unicode text, its sort
// keys and its normalisation table), and the keyboard every script shares.
#include "engine/formats/Normalize.h"
#include "engine/formats/TvlCode_CollCode.h"
#include "engine/formats/TvlCode_UNICODE.h"
#include "engine/formats/TvlKbd_TvlCode.h"
#include "engine/shell/ScriptDefinition.h"
#include "engine/tables/SortOrder.h"

namespace tvl {

// A script's text in UTF-16.
class ScriptUnicode : public TvlCode_UNICODE {
 public:
  explicit ScriptUnicode(const ScriptDefinition& script);

 protected:
  char32_t GetVirama() const override { return m_script.virama; }
  bool IsIndependentVowel(const char16_t* position) const override;
  bool IsVowelSign(const char16_t* position) const override;

 private:
  const ScriptDefinition& m_script;
};

// A script's sort keys: the order every script sorts in, on its own page,
// the blank's key 0x20 into the page as the blank is TvlCode unit 0x20.
class ScriptCollCode : public TvlCode_CollCode {
 public:
  explicit ScriptCollCode(const ScriptDefinition& script) {
    AddKeyRows(SortOrderRows(), script.listed.keyPage + kBlankKeyInPage);
  }

 private:
  static constexpr int kBlankKeyInPage = 0x20;
};

// The keyboard: the layout's own keys, the same for every script.
class LayoutKeyboard : public TvlKbd_TvlCode {
 public:
  LayoutKeyboard() { FillKbdTables(); }
};

// Fills the script's normalisation table: the shared folds, then its own.
void FillScriptNormalize(const ScriptDefinition& script, TvlCode_Normalize& table);

}  // namespace tvl
