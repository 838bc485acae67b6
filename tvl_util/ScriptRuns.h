#pragma once
// Cutting UTF-8 text into runs of one script. Blanks, punctuation, joiners,
// dandas and the other characters a script accepts join the run they stand
// in; at the start of a text they join the run that follows.
#include <string_view>
#include <vector>

namespace tvl::util {

enum class RunKind {
  Neutral,  // nothing but neutral characters
  Latin,    // letters and digits of no Indian script
  Script,   // one Indian script, given by its identifier
};

struct Run {
  RunKind kind;
  int script;  // the script identifier for RunKind::Script
  std::string_view text;
};

std::vector<Run> SplitIntoRuns(std::string_view utf8);

}  // namespace tvl::util
