/*
 * Gives the kernel hints about a range of memory: huge pages and pages faulted in ahead of a large
 * write, and dropped pages after use. Each hint covers only whole 4 KiB pages or 2 MiB blocks
 * lying inside the range, and a refused hint changes nothing.
 */
#include "platform/memory_advice.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>

namespace tvl::platform {
namespace {

constexpr std::uintptr_t kPageBytes = 4096;
constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;

// unit must be a power of two: 5000 rounded to 4096 gives 4096.
constexpr std::uintptr_t RoundDown(std::uintptr_t address, std::uintptr_t unit) {
  return address & ~(unit - 1);
}

void Advise(std::uintptr_t begin, std::uintptr_t end, int advice) {
  // Advice only: where the system refuses it, nothing changes.
  if (begin < end) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

}  // namespace

void PrepareLargeWrite(void* data, std::size_t bytes, std::size_t likelyBytes) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  // Refuses ranges so near the top of the address space that rounding up could wrap around.
  if (!data || begin > UINTPTR_MAX - kHugePageBytes || bytes > UINTPTR_MAX - kHugePageBytes - begin)
    return;
  const std::uintptr_t end = begin + bytes;
  // Only whole blocks and pages inside the range: memory around it is not
  // ours to change.
  const std::uintptr_t firstBlock = RoundDown(begin + kHugePageBytes - 1, kHugePageBytes);
  // Example: begin 0x1000 and 5 MiB give end 0x501000, so the first block is 0x200000 and advice
  // covers 0x200000 to 0x400000, one block.
  Advise(firstBlock, RoundDown(end, kHugePageBytes), MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  // Faults in writable pages only before the first huge block and no further than likelyBytes,
  // leaving the blocks to huge pages.
  const std::uintptr_t likelyEnd = begin + std::min(bytes, likelyBytes);
  Advise(RoundDown(begin + kPageBytes - 1, kPageBytes),
         RoundDown(std::min(firstBlock, likelyEnd), kPageBytes), MADV_POPULATE_WRITE);
#endif
}

void ReleasePages(void* data, std::size_t bytes) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  if (!data || begin > UINTPTR_MAX - kPageBytes || bytes > UINTPTR_MAX - kPageBytes - begin) return;
  // For private anonymous memory, dropped pages read back as zeros the next time they are touched.
  Advise(RoundDown(begin + kPageBytes - 1, kPageBytes), RoundDown(begin + bytes, kPageBytes),
         MADV_DONTNEED);
}

}  // namespace tvl::platform
