#pragma once
// The product version in its two text forms, and the start-up check of the
// operating-system version.
#include <string>

namespace tvl {

// An operating-system version as the check reads it.
struct OsVersion {
  int major;
  int minor;
  int build;
};

// The version the check and GetOsVersionString see. The programs run on any
// system they build for, so it is one fixed version that passes: 6.2, build
// 9200, what the version query tells every program that lists no systems
// it supports.
inline constexpr OsVersion kRunningOsVersion{6, 2, 9200};

inline constexpr int kVersionMajor = 10;
inline constexpr int kVersionMinor = 10;
inline constexpr int kVersionRelease = 1000;
inline constexpr const char* kPointerWidthWord = sizeof(void*) == 8 ? "64bit" : "32bit";

std::string GetVersionDigits();      // "10101000"
std::string GetAppVersionString();   // "Tavilo_10.10.1000(64bit)"

// 1 when the running system is new enough, else 0 after a message box.
int CheckWindowsVersion();
// The same for the version the query answered.
int CheckWindowsVersionOf(const OsVersion& version);
std::string GetOsVersionString();

// The pure rules behind the two queries above.
bool IsWindowsVersionSupported(int major, int minor);
std::string OsVersionText(int major, int minor, int build);

}  // namespace tvl
