#pragma once
// The Tulu script as the plugin shell sees it.
#include "engine/PluginApp.h"

namespace tvl {

const ScriptDefinition& TuluScript();

}  // namespace tvl
