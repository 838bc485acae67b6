#pragma once
// Top-level windows of the user's desktop. This system runs without a window
// system, so there are none to find or to bring to the front.
#include <functional>
#include <string>

namespace tvl::platform {

using WindowHandle = void*;

// Calls visit with each top-level window and its title until visit returns
// false.
void EnumerateTopLevelWindows(const std::function<bool(WindowHandle, const std::string&)>& visit);

// Makes the window the active one; a failure is not reported.
void BringWindowToForeground(WindowHandle window);

}  // namespace tvl::platform
