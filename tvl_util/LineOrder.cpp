#include "tvl_util/LineOrder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>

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
// Key bytes kept beside each line, so that most passes read the lines in
// order rather than each key where it lies.
constexpr std::size_t kCachedBytes = 8;

// A line as the sort moves it: the next key bytes from the depth its range
// cached them at (big-endian, zeros past the key's end) and how many bytes
// of its key are left from there.
struct Entry {
  std::uint64_t prefix;
  std::uint32_t left;
  std::uint32_t line;
};

// The key bytes at depth and after, as an entry caches them.
void Cache(Entry& entry, const KeyView key, std::size_t depth) {
  const std::size_t left = depth < key.size ? key.size - depth : 0;
  unsigned char bytes[kCachedBytes] = {};
  if (left > 0) std::memcpy(bytes, key.bytes + depth, std::min(left, kCachedBytes));
  std::uint64_t prefix;
  std::memcpy(&prefix, bytes, sizeof prefix);
  if constexpr (std::endian::native == std::endian::little) prefix = __builtin_bswap64(prefix);
  entry.prefix = prefix;
  entry.left = static_cast<std::uint32_t>(left);  // keys are shorter than 2 GiB
}

// Ranges of entries whose keys agree on their first depth bytes; the
// entries cache bytes from depth - cached on.
struct Range {
  Entry* lines;
  Entry* scratch;  // as many entries, for placing them
  std::size_t n, depth, cached;
};

// What the keys of a range have in common: the cached bytes where they
// first may differ, and whether they are all equal.
struct Agreement {
  std::size_t at;
  bool allEqual;
};

class RadixSorter {
 public:
  RadixSorter(const LineKeys& keys, bool ascending) : m_keys(keys), m_ascending(ascending) {}

  // The bucket of a line at cached byte at: descending reverses the
  // buckets, so that a key that has ended comes after those that go on.
  unsigned Bucket(const Entry& entry, std::size_t at) const {
    const unsigned ascending =
        at < entry.left ? static_cast<unsigned>(entry.prefix >> (8 * (kCachedBytes - 1 - at)) & 0xFF) + 1u : 0u;
    return m_ascending ? ascending : 256u - ascending;
  }
  unsigned EndBucket() const { return m_ascending ? 0u : 256u; }

  void CacheAll(Entry* entries, std::size_t n, std::size_t depth) const {
    for (std::size_t i = 0; i < n; ++i) Cache(entries[i], m_keys.Key(entries[i].line), depth);
  }

  // Folds entries into what their keys have in common so far.
  struct Common {
    std::uint64_t differ = 0;  // bits where some prefix differs from the first
    std::uint32_t fewestLeft = UINT32_MAX, mostLeft = 0;
  };
  static Common CommonOf(const Entry* entries, std::size_t n, std::uint64_t first) {
    Common common;
    for (std::size_t i = 0; i < n; ++i) {
      common.differ |= entries[i].prefix ^ first;
      common.fewestLeft = std::min(common.fewestLeft, entries[i].left);
      common.mostLeft = std::max(common.mostLeft, entries[i].left);
    }
    return common;
  }
  // The first cached byte where the keys may differ: a byte differs, or a
  // key ends there. kCachedBytes when they agree on all cached bytes.
  static Agreement AgreementOf(const Common& common) {
    const std::size_t differ =
        common.differ == 0 ? kCachedBytes : static_cast<std::size_t>(std::countl_zero(common.differ)) / 8;
    const std::size_t at = std::min<std::size_t>(differ, common.fewestLeft);
    return {at, at == common.fewestLeft && common.fewestLeft == common.mostLeft};
  }

  // Sorts a range, on the calling thread.
  void Sort(const Range& range) const;

