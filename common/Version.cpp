#include "common/Version.h"

#include <charconv>
#include <cstdio>

#include "platform/message_box.h"
#include "platform/os_version.h"

namespace tvl {
namespace {

std::string MajorDotMinor(int major, int minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

}  // namespace

std::string GetVersionDigits() {
  char text[32];
  std::snprintf(text, sizeof text, "%.2d%.2d%.3d", kVersionMajor, kVersionMinor, kVersionRelease);
  return text;
}

std::string GetAppVersionString() {
  char text[32];
  std::snprintf(text, sizeof text, "Tavilo_%.2d.%.2d.%.3d(%s)", kVersionMajor, kVersionMinor,
                kVersionRelease, kPointerWidthWord);
  return text;
}

bool IsWindowsVersionSupported(int major, int minor) {
  // The version is compared as the decimal number "major.minor" reads as;
  // from_chars never looks at the locale's decimal point.
  const std::string text = MajorDotMinor(major, minor);
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value >= 6.1;
}

std::string OsVersionText(int major, int minor, int build) {
  if (major == 10 && build >= 22000) return "11.0";
  return MajorDotMinor(major, minor);
}

int CheckWindowsVersion() { return CheckWindowsVersionOf(platform::QueryWindowsVersion()); }

int CheckWindowsVersionOf(const platform::OsVersion& version) {
  if (IsWindowsVersionSupported(version.major, version.minor)) return 1;
  platform::MessageBox("This program runs on Windows 7 or later systems only", "",
                       platform::kMbIconError);
  return 0;
}

std::string GetOsVersionString() {
  const platform::OsVersion version = platform::QueryWindowsVersion();
  return OsVersionText(version.major, version.minor, version.build);
}

}  // namespace tvl
