#pragma once
// The built scripts as tests reach them in process: their definitions, from
// the one list of built scripts.
#include "common/BuiltScripts.h"
#include "engine/shell/ScriptDefinition.h"

namespace tvl {

// The two scripts the tests name by their own letters.
extern const ScriptDefinition kGranthaScript;
extern const ScriptDefinition kTuluScript;

}  // namespace tvl