 private:
  bool Before(const Entry& a, const Entry& b, std::size_t cached) const {
    // Most pairs differ in their cached bytes.
    const std::size_t knownA = std::min<std::size_t>(a.left, kCachedBytes);
    const std::size_t knownB = std::min<std::size_t>(b.left, kCachedBytes);
    const std::uint64_t differ = a.prefix ^ b.prefix;
    const std::size_t at = differ == 0 ? kCachedBytes : static_cast<std::size_t>(std::countl_zero(differ)) / 8;
    int c;
    if (at < std::min(knownA, knownB)) {
      c = a.prefix < b.prefix ? -1 : 1;
    } else if (std::min(knownA, knownB) < kCachedBytes) {
      c = knownA < knownB ? -1 : knownA > knownB ? 1 : 0;
    } else {
      const KeyView ka = m_keys.Key(a.line), kb = m_keys.Key(b.line);
      const std::size_t depth = cached + kCachedBytes;
      const std::size_t common = std::min(ka.size, kb.size);
      c = depth < common ? std::memcmp(ka.bytes + depth, kb.bytes + depth, common - depth) : 0;
      if (c == 0) c = ka.size < kb.size ? -1 : ka.size > kb.size ? 1 : 0;
    }
    return m_ascending ? c < 0 : c > 0;
  }
  // Stable: a line moves only past lines that it comes strictly before.
  void InsertionSort(Entry* lines, std::size_t n, std::size_t cached) const {
    for (std::size_t i = 1; i < n; ++i) {
      const Entry line = lines[i];
      std::size_t j = i;
      for (; j > 0 && Before(line, lines[j - 1], cached); --j) lines[j] = lines[j - 1];
      lines[j] = line;
    }
  }

  const LineKeys& m_keys;
  bool m_ascending;
};

void RadixSorter::Sort(const Range& whole) const {
  // Ranges left to sort, kept here rather than on the call stack: keys may
  // be as long as a line.
  std::vector<Range> ranges{whole};
  while (!ranges.empty()) {
    Range range = ranges.back();
    ranges.pop_back();
    if (range.depth - range.cached == kCachedBytes) {  // the next bytes, read once
      CacheAll(range.lines, range.n, range.depth);
      range.cached = range.depth;
    }
    if (range.n < kSmallRange) {
      InsertionSort(range.lines, range.n, range.cached);
      continue;
    }
    const Agreement agreement = AgreementOf(CommonOf(range.lines, range.n, range.lines[0].prefix));
    if (agreement.allEqual) continue;
    if (agreement.at == kCachedBytes) {
      ranges.push_back({range.lines, range.scratch, range.n, range.cached + kCachedBytes, range.cached});
      continue;
    }
    std::size_t count[kBuckets] = {};
    for (std::size_t i = 0; i < range.n; ++i) ++count[Bucket(range.lines[i], agreement.at)];
    std::size_t start[kBuckets];
    std::size_t at = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) start[b] = at, at += count[b];
    std::size_t next[kBuckets];
    std::copy(start, start + kBuckets, next);
    for (std::size_t i = 0; i < range.n; ++i)
      range.scratch[next[Bucket(range.lines[i], agreement.at)]++] = range.lines[i];
    std::memcpy(range.lines, range.scratch, range.n * sizeof *range.lines);
    const std::size_t depth = range.cached + agreement.at + 1;
    for (std::size_t b = 0; b < kBuckets; ++b)
      if (b != EndBucket() && count[b] > 1)
        ranges.push_back({range.lines + start[b], range.scratch + start[b], count[b], depth, range.cached});
  }
}

// Sorts big ranges with all threads at each pass: the lines' shares are
// counted, then placed, each share after the same bucket's lines of the
// shares before. Buckets still too big for one thread are split again the
// same way; the rest are sorted each on its own, the biggest first, as
// threads come free.
class ParallelSort {
 public:
  ParallelSort(const RadixSorter& sorter, std::size_t threads, std::size_t count)
      : m_sorter(sorter), m_threads(threads), m_big(std::max(kParallelLines, count / (2 * threads))) {}

  void Sort(const Range& whole) {
    std::vector<Range> big{whole};
    while (!big.empty()) {
      const Range range = big.back();
      big.pop_back();
      Split(range, big);
    }
    std::sort(m_small.begin(), m_small.end(), [](const Range& a, const Range& b) { return a.n > b.n; });
    std::atomic<std::size_t> taken{0};
    RunOnThreads(std::min(m_threads, m_small.size()), [&](std::size_t) {
      for (std::size_t k; (k = taken++) < m_small.size();) m_sorter.Sort(m_small[k]);
    });
  }

 private:
  std::size_t Share(const Range& range, std::size_t t) const { return range.n * t / m_threads; }

