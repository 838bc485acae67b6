/*
 * Both calls do nothing: no window is visited or brought forward.
 */
#include "platform/windows.h"

namespace tvl::platform {

void EnumerateTopLevelWindows(const std::function<bool(WindowHandle, const std::string&)>&) {}

void BringWindowToForeground(WindowHandle) {}

}  // namespace tvl::platform
