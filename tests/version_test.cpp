#include <gtest/gtest.h>

#include <clocale>

#include "common/Version.h"

namespace tvl {
namespace {

TEST(Version, Strings) {
  EXPECT_EQ(GetAppVersionString(), "Tavilo_10.10.1000(64bit)");
  EXPECT_EQ(GetVersionDigits(), "10101000");
}

TEST(WindowsCheck, ComparesTheDecimalReadingOfMajorDotMinor) {
  struct Case {
    int major, minor;
    bool supported;
  };
  for (const Case& c : {Case{5, 1, false}, Case{6, 0, false}, Case{6, 1, true}, Case{6, 2, true},
                        Case{6, 3, true}, Case{10, 0, true}}) {
    EXPECT_EQ(IsWindowsVersionSupported(c.major, c.minor), c.supported) << c.major << "." << c.minor;
  }
}

TEST(WindowsCheck, IgnoresTheLocalesDecimalPoint) {
  // A locale with a decimal comma must not change the reading.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C"}) {
    if (std::setlocale(LC_ALL, name)) break;
  }
  EXPECT_FALSE(IsWindowsVersionSupported(6, 0));
  EXPECT_TRUE(IsWindowsVersionSupported(6, 1));
  std::setlocale(LC_ALL, saved.c_str());
}

// A system older than 6.1 is refused with the message, and the programs do
// not start; one that is new enough passes without a word.
TEST(WindowsCheck, RefusesAnOlderSystemWithItsMessage) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(CheckWindowsVersionOf({6, 0, 6002}), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "This program runs on Windows 7 or later systems only"),
            std::string::npos);
  testing::internal::CaptureStderr();
  EXPECT_EQ(CheckWindowsVersionOf({6, 1, 7601}), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The running system is checked by the version it is given.
  const OsVersion running = kRunningOsVersion;
  EXPECT_EQ(CheckWindowsVersion(), CheckWindowsVersionOf(running));
  EXPECT_EQ(GetOsVersionString(), OsVersionText(running.major, running.minor, running.build));
}

TEST(OsVersionText, NamesWindows11ByItsBuild) {
  EXPECT_EQ(OsVersionText(10, 0, 21999), "10.0");
  EXPECT_EQ(OsVersionText(10, 0, 22000), "11.0");
  EXPECT_EQ(OsVersionText(6, 1, 7601), "6.1");
}

}  // namespace
}  // namespace tvl
