#pragma once
// Sorting the lines of a text by their sort keys.
#include <string>
#include <string_view>
#include <vector>

#include "tvl_util/Failure.h"
#include "tvl_util/ScriptPlugin.h"

namespace tvl::util {

// The lines of a text: each without its LF (a CR before it stays in the
// line); the piece after the last LF is a line when it is not empty.
std::vector<std::string_view> SplitLines(std::string_view text);

// <0, 0, >0 as a comes before, with or after b in code-point order.
int CompareKeys(std::u16string_view a, std::u16string_view b);

// The sort key of every line: the runs of the Grantha and Tulu scripts as
// their plugin's collation code, all other text as its UTF-16 code units.
// A CR at the end of a line is no part of its key.
bool MakeSortKeys(ScriptPlugins& plugins, const std::vector<std::string_view>& lines,
                  std::vector<std::u16string>& keys, Failure& failure);

// The order of the lines by their keys; equal keys keep their order.
std::vector<std::size_t> SortedOrder(const std::vector<std::u16string>& keys, bool ascending);

}  // namespace tvl::util
