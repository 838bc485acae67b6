#pragma once
// Case mapping that never consults the process locale, so that a host's
// setlocale cannot change how names compare. 8-bit text is cased as CP1252,
// the encoding of this system's 8-bit names and texts; UTF-16 text folds
// Latin letters only.
#include <string>
#include <string_view>

namespace tvl::platform {

unsigned char ToUpper1252(unsigned char c);
unsigned char ToLower1252(unsigned char c);
std::string ToUpper1252(std::string_view text);

// <0, 0, >0 like strcmp, comparing the lower-case forms.
int CompareNoCase1252(std::string_view a, std::string_view b);
inline bool EqualNoCase1252(std::string_view a, std::string_view b) {
  return CompareNoCase1252(a, b) == 0;
}

// Simple (one-to-one) lower-case folding of Latin letters in the BMP:
// ASCII, Latin-1, Latin Extended-A and Latin Extended Additional.
char16_t FoldCaseUtf16(char16_t c);
bool EqualNoCaseUtf16(std::u16string_view a, std::u16string_view b);

}  // namespace tvl::platform
