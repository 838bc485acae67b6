#pragma once
// Work on a stream of pieces on a few threads at once, the results taken in
// the pieces' order. A plugin converts calls from several threads at once,
// each in a conversion context of its own.
#include <future>
#include <vector>

namespace tvl::util {

// Threads, and so pieces in hand at once.
inline constexpr std::size_t kWorkSlots = 4;

// Each slot holds one piece and its result. fill(slot) loads the next piece
// (false at the end), work(slot) runs on a thread of its own, take(slot)
// uses the result on the calling thread (false to stop). Every piece filled
// before a stop is worked on; every piece is taken in order until a stop.
template <class Slot, class Fill, class Work, class Take>
void RunInOrder(std::vector<Slot>& slots, Fill fill, Work work, Take take) {
  std::vector<std::future<void>> running(slots.size());
  const std::size_t n = slots.size();
  for (std::size_t k = 0;; k = (k + 1) % n) {
    // The slot's piece is the oldest in hand, so its turn to be taken.
    if (running[k].valid()) {
      running[k].get();
      if (!take(slots[k])) return;  // the futures wait for the rest as they go
    }
    if (!fill(slots[k])) {
      for (std::size_t i = 1; i < n; ++i) {
        std::future<void>& next = running[(k + i) % n];
        if (!next.valid()) continue;
        next.get();
        if (!take(slots[(k + i) % n])) return;
      }
      return;
    }
    running[k] = std::async(std::launch::async, [&work, &slot = slots[k]] { work(slot); });
  }
}

}  // namespace tvl::util
