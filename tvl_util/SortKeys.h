#pragma once
// Sort keys of lines, as bytes that compare with memcmp.
//
// A line's key is its Grantha and Tulu runs as their plugin's collation
// code and all other text as its code points, compared in code-point order.
// Every code point is stored in a few bytes whose order is the code points'
// order: ASCII as itself, the collation pages in two bytes, the rest in
// three or four. A line of nothing but ASCII is therefore its own key and
// is not stored again. A CR at the end of a line is no part of its key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tvl_util/DocumentReader.h"
#include "tvl_util/Failure.h"
#include "tvl_util/ScriptPlugin.h"

namespace tvl::util {

// Lines held in one buffer: line i is text[starts[i], starts[i + 1] - 1)
// (its LF left out; a last line without LF ends at the text's end).
struct LineTable {
  std::string_view text;
  std::vector<std::uint32_t> starts;  // one more than there are lines

  std::size_t Count() const { return starts.empty() ? 0 : starts.size() - 1; }
  std::string_view Line(std::size_t i) const {
    return text.substr(starts[i], starts[i + 1] - 1 - starts[i]);
  }
};

// The lines of text (at most 4 GiB): each ends at an LF, the piece after the
// last LF is a line when it is not empty.
void FindLines(std::string_view text, LineTable& lines);

// Keys are made in batches of lines of about kPieceBytes: whether a line of
// size bytes (without its CR and LF) begins a new batch after bytes of
// lines, counted with one LF each. A line's key may depend on the lines
// before it in its batch.
inline bool EndsKeyBatch(std::size_t bytes, std::size_t size) {
  return bytes > 0 && bytes + size >= kPieceBytes;
}

struct KeyView {
  const unsigned char* bytes;
  std::size_t size;
};

// The keys of a table's lines.
class LineKeys {
 public:
  // Makes the keys of every line on a few threads; firstLine is the number
  // of the table's first line in the document, for messages.
  bool Make(ScriptPlugins& plugins, const LineTable& lines, std::uint64_t firstLine,
            Failure& failure);

  KeyView Key(std::size_t i) const {
    const std::uint32_t ref = m_refs[i];
    if (ref & kInText) {
      const std::string_view line = m_lines->Line(i);
      const std::size_t size = !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
      return {reinterpret_cast<const unsigned char*>(line.data()), size};
    }
    const std::uint32_t end = m_refs[i + 1] & ~kInText;
    return {reinterpret_cast<const unsigned char*>(m_keys.data()) + ref, end - ref};
  }
  std::size_t StoredBytes() const { return m_keys.size(); }

 private:
  // Marks a line that is its own key; the rest is where its key would start.
  static constexpr std::uint32_t kInText = 0x80000000u;

  const LineTable* m_lines = nullptr;
  std::string m_keys;
  std::vector<std::uint32_t> m_refs;
};

}  // namespace tvl::util
