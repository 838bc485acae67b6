/*
 * Cases CP1252 bytes and Latin UTF-16 units through fixed ranges and a few switch cases, never
 * through the locale. The byte mappings pair ASCII letters, the Latin-1 letters and four pairs
 * between 0x8A and 0x9F. The string upper-caser and the case-blind compare build on them, and the
 * compare uses the lower-case forms. UTF-16 folding maps upper to lower by range and parity.
 */
#include "platform/ansi_case.h"

#include <algorithm>

namespace tvl::platform {
namespace {

// CP1252 upper/lower pairs outside ASCII: Š/š, Œ/œ, Ž/ž, Ÿ/ÿ and the
// Latin-1 letters À..Þ / à..þ except × and ÷.
constexpr bool IsUpperLatin1(unsigned char c) { return c >= 0xC0 && c <= 0xDE && c != 0xD7; }
constexpr bool IsLowerLatin1(unsigned char c) { return c >= 0xE0 && c <= 0xFE && c != 0xF7; }

}  // namespace

unsigned char ToUpper1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  // 0xFF lies outside this range, so the switch pairs it: its upper form is 0x9F, not 0xDF.
  if (IsLowerLatin1(c)) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
  }
}

unsigned char ToLower1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (IsUpperLatin1(c)) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A: return 0x9A;  // Š
    case 0x8C: return 0x9C;  // Œ
    case 0x8E: return 0x9E;  // Ž
    case 0x9F: return 0xFF;  // Ÿ
    default: return c;
  }
}

std::string ToUpper1252(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(ToUpper1252(static_cast<unsigned char>(c)));
  return upper;
}

int CompareNoCase1252(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = ToLower1252(static_cast<unsigned char>(a[i]));
    const int cb = ToLower1252(static_cast<unsigned char>(b[i]));
    // The first differing lower-case bytes decide, as unsigned values: "a" against "B" gives 0x61
    // - 0x62 = -1.
    if (ca != cb) return ca - cb;
  }
  // On a shared prefix the shorter sorts first, so "ab" sorts before "abc".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

char16_t FoldCaseUtf16(char16_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char16_t>(c + 0x20);
  // Below 0x100 only Latin-1 upper letters move. 0xFF stays, because its upper form 0x178 folds to
  // it further down.
  if (c < 0x100) return IsUpperLatin1(static_cast<unsigned char>(c)) ? static_cast<char16_t>(c + 0x20) : c;
  // Latin Extended-A pairs upper/lower as even/odd, with a shifted stretch.
  if (c >= 0x0100 && c <= 0x0137) return static_cast<char16_t>(c | 1);
  // Here the upper letters are odd: 0x0139 folds to 0x013A, and even units stay.
  if (c >= 0x0139 && c <= 0x0148) return static_cast<char16_t>((c & 1) ? c + 1 : c);
  if (c >= 0x014A && c <= 0x0177) return static_cast<char16_t>(c | 1);
  if (c == 0x0178) return 0x00FF;
  if (c >= 0x0179 && c <= 0x017E) return static_cast<char16_t>((c & 1) ? c + 1 : c);
  // Latin Extended Additional: even upper, odd lower.
  if (c >= 0x1E00 && c <= 0x1E95) return static_cast<char16_t>(c | 1);
  if (c >= 0x1EA0 && c <= 0x1EFF) return static_cast<char16_t>(c | 1);
  return c;
}

bool EqualNoCaseUtf16(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return FoldCaseUtf16(x) == FoldCaseUtf16(y); });
}

}  // namespace tvl::platform
