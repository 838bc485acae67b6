/*
 * Builds short byte strings and UTF-16 strings from code values. The plain and B families each
 * return a pointer into a buffer of their own, reused by the next call of the same family, and a
 * zero value ends the string early.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/lookup/LiteralBuilders.h"

namespace tvl {
namespace {

// The string is copied at once, so it reflects the buffer at that moment.
std::string S(const TvlUnit* s) { return reinterpret_cast<const char*>(s); }

TEST(LiteralBuilders, EachFamilyHasItsOwnBuffer) {
  const TvlUnit* a = MakeCodeStr(165, 190);
  EXPECT_EQ(S(a), "\xA5\xBE");
  const TvlUnit* b = MakeCodeStrB(130);
  EXPECT_EQ(S(a), "\xA5\xBE");  // the B family leaves A alone
  EXPECT_EQ(S(b), "\x82");
  MakeCodeStr(100);
  EXPECT_EQ(S(a), "d");  // the next A call overwrites it
  EXPECT_EQ(S(MakeCodeStr(1, 2, 3, 4, 5, 6)), "\x01\x02\x03\x04\x05\x06");
}

TEST(LiteralBuilders, WideStringsUseSurrogatePairsAboveTheBmp) {
  EXPECT_EQ(std::u16string(MakeWStr(0x11328, 0x1133C)),
            (std::u16string{0xD804, 0xDF28, 0xD804, 0xDF3C}));
  EXPECT_EQ(std::u16string(MakeWStr(0x0950)).size(), 1u);
  EXPECT_EQ(std::u16string(MakeWStrB(0x11350)).size(), 2u);
  // Each of the four code points lies above the BMP and takes two units, giving 8.
  EXPECT_EQ(std::u16string(MakeWStr(0x10000, 0x10FFFF, 0x11300, 0x1137F)).size(), 8u);
}

TEST(LiteralBuilders, ZeroEndsTheString) {
  EXPECT_EQ(S(MakeCodeStr(130, 0, 100)), "\x82");
  EXPECT_EQ(std::u16string(MakeWStr(0x41, 0, 0x42)), u"A");
}

}  // namespace
}  // namespace tvl
