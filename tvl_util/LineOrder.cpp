#include "tvl_util/LineOrder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <numeric>

#include "platform/memory_advice.h"
#include "platform/memory_info.h"

namespace tvl::util {
namespace {

// One bucket per byte value and one, first, for keys that have ended.
constexpr std::size_t kBuckets = 257;
// Ranges this small are sorted by insertion.
constexpr std::size_t kSmallRange = 24;
// Inputs this small are sorted on one thread.
constexpr std::size_t kParallelLines = 1 << 16;

class RadixSorter {
 public:
  RadixSorter(const LineKeys& keys, bool ascending) : m_keys(keys), m_ascending(ascending) {}

  // The bucket of a line's key at depth: descending reverses the buckets,
  // so that a key that has ended comes after those that go on.
  unsigned Bucket(std::uint32_t line, std::size_t depth) const {
    const KeyView key = m_keys.Key(line);
    const unsigned ascending = depth < key.size ? key.bytes[depth] + 1u : 0u;
    return m_ascending ? ascending : 256u - ascending;
  }
  unsigned EndBucket() const { return m_ascending ? 0u : 256u; }

  // Sorts lines[0, n), whose keys agree on their first depth bytes; scratch
  // holds n lines.
  void Sort(std::uint32_t* lines, std::uint32_t* scratch, std::size_t n, std::size_t depth) const;

 private:
  bool Before(std::uint32_t a, std::uint32_t b, std::size_t depth) const {
    const KeyView ka = m_keys.Key(a), kb = m_keys.Key(b);
    const std::size_t common = std::min(ka.size, kb.size);
    int c = depth < common ? std::memcmp(ka.bytes + depth, kb.bytes + depth, common - depth) : 0;
    if (c == 0) c = ka.size < kb.size ? -1 : ka.size > kb.size ? 1 : 0;
    return m_ascending ? c < 0 : c > 0;
  }
  // Stable: a line moves only past lines that it comes strictly before.
  void InsertionSort(std::uint32_t* lines, std::size_t n, std::size_t depth) const {
    for (std::size_t i = 1; i < n; ++i) {
      const std::uint32_t line = lines[i];
      std::size_t j = i;
      for (; j > 0 && Before(line, lines[j - 1], depth); --j) lines[j] = lines[j - 1];
      lines[j] = line;
    }
  }

  const LineKeys& m_keys;
  bool m_ascending;
};

void RadixSorter::Sort(std::uint32_t* lines, std::uint32_t* scratch, std::size_t n,
                       std::size_t depth) const {
  struct Range {
    std::uint32_t* lines;
    std::uint32_t* scratch;
    std::size_t n, depth;
  };
  // Ranges left to sort, kept here rather than on the call stack: keys may
  // be as long as a line.
  std::vector<Range> ranges{{lines, scratch, n, depth}};
  while (!ranges.empty()) {
    const Range range = ranges.back();
    ranges.pop_back();
    if (range.n < kSmallRange) {
      InsertionSort(range.lines, range.n, range.depth);
      continue;
    }
    // Each line's bucket, kept for placing it: its key is read once.
    thread_local std::vector<std::uint16_t> buckets;
    if (buckets.size() < range.n) buckets.resize(range.n);
    std::size_t count[kBuckets] = {};
    for (std::size_t i = 0; i < range.n; ++i)
      ++count[buckets[i] = static_cast<std::uint16_t>(Bucket(range.lines[i], range.depth))];
    const std::size_t biggest =
        static_cast<std::size_t>(std::max_element(count, count + kBuckets) - count);
    if (count[biggest] == range.n) {  // all in one bucket: the next byte decides
      if (biggest != EndBucket()) ranges.push_back({range.lines, range.scratch, range.n, range.depth + 1});
      continue;
    }
    std::size_t start[kBuckets];
    std::size_t at = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) start[b] = at, at += count[b];
    std::size_t next[kBuckets];
    std::copy(start, start + kBuckets, next);
    for (std::size_t i = 0; i < range.n; ++i) range.scratch[next[buckets[i]]++] = range.lines[i];
    std::memcpy(range.lines, range.scratch, range.n * sizeof *range.lines);
    for (std::size_t b = 0; b < kBuckets; ++b)
      if (b != EndBucket() && count[b] > 1)
        ranges.push_back({range.lines + start[b], range.scratch + start[b], count[b], range.depth + 1});
  }
}

}  // namespace

