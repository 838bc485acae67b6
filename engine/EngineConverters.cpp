// The converters of formats that no script changes.
#include "engine/Inscript_TvlCode.h"
#include "engine/PluginApp.h"
#include "engine/TvlCode_Braille.h"

namespace tvl {
namespace {

std::unique_ptr<TextConverter> MakeInscript() {
  auto inscript = std::make_unique<Inscript_TvlCode>();
  inscript->FillInscriptTables();
  return inscript;
}

std::unique_ptr<TextConverter> MakeBraille() {
  auto braille = std::make_unique<TvlCode_Braille>();
  braille->InitTable();
  return braille;
}

}  // namespace

std::unique_ptr<TextConverter> MakeEngineConverter(ConverterId id, const TvlCode_Normalize& normalize) {
  switch (id) {
    case ConverterId::TvlCode: return std::make_unique<TvlCode_TvlCode>(normalize);
    case ConverterId::Inscript: return MakeInscript();
    case ConverterId::Braille: return MakeBraille();
    default: return nullptr;
  }
}

}  // namespace tvl
