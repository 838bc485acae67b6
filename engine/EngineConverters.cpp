// Every converter of a plugin: the script's own from its definition, the
// rest the same for every script.
#include "engine/Inscript_TvlCode.h"
#include "engine/PluginApp.h"
#include "engine/ScriptConverters.h"
#include "engine/TvlCode_Braille.h"
#include "engine/TvlCode_iso15919.h"
#include "engine/TvlCode_iso15919_ANSI.h"
#include "engine/TvlPhonetic.h"

namespace tvl {
namespace {

// Converters that are built empty and fill their table before first use.
template <class Converter>
std::unique_ptr<TextConverter> MakeWithTable() {
  auto converter = std::make_unique<Converter>();
  converter->InitTable();
  return converter;
}

std::unique_ptr<TextConverter> MakeInscript() {
  auto inscript = std::make_unique<Inscript_TvlCode>();
  inscript->FillInscriptTables();
  return inscript;
}

}  // namespace

std::unique_ptr<TextConverter> MakeEngineConverter(ConverterId id, const ScriptDefinition& script,
                                                   const TvlCode_Normalize& normalize) {
  switch (id) {
    case ConverterId::Phonetic: return std::make_unique<TvlPhonetic>();
    case ConverterId::Keyboard: return std::make_unique<LayoutKeyboard>();
    case ConverterId::Unicode: return std::make_unique<ScriptUnicode>(script);
    case ConverterId::CollCode: return std::make_unique<ScriptCollCode>(script);
    case ConverterId::Inscript: return MakeInscript();
    case ConverterId::TvlCode: return std::make_unique<TvlCode_TvlCode>(normalize);
    case ConverterId::IsoAnsi: return MakeWithTable<TvlCode_iso15919_ANSI>();
    case ConverterId::Iso15919: return MakeWithTable<TvlCode_iso15919>();
    case ConverterId::Braille: return MakeWithTable<TvlCode_Braille>();
    default: return nullptr;
  }
}

}  // namespace tvl
