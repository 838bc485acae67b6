#include "platform/memory_advice.h"

#include <cstdint>
#include <sys/mman.h>

namespace tvl::platform {
namespace {

constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;

}  // namespace

void AdviseHugePages(void* data, std::size_t bytes) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  if (!data || begin > UINTPTR_MAX - kHugePageBytes || bytes > UINTPTR_MAX - begin) return;
  // Only blocks that lie wholly inside the range: memory around it is not
  // ours to change.
  const std::uintptr_t first = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kHugePageBytes - 1);
  if (first >= last) return;
  // Advice only: where the system refuses it, pages stay 4 KiB.
  (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace tvl::platform
