#pragma once
// The conversion lock of a plugin, held for a whole conversion and while
// properties change. It is recursive: a thread that holds it and comes back
// in takes it again instead of waiting on itself for ever.
#include <mutex>

namespace tvl::platform {

using ConversionMutex = std::recursive_mutex;
using ConversionLock = std::lock_guard<ConversionMutex>;

}  // namespace tvl::platform
