#pragma once
// The conversion lock of a plugin. A recursive mutex, like the Windows
// mutex it stands for: the owning thread may take it again.
#include <mutex>

namespace tvl::platform {

using ConversionMutex = std::recursive_mutex;
using ConversionLock = std::lock_guard<ConversionMutex>;

}  // namespace tvl::platform
