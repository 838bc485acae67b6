/*
 * Answers a fixed Windows version instead of asking any system.
 */
#include "platform/os_version.h"

namespace tvl::platform {

OsVersion QueryWindowsVersion() { return {6, 2, 9200}; }

}  // namespace tvl::platform
