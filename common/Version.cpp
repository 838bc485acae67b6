/*
 * Formats the product version and decides whether an operating-system version is new enough,
 * showing an error box when it is not. The running-system entry points feed the fixed
 * kRunningOsVersion through the same pure rules that callers can test with any version.
 */
#include "common/Version.h"

#include <charconv>
#include <cstdio>

#include "common/MessageBox.h"

namespace tvl {
namespace {

std::string MajorDotMinor(int major, int minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

}  // namespace

std::string GetVersionDigits() {
  char text[32];
  // The precision in %.2d pads to at least two digits, so a minor version of 5 prints as "05".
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
  // If from_chars cannot parse the text, value stays 0.0 and the check fails. For example, 6 and 1
  // give 6.1 and pass, while 6 and 0 give 6.0 and fail.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value >= 6.1;
}

std::string OsVersionText(int major, int minor, int build) {
  // Under major 10 only the build tells the two apart: (10, 0, 22000) gives "11.0", while (10, 0,
  // 19045) gives "10.0".
  if (major == 10 && build >= 22000) return "11.0";
  return MajorDotMinor(major, minor);
}

// With kRunningOsVersion, 6.2 is at least 6.1, so this returns 1 and shows no box.
int CheckWindowsVersion() { return CheckWindowsVersionOf(kRunningOsVersion); }

int CheckWindowsVersionOf(const OsVersion& version) {
  if (IsWindowsVersionSupported(version.major, version.minor)) return 1;
  MessageBox("This program runs on Windows 7 or later systems only", "", kMbIconError);
  return 0;
}

std::string GetOsVersionString() {
  return OsVersionText(kRunningOsVersion.major, kRunningOsVersion.minor, kRunningOsVersion.build);
}

}  // namespace tvl
