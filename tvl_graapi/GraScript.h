#pragma once
// The Grantha script as the plugin shell sees it.
#include "engine/PluginApp.h"

namespace tvl {

const ScriptDefinition& GranthaScript();

}  // namespace tvl
