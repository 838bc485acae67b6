#include "tvl_graapi/GraScript.h"

#include "tvl_graapi/Gra_TvlCode_Normalize.h"
#include "tvl_graapi/Gra_TvlCode_UNICODE.h"
#include "tvl_graapi/Gratrans_TvlCode.h"

namespace tvl {
namespace {

// The converters that carry Grantha tables; the engine supplies the rest.
std::unique_ptr<TextConverter> MakeGranthaConverter(ConverterId id) {
  switch (id) {
    case ConverterId::Phonetic: return std::make_unique<Gratrans_TvlCode>();
    case ConverterId::Unicode: return std::make_unique<Gra_TvlCode_UNICODE>();
    default: return nullptr;
  }
}

constexpr ScriptDefinition kGrantha = {
    .name = "Grantha",
    .makeConverter = MakeGranthaConverter,
    .fillNormalize = Gra_TvlCode_Normalize,
};

}  // namespace

const ScriptDefinition& GranthaScript() { return kGrantha; }

}  // namespace tvl
