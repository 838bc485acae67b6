#pragma once
// Sorting the lines of a document by their sort keys (SortKeys.h): in
// memory when the document fits the memory budget, else in sorted runs on
// the disk that are then merged.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tvl_util/Failure.h"
#include "tvl_util/ScriptPlugin.h"

namespace tvl::util {

struct SortRequest {
  bool ascending = true;
  bool unicodeOut = true;         // false: the script text in 8-bit ISO 15919
  std::size_t memoryBudget = 0;   // bytes; 0 for SortMemoryBudget()
  std::string scratchFolder = "/tmp";  // where sorted runs go
  // Called with each part of the text on a thread of its own while the
  // part is sorted, when set.
  std::function<void(std::string_view)> checkText;
};

// The memory a sort may take: TVL_SORT_MEMORY (bytes, or with a K, M or G
// suffix) when set, else an eighth of the machine's memory (64 MiB to
// 8 GiB), and never more than a quarter of what a limit of address space
// (ulimit -v) leaves. A TVL_SORT_MEMORY that is no size is passed over,
// with a warning that names it and the budget taken instead.
std::size_t SortMemoryBudget(std::string* warning = nullptr);

// Sorts the lines of inFile and hands the sorted text to write in pieces,
// in order. Each line is written with an LF; lines with equal keys keep
// their order. Throws std::bad_alloc when memory runs out.
bool SortLines(ScriptPlugins& plugins, const std::string& inFile, const SortRequest& request,
               const std::function<bool(const std::string&)>& write, Failure& failure);

}  // namespace tvl::util
