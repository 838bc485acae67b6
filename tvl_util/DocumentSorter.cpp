#include "tvl_util/DocumentSorter.h"

#include <algorithm>
#include <numeric>

#include "common/ScriptClass.h"
#include "common/Utf.h"
#include "tvl_util/DocumentReader.h"
#include "tvl_util/ScriptRuns.h"

namespace tvl::util {
namespace {

// Units in code-point order: surrogates (D800-DFFF) after E000-FFFF.
char16_t CodePointRank(char16_t unit) {
  if (unit >= 0xE000) return static_cast<char16_t>(unit - 0x800);
  if (unit >= 0xD800) return static_cast<char16_t>(unit + 0x2000);
  return unit;
}

std::string_view WithoutCr(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

bool AppendKeyOfText(ScriptPlugins& plugins, std::string_view text, std::u16string& key,
                     Failure& failure) {
  for (const Run& run : SplitIntoRuns(text)) {
    const bool collated =
        run.kind == RunKind::Script && (run.script == kScriptGrantha || run.script == kScriptTulu);
    if (!collated) {
      key += Utf8ToUtf16(run.text);
      continue;
    }
    ScriptPlugin* plugin = plugins.GetWriter(run.script, "COLLCODE", failure);
    if (!plugin) return false;
    const std::u16string wide = Utf8ToUtf16(run.text);
    if (!plugin->ConvertAppendUtf16(wide.c_str(), "UNICODE", "COLLCODE", key, failure))
      return false;
  }
  return true;
}

// Keys of lines [first, last) from one call per run over all of them; false
// (without a failure) when the plugin did not keep the line breaks apart.
bool MakeKeysTogether(ScriptPlugins& plugins, const std::vector<std::string_view>& lines,
                      std::size_t first, std::size_t last, std::vector<std::u16string>& keys,
                      Failure& failure) {
  std::string text;
  for (std::size_t i = first; i < last; ++i) {
    text += WithoutCr(lines[i]);
    text += '\n';
  }
  std::u16string joined;
  if (!AppendKeyOfText(plugins, text, joined, failure)) return false;
  if (static_cast<std::size_t>(std::count(joined.begin(), joined.end(), u'\n')) != last - first)
    return false;
  std::size_t start = 0;
  for (std::size_t i = first; i < last; ++i) {
    const std::size_t end = joined.find(u'\n', start);
    keys[i].assign(joined, start, end - start);
    start = end + 1;
  }
  return true;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

int CompareKeys(std::u16string_view a, std::u16string_view b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia == a.end()) return ib == b.end() ? 0 : -1;
  if (ib == b.end()) return 1;
  return CodePointRank(*ia) < CodePointRank(*ib) ? -1 : 1;
}

bool MakeSortKeys(ScriptPlugins& plugins, const std::vector<std::string_view>& lines,
                  std::vector<std::u16string>& keys, Failure& failure) {
  keys.assign(lines.size(), {});
  // Lines go to the plugins in batches of bounded size: a call per line would
  // spend its time in the call.
  std::size_t first = 0;
  while (first < lines.size()) {
    std::size_t last = first, bytes = 0;
    while (last < lines.size() && (last == first || bytes + lines[last].size() < kPieceBytes))
      bytes += lines[last++].size() + 1;
    if (!MakeKeysTogether(plugins, lines, first, last, keys, failure)) {
      if (failure) return false;
      for (std::size_t i = first; i < last; ++i)
        if (!AppendKeyOfText(plugins, WithoutCr(lines[i]), keys[i], failure)) return false;
    }
    first = last;
  }
  return true;
}

std::vector<std::size_t> SortedOrder(const std::vector<std::u16string>& keys, bool ascending) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = CompareKeys(keys[a], keys[b]);
    return ascending ? c < 0 : c > 0;
  });
  return order;
}

}  // namespace tvl::util
