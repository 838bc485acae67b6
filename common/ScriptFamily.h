#pragma once
// The script plugins of the family, in the order of their script identifiers:
// every row of the list of scripts, built here or not.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "common/ScriptList.h"

namespace tvl {

struct ScriptFamilyMember {
  const char* scriptName;  // as a host names the script, e.g. "Grantha"
  int scriptId;            // its identifier in the script classification
  const char* pluginName;  // the library's file name without extension
};

inline constexpr std::array<ScriptFamilyMember, kListedCount> kScriptFamily = [] {
  std::array<ScriptFamilyMember, kListedCount> family{};
  for (std::size_t i = 0; i < kListedCount; ++i)
    family[i] = {kScriptList[i].name.data(), kScriptList[i].id, kScriptList[i].plugin.data()};
  std::sort(family.begin(), family.end(),
            [](const ScriptFamilyMember& a, const ScriptFamilyMember& b) { return a.scriptId < b.scriptId; });
  return family;
}();

// The place of a script identifier in kScriptFamily; none for kScriptOther
// and unknown ones.
constexpr std::optional<std::size_t> FamilyIndexOf(int scriptId) {
  for (std::size_t i = 0; i < kScriptFamily.size(); ++i)
    if (kScriptFamily[i].scriptId == scriptId) return i;
  return std::nullopt;
}

// The member of a script identifier; null for kScriptOther and unknown ones.
constexpr const ScriptFamilyMember* FamilyMemberOf(int scriptId) {
  const std::optional<std::size_t> index = FamilyIndexOf(scriptId);
  return index ? &kScriptFamily[*index] : nullptr;
}

}  // namespace tvl
