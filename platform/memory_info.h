#pragma once
// How much memory a process may use here.
#include <cstdint>

namespace tvl::platform {

// The machine's physical memory in bytes; 0 when it cannot be read.
std::uint64_t PhysicalMemoryBytes();
// The room left under this process's limit of address space (ulimit -v) in
// bytes; 0 when there is no such limit.
std::uint64_t AddressSpaceLeftBytes();

}  // namespace tvl::platform
