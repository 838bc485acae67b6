/*
 * Reports the machine's physical memory and the room left under the soft address-space limit; the
 * latter subtracts the process's current virtual size, read from /proc/self/statm, from that
 * limit.
 */
#include "platform/memory_info.h"

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace tvl::platform {
namespace {

std::uint64_t AddressSpaceInUseBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long long pages = 0;
  const bool read = std::fscanf(statm, "%llu", &pages) == 1;
  std::fclose(statm);
  const long pageBytes = ::sysconf(_SC_PAGESIZE);
  return read && pageBytes > 0 ? pages * static_cast<std::uint64_t>(pageBytes) : 0;
}

}  // namespace

std::uint64_t PhysicalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageBytes = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageBytes <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageBytes);
}

std::uint64_t AddressSpaceLeftBytes() {
  struct rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  const std::uint64_t used = AddressSpaceInUseBytes();
  const auto cap = static_cast<std::uint64_t>(limit.rlim_cur);
  // A process already at or over its cap answers 1, not 0, since 0 means there is no limit: a cap
  // of 4096 with 5000 used gives 1.
  return cap > used ? cap - used : 1;
}

}  // namespace tvl::platform
