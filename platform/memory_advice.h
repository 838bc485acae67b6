#pragma once
// Advice to the system on how memory about to be written is backed.
#include <cstddef>

namespace tvl::platform {

// Prepares [data, data + bytes), about to be written from its start, of
// which about likelyBytes will be: the whole 2 MiB blocks inside it are
// backed by huge pages when first written (one page fault per block, not
// one per 4 KiB page, where first touches are expensive), and the pages
// before the first such block, up to likelyBytes, are faulted in by one
// call. Only the backing changes, never the contents; memory outside the
// range is left alone. Does what the system allows, nothing elsewhere.
void PrepareLargeWrite(void* data, std::size_t bytes, std::size_t likelyBytes);

// Gives the whole pages inside [data, data + bytes), whose contents are no
// longer needed, back to the system: they stop counting as resident, and
// read as zeros if touched again. Memory outside the range is left alone.
void ReleasePages(void* data, std::size_t bytes);

}  // namespace tvl::platform
