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

// Texts of one kind for every line, one after another in one buffer: a
// million lines cost two allocations, not a million.
class PackedLines {
 public:
  void Reserve(std::size_t lines, std::size_t bytes);
  void Append(std::string_view text);
  std::string& Bytes() { return m_bytes; }  // for appending to the last text
  void EndText() { m_ends.push_back(m_bytes.size()); }
  std::size_t Count() const { return m_ends.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : m_ends[i - 1];
    return std::string_view(m_bytes).substr(start, m_ends[i] - start);
  }

 private:
  std::string m_bytes;
  std::vector<std::size_t> m_ends;
};

// The sort key of every line: the runs of the Grantha and Tulu scripts as
// their plugin's collation code, all other text as its UTF-16 code units.
// A CR at the end of a line is no part of its key. Each key is stored as
// bytes that compare as the keys do in code-point order: every unit as its
// code-point rank, high byte first.
bool MakeSortKeys(ScriptPlugins& plugins, const std::vector<std::string_view>& lines,
                  PackedLines& keys, Failure& failure);

// The lines in 8-bit ISO 15919 (their script text converted, the rest kept).
bool MakeAnsiLines(ScriptPlugins& plugins, const std::vector<std::string_view>& lines,
                   PackedLines& converted, Failure& failure);

// The order of the lines by their keys; equal keys keep their order.
std::vector<std::size_t> SortedOrder(const PackedLines& keys, bool ascending);

}  // namespace tvl::util
