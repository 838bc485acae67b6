#pragma once
#include "engine/TvlCode_UNICODE.h"

namespace tvl {

// Tulu text in UTF-16 (the Tulu-Tigalari block, U+11380 to U+113FF).
class Tul_TvlCode_UNICODE : public TvlCode_UNICODE {
 public:
  Tul_TvlCode_UNICODE();

 protected:
  char32_t GetVirama() const override;
  bool IsIndependentVowel(const char16_t* position) const override;
  bool IsVowelSign(const char16_t* position) const override;
};

}  // namespace tvl
