#include "tvl_tulapi/TulScript.h"

#include "tvl_tulapi/Tul_TvlCode_Normalize.h"
#include "tvl_tulapi/Tul_TvlCode_UNICODE.h"
#include "tvl_tulapi/Tultrans_TvlCode.h"

namespace tvl {
namespace {

// The converters that carry Tulu tables; the engine supplies the rest.
std::unique_ptr<TextConverter> MakeTuluConverter(ConverterId id) {
  switch (id) {
    case ConverterId::Phonetic: return std::make_unique<Tultrans_TvlCode>();
    case ConverterId::Unicode: return std::make_unique<Tul_TvlCode_UNICODE>();
    default: return nullptr;
  }
}

constexpr ScriptDefinition kTulu = {
    .name = "Tulu",
    .makeConverter = MakeTuluConverter,
    .fillNormalize = Tul_TvlCode_Normalize,
};

}  // namespace

const ScriptDefinition& TuluScript() { return kTulu; }

}  // namespace tvl