std::size_t SortThreads() {
  static const std::size_t threads = [] {
    std::size_t n = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    if (const std::uint64_t left = platform::AddressSpaceLeftBytes())
      n = std::clamp<std::size_t>(static_cast<std::size_t>(left / (std::uint64_t{384} << 20)), 1, n);
    return n;
  }();
  return threads;
}

std::vector<std::uint32_t> SortedOrder(const LineKeys& keys, std::size_t count, bool ascending) {
  const RadixSorter sorter(keys, ascending);
  std::vector<std::uint32_t> order;
  if (count == 0) return order;
  order.reserve(count);
  platform::PrepareLargeWrite(order.data(), count * sizeof(std::uint32_t), count * sizeof(std::uint32_t));
  order.resize(count);
  const std::size_t threads =
      count < kParallelLines ? 1 : SortThreads();
  // The first byte where the keys differ: each thread counts its share of
  // the lines, then places them, each share after the same bucket's lines
  // of the shares before.
  std::vector<std::array<std::size_t, kBuckets>> counts(threads);
  const auto share = [&](std::size_t t) { return count * t / threads; };
  std::array<std::size_t, kBuckets> total{}, start{};
  std::size_t depth = 0;
  for (;; ++depth) {
    RunOnThreads(threads, [&](std::size_t t) {
      counts[t].fill(0);
      for (std::size_t i = share(t); i < share(t + 1); ++i)
        ++counts[t][sorter.Bucket(static_cast<std::uint32_t>(i), depth)];
    });
    total.fill(0);
    for (const auto& c : counts)
      for (std::size_t b = 0; b < kBuckets; ++b) total[b] += c[b];
    const auto all = std::find(total.begin(), total.end(), count);
    if (all == total.end()) break;
    if (static_cast<unsigned>(all - total.begin()) == sorter.EndBucket()) {  // all keys equal
      std::iota(order.begin(), order.end(), 0u);
      return order;
    }
  }
  for (std::size_t b = 0, at = 0; b < kBuckets; ++b) start[b] = at, at += total[b];
  std::vector<std::array<std::size_t, kBuckets>> next(threads);
  for (std::size_t b = 0; b < kBuckets; ++b)
    for (std::size_t t = 0, at = start[b]; t < threads; ++t) next[t][b] = at, at += counts[t][b];
  RunOnThreads(threads, [&](std::size_t t) {
    for (std::size_t i = share(t); i < share(t + 1); ++i)
      order[next[t][sorter.Bucket(static_cast<std::uint32_t>(i), depth)]++] = static_cast<std::uint32_t>(i);
  });
  // Then each bucket on its own, the biggest first, as threads come free.
  std::vector<std::size_t> buckets;
  for (std::size_t b = 0; b < kBuckets; ++b)
    if (b != sorter.EndBucket() && total[b] > 1) buckets.push_back(b);
  if (buckets.empty()) return order;
  std::sort(buckets.begin(), buckets.end(),
            [&](std::size_t a, std::size_t b) { return total[a] > total[b]; });
  const std::unique_ptr<std::uint32_t[]> scratch(new std::uint32_t[count]);
  platform::PrepareLargeWrite(scratch.get(), count * sizeof(std::uint32_t), count * sizeof(std::uint32_t));
  std::atomic<std::size_t> taken{0};
  RunOnThreads(std::min(threads, buckets.size()), [&](std::size_t) {
    for (std::size_t k; (k = taken++) < buckets.size();) {
      const std::size_t b = buckets[k];
      sorter.Sort(order.data() + start[b], scratch.get() + start[b], total[b], depth + 1);
    }
  });
  return order;
}

}  // namespace tvl::util
