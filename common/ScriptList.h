#pragma once
// The scripts of the family as the list of scripts (scripts.txt) gives them,
// one row each: the build makes kScriptList and the kScript... identifiers
// from that file. Everything that names a script outside its own letters
// reads these rows.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

namespace tvl {

// Code points from first to last, both included.
struct CodeRange {
  std::uint32_t first;
  std::uint32_t last;
};

constexpr bool InRange(CodeRange range, std::uint32_t value) {
  return value >= range.first && value <= range.last;
}

// How a script's test takes the Vedic marks the scripts share.
enum class VedicMarks { kNone, kTakes, kOwns };

struct ListedScript {
  std::string_view name;    // as hosts and the programs name it
  int id;                   // its script identifier
  std::string_view plugin;  // the plugin's file name without extension
  int builtPlace;           // 1, 2 ... among the built scripts; 0 when not built
  CodeRange block;          // its Unicode block
  VedicMarks vedicMarks;
  char16_t keyPage;         // the first unit of its private-use page of sort keys
  char16_t digitZero;       // the zero of the digits its plugin reads; 0 when not built
  std::span<const CodeRange> own;      // further code points of the script
  std::span<const CodeRange> accepts;  // further units its test accepts, no script's own
};

// Text of no script of the family.
inline constexpr int kScriptOther = 10;

}  // namespace tvl

#include "ScriptListRows.h"

namespace tvl {

inline constexpr std::size_t kListedCount = std::size(kScriptList);

// The row of a name, compared exactly; fails to compile in a constant
// expression for a name the list lacks.
constexpr const ListedScript& ListedScriptNamed(std::string_view name) {
  for (const ListedScript& script : kScriptList)
    if (script.name == name) return script;
  throw "no script of this name in scripts.txt";
}

// The row of a script identifier; null for kScriptOther and unknown ones.
constexpr const ListedScript* ListedScriptOf(int scriptId) {
  for (const ListedScript& script : kScriptList)
    if (script.id == scriptId) return &script;
  return nullptr;
}

// Every identifier once, above kScriptOther, and every name once: checked
// when the list is built into a program.
constexpr bool ListedOnce() {
  for (std::size_t i = 0; i < kListedCount; ++i) {
    if (kScriptList[i].id <= kScriptOther) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (kScriptList[i].id == kScriptList[j].id || kScriptList[i].name == kScriptList[j].name ||
          kScriptList[i].plugin == kScriptList[j].plugin)
        return false;
  }
  return true;
}
static_assert(ListedOnce(), "scripts.txt: a script identifier, name or plugin listed twice");

}  // namespace tvl
