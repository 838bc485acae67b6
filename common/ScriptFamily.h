#pragma once
// The script plugins of the family, in the order of their script identifiers.
#include <array>
#include <string_view>

#include "common/ScriptClass.h"

namespace tvl {

struct ScriptFamilyMember {
  const char* scriptName;  // as a host names the script, e.g. "Grantha"
  int scriptId;            // kScriptKannada ... kScriptGrantha
  const char* pluginName;  // the library's file name without extension
};

inline constexpr std::array<ScriptFamilyMember, 12> kScriptFamily = {{
    {"Kannada",    kScriptKannada,    "tvl_kanapi"},
    {"Devanagari", kScriptDevanagari, "tvl_devapi"},
    {"Tamil",      kScriptTamil,      "tvl_tamapi"},
    {"Telugu",     kScriptTelugu,     "tvl_telapi"},
    {"Malayalam",  kScriptMalayalam,  "tvl_malapi"},
    {"Gujarati",   kScriptGujarati,   "tvl_gujapi"},
    {"Gurmukhi",   kScriptGurmukhi,   "tvl_gurapi"},
    {"Bengali",    kScriptBengali,    "tvl_benapi"},
    {"Oriya",      kScriptOriya,      "tvl_oriapi"},
    {"Tulu",       kScriptTulu,       "tvl_tulapi"},
    {"Sinhala",    kScriptSinhala,    "tvl_sinapi"},
    {"Grantha",    kScriptGrantha,    "tvl_graapi"},
}};

// The member of a script identifier; null for kScriptOther and unknown ones.
constexpr const ScriptFamilyMember* FamilyMemberOf(int scriptId) {
  for (const ScriptFamilyMember& member : kScriptFamily)
    if (member.scriptId == scriptId) return &member;
  return nullptr;
}

}  // namespace tvl