  void Split(Range range, std::vector<Range>& big) {
    Agreement agreement;
    for (;;) {
      if (range.depth - range.cached == kCachedBytes) {
        RunOnThreads(m_threads, [&](std::size_t t) {
          m_sorter.CacheAll(range.lines + Share(range, t), Share(range, t + 1) - Share(range, t), range.depth);
        });
        range.cached = range.depth;
      }
      std::vector<RadixSorter::Common> commons(m_threads);
      const std::uint64_t first = range.lines[0].prefix;
      RunOnThreads(m_threads, [&](std::size_t t) {
        commons[t] = RadixSorter::CommonOf(range.lines + Share(range, t), Share(range, t + 1) - Share(range, t), first);
      });
      RadixSorter::Common common;
      for (const RadixSorter::Common& c : commons) {
        common.differ |= c.differ;
        common.fewestLeft = std::min(common.fewestLeft, c.fewestLeft);
        common.mostLeft = std::max(common.mostLeft, c.mostLeft);
      }
      agreement = RadixSorter::AgreementOf(common);
      if (agreement.allEqual) return;
      if (agreement.at < kCachedBytes) break;
      range.depth = range.cached + kCachedBytes;
    }
    std::vector<std::array<std::size_t, kBuckets>> counts(m_threads);
    RunOnThreads(m_threads, [&](std::size_t t) {
      counts[t].fill(0);
      for (std::size_t i = Share(range, t); i < Share(range, t + 1); ++i)
        ++counts[t][m_sorter.Bucket(range.lines[i], agreement.at)];
    });
    std::array<std::size_t, kBuckets> total{}, start{};
    for (const auto& c : counts)
      for (std::size_t b = 0; b < kBuckets; ++b) total[b] += c[b];
    for (std::size_t b = 0, at = 0; b < kBuckets; ++b) start[b] = at, at += total[b];
    std::vector<std::array<std::size_t, kBuckets>> next(m_threads);
    for (std::size_t b = 0; b < kBuckets; ++b)
      for (std::size_t t = 0, at = start[b]; t < m_threads; ++t) next[t][b] = at, at += counts[t][b];
    RunOnThreads(m_threads, [&](std::size_t t) {
      for (std::size_t i = Share(range, t); i < Share(range, t + 1); ++i)
        range.scratch[next[t][m_sorter.Bucket(range.lines[i], agreement.at)]++] = range.lines[i];
    });
    RunOnThreads(m_threads, [&](std::size_t t) {
      std::memcpy(range.lines + Share(range, t), range.scratch + Share(range, t),
                  (Share(range, t + 1) - Share(range, t)) * sizeof(Entry));
    });
    const std::size_t depth = range.cached + agreement.at + 1;
    for (std::size_t b = 0; b < kBuckets; ++b) {
      const Range bucket{range.lines + start[b], range.scratch + start[b], total[b], depth, range.cached};
      if (b == m_sorter.EndBucket() || total[b] < 2) continue;
      (total[b] >= m_big ? big : m_small).push_back(bucket);
    }
  }

  const RadixSorter& m_sorter;
  std::size_t m_threads;
  std::size_t m_big;  // ranges split on all threads
  std::vector<Range> m_small;
};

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
  std::vector<std::uint32_t> order;
  if (count == 0) return order;
  const RadixSorter sorter(keys, ascending);
  const std::size_t threads = count < kParallelLines ? 1 : SortThreads();
  const std::unique_ptr<Entry[]> entries(new Entry[2 * count]);
  platform::PrepareLargeWrite(entries.get(), 2 * count * sizeof(Entry), 2 * count * sizeof(Entry));
  RunOnThreads(threads, [&](std::size_t t) {
    for (std::size_t i = count * t / threads; i < count * (t + 1) / threads; ++i) {
      entries[i].line = static_cast<std::uint32_t>(i);
      Cache(entries[i], keys.Key(i), 0);
    }
  });
  const Range whole{entries.get(), entries.get() + count, count, 0, 0};
  if (threads == 1) {
    sorter.Sort(whole);
  } else {
    ParallelSort(sorter, threads, count).Sort(whole);
  }
  order.reserve(count);
  platform::PrepareLargeWrite(order.data(), count * sizeof(std::uint32_t), count * sizeof(std::uint32_t));
  order.resize(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = entries[i].line;
  return order;
}

}  // namespace tvl::util
