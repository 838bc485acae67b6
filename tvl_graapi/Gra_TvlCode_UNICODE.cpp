/*
 * Grantha's UTF-16 classifier recognises only the virama, U+1134D; the tests for independent
 * vowels, vowel signs and consonants answer false at every position.
 */
#include "tvl_graapi/Gra_TvlCode_UNICODE.h"

#include "common/ScriptClass.h"

namespace tvl {

Gra_TvlCode_UNICODE::Gra_TvlCode_UNICODE() {}

char32_t Gra_TvlCode_UNICODE::GetVirama() const { return 0x1134D; }
// Matches the same code point GetVirama returns.
bool Gra_TvlCode_UNICODE::IsVirama(const char16_t* position) const {
  return CodePointAt(position) == 0x1134D;
}
bool Gra_TvlCode_UNICODE::IsIndependentVowel(const char16_t*) const { return false; }
bool Gra_TvlCode_UNICODE::IsVowelSign(const char16_t*) const { return false; }
bool Gra_TvlCode_UNICODE::IsConsonant(const char16_t*) const { return false; }

}  // namespace tvl
