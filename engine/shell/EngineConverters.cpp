// The factories the format rows name: every converter of a plugin, the
// script's own built from its definition.
#include "engine/shell/Formats.h"
#include "engine/formats/Inscript_TvlCode.h"
#include "engine/shell/ScriptConverters.h"
#include "engine/formats/TvlCode_Braille.h"
#include "engine/formats/TvlCode_iso15919.h"
#include "engine/formats/TvlCode_iso15919_ANSI.h"
#include "engine/formats/TvlPhonetic.h"

namespace tvl {
namespace {

// Converters that are built empty and fill their table before first use.
template <class Converter>
std::unique_ptr<TextConverter> MakeWithTable() {
  auto converter = std::make_unique<Converter>();
  // The table is filled at build time, so every converter a context hands out is ready to use;
  // because ConverterOf builds each one only at its first use, this cost falls on the first
  // conversion that needs it.
  converter->InitTable();
  return converter;
}

}  // namespace

// Both the script's own row and the PHONETIC row name this factory, so a context keeps one
// phonetic converter for the two names.
std::unique_ptr<TextConverter> MakePhonetic(const ScriptDefinition&, const TvlCode_Normalize&) {
  return std::make_unique<TvlPhonetic>();
}

std::unique_ptr<TextConverter> MakeKeyboard(const ScriptDefinition&, const TvlCode_Normalize&) {
  return std::make_unique<LayoutKeyboard>();
}

// Inscript fills its tables through its own call, not InitTable, so MakeWithTable does not fit it.
std::unique_ptr<TextConverter> MakeInscript(const ScriptDefinition&, const TvlCode_Normalize&) {
  auto inscript = std::make_unique<Inscript_TvlCode>();
  inscript->FillInscriptTables();
  return inscript;
}

// Only this factory and MakeCollCode use the script definition.
std::unique_ptr<TextConverter> MakeUnicode(const ScriptDefinition& script, const TvlCode_Normalize&) {
  return std::make_unique<ScriptUnicode>(script);
}

// The only factory that uses the normalisation table; it serves as both reader and writer of the
// TVLCODE row.
std::unique_ptr<TextConverter> MakeTvlCode(const ScriptDefinition&, const TvlCode_Normalize& normalize) {
  return std::make_unique<TvlCode_TvlCode>(normalize);
}

std::unique_ptr<TextConverter> MakeCollCode(const ScriptDefinition& script, const TvlCode_Normalize&) {
  return std::make_unique<ScriptCollCode>(script);
}

std::unique_ptr<TextConverter> MakeIsoAnsi(const ScriptDefinition&, const TvlCode_Normalize&) {
  return MakeWithTable<TvlCode_iso15919_ANSI>();
}

std::unique_ptr<TextConverter> MakeIso15919(const ScriptDefinition&, const TvlCode_Normalize&) {
  return MakeWithTable<TvlCode_iso15919>();
}

// The BRAILLE row names this only as its writer, so asking to read Braille ends with no converter.
std::unique_ptr<TextConverter> MakeBraille(const ScriptDefinition&, const TvlCode_Normalize&) {
  return MakeWithTable<TvlCode_Braille>();
}

}  // namespace tvl
