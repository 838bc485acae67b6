#pragma once
// The order of lines by their sort keys.
#include <cstdint>
#include <vector>

#include "tvl_util/SortKeys.h"

namespace tvl::util {

// The lines' numbers (0 to count - 1) ordered by their keys, ascending or
// descending; lines with equal keys keep their order. A radix sort on the
// key bytes, on all cores.
std::vector<std::uint32_t> SortedOrder(const LineKeys& keys, std::size_t count, bool ascending);

// Threads the sort works on: the cores, up to 8, and fewer under a limit of
// address space (ulimit -v), where each thread's stack and heap take room.
std::size_t SortThreads();

// Runs work(0) ... work(count - 1) on threads of their own (work(0) on the
// calling one); where no thread can be started, on the calling thread.
template <class Work>
void RunOnThreads(std::size_t count, Work work);

}  // namespace tvl::util

#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

template <class Work>
void tvl::util::RunOnThreads(std::size_t count, Work work) {
  // A failure on any thread (memory running out) is thrown again here.
  std::exception_ptr thrown;
  std::mutex mutex;
  const auto guarded = [&](std::size_t i) {
    try {
      work(i);
    } catch (...) {
      const std::lock_guard<std::mutex> lock(mutex);
      if (!thrown) thrown = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  std::size_t started = 1;
  try {
    for (; started < count; ++started) threads.emplace_back(guarded, started);
  } catch (const std::system_error&) {
    // Threads are an optimisation: what is not started runs here.
  }
  guarded(0);
  for (std::size_t i = started; i < count; ++i) guarded(i);
  for (std::thread& thread : threads) thread.join();
  if (thrown) std::rethrow_exception(thrown);
}
