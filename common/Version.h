#pragma once
// The product version in its two text forms, and the start-up check of the
// operating-system version.
#include <string>

#include "platform/os_version.h"

namespace tvl {

inline constexpr int kVersionMajor = 10;
inline constexpr int kVersionMinor = 10;
inline constexpr int kVersionRelease = 1000;
inline constexpr const char* kPointerWidthWord = sizeof(void*) == 8 ? "64bit" : "32bit";

std::string GetVersionDigits();      // "10101000"
std::string GetAppVersionString();   // "Tavilo_10.10.1000(64bit)"

// 1 when the running system is new enough, else 0 after a message box.
int CheckWindowsVersion();
// The same for the version the query answered.
int CheckWindowsVersionOf(const platform::OsVersion& version);
std::string GetOsVersionString();

// The pure rules behind the two queries above.
bool IsWindowsVersionSupported(int major, int minor);
std::string OsVersionText(int major, int minor, int build);

}  // namespace tvl
