#include "tvl_util/DocumentSorter.h"

#include <algorithm>
#include <cstdint>
#include <thread>

#include "common/ScriptClass.h"
#include "common/Utf.h"
#include "tvl_util/DocumentConverter.h"
#include "tvl_util/DocumentReader.h"
#include "tvl_util/OrderedWork.h"
#include "tvl_util/ScriptRuns.h"

namespace tvl::util {
namespace {

// Units in code-point order: surrogates (D800-DFFF) after E000-FFFF.
char16_t CodePointRank(char16_t unit) {
  if (unit >= 0xE000) return static_cast<char16_t>(unit - 0x800);
  if (unit >= 0xD800) return static_cast<char16_t>(unit + 0x2000);
  return unit;
}

void AppendRanks(std::string& bytes, std::u16string_view key) {
  const std::size_t start = bytes.size();
  bytes.resize(start + 2 * key.size());
  char* p = bytes.data() + start;
  for (const char16_t unit : key) {
    const char16_t rank = CodePointRank(unit);
    *p++ = static_cast<char>(rank >> 8);
    *p++ = static_cast<char>(rank & 0xFF);
  }
}

std::string_view WithoutCr(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// Makes the keys of texts with the plugins' collation code.
class KeyMaker {
 public:
  explicit KeyMaker(ScriptPlugins& plugins) : m_plugins(plugins) {}

  bool Convert(std::string_view text, std::u16string& key, Failure& failure) {
    for (const Run& run : SplitIntoRuns(text)) {
      const bool collated = run.kind == RunKind::Script &&
                            (run.script == kScriptGrantha || run.script == kScriptTulu);
      if (!collated) {
        AppendUtf8AsUtf16(key, run.text);
        continue;
      }
      ScriptPlugin* plugin = m_plugins.GetWriter(run.script, "COLLCODE", failure);
      if (!plugin) return false;
      m_wide.clear();
      AppendUtf8AsUtf16(m_wide, run.text);
      if (!plugin->ConvertAppendUtf16(m_wide.c_str(), "UNICODE", "COLLCODE", key, failure))
        return false;
    }
    return true;
  }

 private:
  ScriptPlugins& m_plugins;
  std::u16string m_wide;
};

// Writes lines in 8-bit ISO 15919.
class AnsiMaker {
 public:
  explicit AnsiMaker(ScriptPlugins& plugins)
      : m_converter(plugins, ConversionRequest{0, TVL_OUT_ANSI, true}) {}
  bool Convert(std::string_view text, std::string& out, Failure& failure) {
    return m_converter.ConvertText(text, out, failure);
  }

 private:
  DocumentConverter m_converter;
};

// A batch of lines and the result of each.
template <class Maker, class Char>
struct Batch {
  explicit Batch(Maker batchMaker) : maker(std::move(batchMaker)) {}
  Maker maker;
  std::size_t first = 0, last = 0;
  std::string text;  // the lines joined by LFs
  std::basic_string<Char> out;
  std::vector<std::size_t> ends;  // of each line's result in out
  Failure failure;
};

// Cuts the joined result at its LFs; false when it does not hold one per line.
template <class Maker, class Char>
bool CutAtLineBreaks(Batch<Maker, Char>& batch) {
  const auto breaks = static_cast<std::size_t>(std::count(batch.out.begin(), batch.out.end(), Char('\n')));
  if (breaks != batch.last - batch.first) return false;
  for (std::size_t end = batch.out.find(Char('\n')); end != std::basic_string<Char>::npos;
       end = batch.out.find(Char('\n'), end + 1))
    batch.ends.push_back(end);
  return true;
}

// Converts the lines of a batch: together (a call per line would spend its
// time in the call), or, when the plugin joined a line break to its
// neighbours, one by one.
template <class Maker, class Char>
void ConvertBatch(const std::vector<std::string_view>& lines, Batch<Maker, Char>& batch) {
  batch.out.clear();
  batch.ends.clear();
  if (!batch.maker.Convert(batch.text, batch.out, batch.failure) || CutAtLineBreaks(batch)) return;
  batch.out.clear();
  for (std::size_t i = batch.first; i < batch.last; ++i) {
    if (!batch.maker.Convert(lines[i], batch.out, batch.failure)) return;
    batch.ends.push_back(batch.out.size());
    batch.out += Char('\n');
  }
}

// Converts lines in batches of about a piece each, on a few threads, and
// hands each line's result, in order, to take.
template <class Maker, class Char, class Take>
bool ConvertInBatches(ScriptPlugins& plugins, const std::vector<std::string_view>& lines,
                      Take take, Failure& failure) {
  std::vector<Batch<Maker, Char>> batches;
  batches.reserve(kWorkSlots);
  for (std::size_t i = 0; i < kWorkSlots; ++i) batches.emplace_back(Maker(plugins));
  std::size_t next = 0;
  const auto fill = [&](Batch<Maker, Char>& batch) {
    if (next >= lines.size()) return false;
    batch.first = batch.last = next;
    batch.text.clear();
    while (batch.last < lines.size() &&
           (batch.last == batch.first || batch.text.size() + lines[batch.last].size() < kPieceBytes)) {
      batch.text += lines[batch.last++];
      batch.text += '\n';
    }
    next = batch.last;
    return true;
  };
  RunInOrder(
      batches, fill, [&](Batch<Maker, Char>& batch) { ConvertBatch(lines, batch); },
      [&](Batch<Maker, Char>& batch) {
        if (batch.failure) {
          failure.Set(batch.failure.code, batch.failure.message);
          return false;
        }
        const std::basic_string_view<Char> out(batch.out);
        std::size_t start = 0;
        for (const std::size_t end : batch.ends) {
          take(out.substr(start, end - start));
          start = end + 1;
        }
        return true;
      });
  return !failure;
}

constexpr std::size_t kPrefixBytes = 16;

// Eight bytes of a key from start on as a number that orders as the bytes
// do; bytes past the key's end count as 0.
std::uint64_t KeyPrefix(std::string_view key, std::size_t start) {
  std::uint64_t prefix = 0;
  for (std::size_t i = start; i < start + 8; ++i)
    prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return prefix;
}

// std::sort on a few threads: chunks sorted side by side, then merged
// pairwise. less must be a strict total order, so the result is the same.
template <class Item, class Less>
void SortOnThreads(std::vector<Item>& items, Less less) {
  constexpr std::size_t kChunks = 4, kMinItems = 1 << 16;
  if (items.size() < kMinItems || std::thread::hardware_concurrency() < 2) {
    std::sort(items.begin(), items.end(), less);
    return;
  }
  std::size_t bounds[kChunks + 1];
  for (std::size_t i = 0; i <= kChunks; ++i) bounds[i] = items.size() * i / kChunks;
  const auto at = [&](std::size_t bound) { return items.begin() + static_cast<std::ptrdiff_t>(bounds[bound]); };
  // Each round runs work(i) for every step-th chunk on a thread of its own.
  const auto round = [&](std::size_t step, auto work) {
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < kChunks; i += step) threads.emplace_back(work, i);
    for (std::thread& thread : threads) thread.join();
  };
  round(1, [&](std::size_t i) { std::sort(at(i), at(i + 1), less); });
  round(2, [&](std::size_t i) { std::inplace_merge(at(i), at(i + 1), at(i + 2), less); });
  std::inplace_merge(at(0), at(2), at(4), less);
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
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

void PackedLines::Reserve(std::size_t lines, std::size_t bytes) {
  m_ends.reserve(lines);
  m_bytes.reserve(bytes);
}

void PackedLines::Append(std::string_view text) {
  m_bytes += text;
  EndText();
}

bool MakeSortKeys(ScriptPlugins& plugins, const std::vector<std::string_view>& lines,
                  PackedLines& keys, Failure& failure) {
  std::vector<std::string_view> withoutCr(lines.size());
  std::transform(lines.begin(), lines.end(), withoutCr.begin(), WithoutCr);
  // Keys take about as many bytes as the lines: Grantha letters take four
  // bytes in UTF-8 and two units of key at most.
  std::size_t bytes = 0;
  for (const std::string_view line : lines) bytes += line.size();
  keys.Reserve(lines.size(), bytes);
  return ConvertInBatches<KeyMaker, char16_t>(
      plugins, withoutCr,
      [&](std::u16string_view key) {
        AppendRanks(keys.Bytes(), key);
        keys.EndText();
      },
      failure);
}

bool MakeAnsiLines(ScriptPlugins& plugins, const std::vector<std::string_view>& lines,
                   PackedLines& converted, Failure& failure) {
  converted.Reserve(lines.size(), 0);
  return ConvertInBatches<AnsiMaker, char>(
      plugins, lines, [&](std::string_view line) { converted.Append(line); }, failure);
}

std::vector<std::size_t> SortedOrder(const PackedLines& keys, bool ascending) {
  // Most comparisons are settled by the first bytes, held beside the line
  // number; the line number settles equal keys, so the sort is stable.
  struct Entry {
    std::uint64_t high, low;
    std::size_t line;
  };
  std::vector<Entry> entries(keys.Count());
  for (std::size_t i = 0; i < entries.size(); ++i)
    entries[i] = {KeyPrefix(keys[i], 0), KeyPrefix(keys[i], 8), i};
  // A key that differs from another only past its end has fewer bytes.
  const auto compare = [&](const Entry& a, const Entry& b) {
    if (a.high != b.high) return a.high < b.high ? -1 : 1;
    if (a.low != b.low) return a.low < b.low ? -1 : 1;
    const std::string_view ka = keys[a.line], kb = keys[b.line];
    if (ka.size() <= kPrefixBytes || kb.size() <= kPrefixBytes)
      return ka.size() == kb.size() ? 0 : ka.size() < kb.size() ? -1 : 1;
    return ka.substr(kPrefixBytes).compare(kb.substr(kPrefixBytes));
  };
  SortOnThreads(entries, [&](const Entry& a, const Entry& b) {
    const int c = compare(a, b);
    if (c != 0) return ascending ? c < 0 : c > 0;
    return a.line < b.line;
  });
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].line;
  return order;
}

}  // namespace tvl::util
