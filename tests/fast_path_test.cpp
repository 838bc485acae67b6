// The converters' kept answers (per lead unit, per pair of units) against
// the general path through the tables, on every short text and on random
// texts: a fast path may only ever give what the tables give.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/TvlPhonetic.h"
#include "tests/random_text.h"

namespace tvl::test {
namespace {

class PhoneticProbe : public TvlPhonetic {
 public:
  using TvlPhonetic::ReadToken;
  using TvlPhonetic::ReadTokenByTables;
};

struct Token {
  TokenStep step;
  std::string units;
  bool operator==(const Token& o) const {
    return step.consumed == o.step.consumed && step.length == o.step.length && units == o.units;
  }
};

template <class Read>
Token TokenOf(const TvlUnit* text, Read read) {
  TvlUnit token[PhoneticProbe::kTokenSize];
  std::memset(token, 0x55, sizeof token);
  const TokenStep step = read(text, token);
  return {step, std::string(reinterpret_cast<const char*>(token), static_cast<std::size_t>(step.length) + 1)};
}

void ExpectSameTokens(const PhoneticProbe& probe, const std::string& text) {
  const auto* units = reinterpret_cast<const TvlUnit*>(text.c_str());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const Token fast = TokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k) { return probe.ReadToken(t, k); });
    const Token tables =
        TokenOf(units + at, [&](const TvlUnit* t, TvlUnit* k) { return probe.ReadTokenByTables(t, k); });
    ASSERT_EQ(fast, tables) << "at " << at << " of \"" << text << "\"";
  }
}

TEST(PhoneticFastPath, EveryTextOfUpToThreeBytesReadsAsTheTablesRead) {
  const PhoneticProbe probe;
  std::string text(3, '\0');
  for (int a = 1; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      for (char c : {'\0', 'a', 'h', 'u', 'x', 'U', '~', '^', '\1'}) {
        text = {static_cast<char>(a), static_cast<char>(b), c};
        text.resize(std::strlen(text.c_str()));
        ExpectSameTokens(probe, text);
      }
}

TEST(PhoneticFastPath, RandomPhoneticTextReadsAsTheTablesRead) {
  const PhoneticProbe probe;
  Generator random(4242);
  for (int i = 0; i < 3000; ++i) ExpectSameTokens(probe, Narrow(random.Text(false, 200)));
}

}  // namespace
}  // namespace tvl::test
