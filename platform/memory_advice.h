#pragma once
// Advice to the system on how memory about to be written is backed.
#include <cstddef>

namespace tvl::platform {

// Asks that the whole 2 MiB blocks inside [data, data + bytes) be backed by
// huge pages when they are first written: one page fault per block instead
// of one per 4 KiB page, where first touches are expensive. Only the
// backing changes, never the contents; blocks already resident stay as
// they are. Does nothing where the range holds no whole block or the system
// does not take the advice.
void AdviseHugePages(void* data, std::size_t bytes);

}  // namespace tvl::platform
