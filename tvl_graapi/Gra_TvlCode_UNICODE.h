#pragma once
#include "engine/TvlCode_UNICODE.h"

namespace tvl {

// Grantha text in UTF-16 (U+11300 to U+1137F).
class Gra_TvlCode_UNICODE : public TvlCode_UNICODE {
 public:
  Gra_TvlCode_UNICODE();

 protected:
  char32_t GetVirama() const override;
  bool IsIndependentVowel(const char16_t* position) const override;
  bool IsVowelSign(const char16_t* position) const override;
};

}  // namespace tvl
