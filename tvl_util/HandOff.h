#pragma once
// A bounded queue handing items from one thread to the next. Close() ends
// the stream after the items in it; Abort() drops them and wakes every
// waiting thread, so that a failure anywhere stops every stage.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace tvl::util {

template <class T>
class HandOff {
 public:
  // At most capacity items in hand at once, so that memory stays bounded.
  explicit HandOff(std::size_t capacity) : m_capacity(capacity) {}

  // False when the stream was aborted: the item is dropped.
  bool Push(T item) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_aborted || m_items.size() < m_capacity; });
    if (m_aborted) return false;
    m_items.push_back(std::move(item));
    m_changed.notify_all();
    return true;
  }
  // The next item; none once the stream is closed and empty, or aborted.
  std::optional<T> Pop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_aborted || m_closed || !m_items.empty(); });
    if (m_aborted || m_items.empty()) return std::nullopt;
    T item = std::move(m_items.front());
    m_items.pop_front();
    m_changed.notify_all();
    return item;
  }
  void Close() { Set(m_closed); }
  void Abort() { Set(m_aborted); }

 private:

  void Set(bool& flag) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    flag = true;
    m_changed.notify_all();
  }

  std::size_t m_capacity;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<T> m_items;
  bool m_closed = false;
  bool m_aborted = false;
};

}  // namespace tvl::util
