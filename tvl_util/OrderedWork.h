#pragma once
// Work on a stream of pieces on a few threads at once, the results taken in
// the pieces' order. The calling thread fills the pieces, the working
// threads work on them, and one thread more takes them in order, so that
// reading, working and taking go on at once. The pieces go round: their
// buffers are allocated once, and the memory in hand is bounded by their
// number. A plugin converts calls from several threads at once, each in a
// conversion context of its own.
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "tvl_util/HandOff.h"

namespace tvl::util {

// Threads, and so pieces in hand at once, of work without a count of its own.
inline constexpr std::size_t kWorkSlots = 4;

namespace ordered_work {

// The first exception of any stage, rethrown on the calling thread once
// every thread has ended.
class FirstException {
 public:
  void Keep(std::exception_ptr exception) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_first) m_first = std::move(exception);
  }
  void RethrowIfAny() {
    if (m_first) std::rethrow_exception(m_first);
  }

 private:
  std::mutex m_mutex;
  std::exception_ptr m_first;
};

template <class Piece>
struct Numbered {
  Piece* piece;
  std::size_t number;  // its place in the stream
};

}  // namespace ordered_work

// fill(piece) loads the next piece on the calling thread (false at the end:
// the pieces in hand are still worked on and taken). work(piece, worker)
// runs on working thread number worker (0 to workers - 1), take(piece) on a
// thread of its own in the order the pieces were filled; either stops the
// whole stream with false, and the pieces still in hand are dropped. An
// exception in any stage stops the stream and is rethrown here once every
// thread has ended.
template <class Piece, class Fill, class Work, class Take>
void RunInOrder(std::vector<Piece>& pieces, std::size_t workers, Fill fill, Work work, Take take) {
  using Item = ordered_work::Numbered<Piece>;
  const std::size_t inHand = pieces.size();
  HandOff<Piece*> empty(inHand);
  HandOff<Item> toWork(inHand), toTake(inHand);
  for (Piece& piece : pieces) empty.Push(&piece);
  ordered_work::FirstException failed;
  const auto stopAll = [&] {
    empty.Abort();
    toWork.Abort();
    toTake.Abort();
  };
  const auto guarded = [&](auto stage) {
    try {
      stage();
    } catch (...) {
      failed.Keep(std::current_exception());
      stopAll();
    }
  };
  std::atomic<std::size_t> working{workers};
  const auto workOn = [&](std::size_t worker) {
    guarded([&] {
      while (std::optional<Item> item = toWork.Pop()) {
        if (!work(*item->piece, worker)) return stopAll();
        if (!toTake.Push(*item)) return;
      }
      if (--working == 0) toTake.Close();
    });
  };
  // Pieces come from the working threads in any order; at most the pieces
  // in hand wait for their turn.
  const auto takeInOrder = [&] {
    guarded([&] {
      std::vector<Item> waiting;
      waiting.reserve(inHand);
      std::size_t next = 0;
      while (std::optional<Item> item = toTake.Pop()) {
        waiting.push_back(*item);
        for (;;) {
          const auto due = std::find_if(waiting.begin(), waiting.end(),
                                        [&](const Item& i) { return i.number == next; });
          if (due == waiting.end()) break;
          Piece* piece = due->piece;
          waiting.erase(due);
          ++next;
          if (!take(*piece)) return stopAll();
          if (!empty.Push(piece)) return;
        }
      }
    });
  };
  std::vector<std::thread> threads;
  guarded([&] {
    threads.reserve(workers + 1);
    for (std::size_t worker = 0; worker < workers; ++worker) threads.emplace_back(workOn, worker);
    threads.emplace_back(takeInOrder);
    for (std::size_t number = 0;; ++number) {
      const std::optional<Piece*> piece = empty.Pop();
      if (!piece || !fill(**piece) || !toWork.Push(Item{*piece, number})) break;
    }
  });
  toWork.Close();
  for (std::thread& thread : threads) thread.join();
  failed.RethrowIfAny();
}

// The same with a working thread for each piece, and work(piece) that
// tells its failures through the piece.
template <class Piece, class Fill, class Work, class Take>
void RunInOrder(std::vector<Piece>& pieces, Fill fill, Work work, Take take) {
  RunInOrder(
      pieces, pieces.size(), fill,
      [&work](Piece& piece, std::size_t) {
        work(piece);
        return true;
      },
      take);
}

}  // namespace tvl::util
