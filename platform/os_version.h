#pragma once

namespace tvl::platform {

struct OsVersion {
  int major;
  int minor;
  int build;
};

// What the Windows version query answers a program that declares no
// supported-versions list on Windows 8 and later: 6.2, build 9200.
OsVersion QueryWindowsVersion();

}  // namespace tvl::platform
