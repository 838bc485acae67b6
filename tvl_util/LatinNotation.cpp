#include "tvl_util/LatinNotation.h"

#include <cstdint>

#include "common/Utf.h"

namespace tvl::util {
namespace {

constexpr char16_t kRingBelow = 0x0325;  // ISO 15919's mark of the vocalic r and l
constexpr char16_t kDotBelow = 0x0323;   // IAST's, written apart from its letter
constexpr char16_t kDotAbove = 0x0307;
constexpr char16_t kMacron = 0x0304;

// Letters, small and capital, that only ISO 15919 writes.
constexpr char32_t kIsoOnly[] = {
    0x0112, 0x0113,  // Ē ē
    0x014C, 0x014D,  // Ō ō
    0x1E40, 0x1E41,  // Ṁ ṁ
    0x1E48, 0x1E49,  // Ṉ ṉ
    0x1E5E, 0x1E5F,  // Ṟ ṟ
    0x1E3A, 0x1E3B,  // Ḻ ḻ
    kRingBelow,
};

// Letters both write, and IAST's own.
constexpr char32_t kIastOrIso[] = {
    0x0100, 0x0101,  // Ā ā
    0x012A, 0x012B,  // Ī ī
    0x016A, 0x016B,  // Ū ū
    0x1E5A, 0x1E5B,  // Ṛ ṛ
    0x1E5C, 0x1E5D,  // Ṝ ṝ
    0x1E36, 0x1E37,  // Ḷ ḷ
    0x1E38, 0x1E39,  // Ḹ ḹ
    0x1E44, 0x1E45,  // Ṅ ṅ
    0x00D1, 0x00F1,  // Ñ ñ
    0x1E6C, 0x1E6D,  // Ṭ ṭ
    0x1E0C, 0x1E0D,  // Ḍ ḍ
    0x1E46, 0x1E47,  // Ṇ ṇ
    0x015A, 0x015B,  // Ś ś
    0x1E62, 0x1E63,  // Ṣ ṣ
    0x1E42, 0x1E43,  // Ṃ ṃ
    0x1E24, 0x1E25,  // Ḥ ḥ
    kMacron, kDotBelow,
};

template <std::size_t N>
bool IsIn(const char32_t (&set)[N], char32_t c) {
  for (const char32_t member : set)
    if (member == c) return true;
  return false;
}

// IAST letters and the ISO 15919 text read alike. IAST's e and o are the
// long vowels, ISO 15919's the short ones; the plugins read both as long.
struct IastRow {
  char16_t iast;
  std::u16string_view iso;
};
constexpr IastRow kIastRows[] = {
    // IAST      ISO 15919
    {0x1E5B,     u"r\u0325"},             // ṛ: r̥
    {0x1E5A,     u"R\u0325"},             // Ṛ: R̥
    {0x1E5D,     u"r\u0325\u0304"},       // ṝ: r̥̄
    {0x1E5C,     u"R\u0325\u0304"},       // Ṝ: R̥̄
    {0x1E37,     u"l\u0325"},             // ḷ: l̥
    {0x1E36,     u"L\u0325"},             // Ḷ: L̥
    {0x1E39,     u"l\u0325\u0304"},       // ḹ: l̥̄
    {0x1E38,     u"L\u0325\u0304"},       // Ḹ: L̥̄
    {0x1E43,     u"\u1E41"},              // ṃ: ṁ
    {0x1E42,     u"\u1E40"},              // Ṃ: Ṁ
};

bool IsLetterOf(char32_t c, char16_t small) { return c == small || c == small - 0x20u; }

}  // namespace

LatinNotation ChooseLatinNotation(std::string_view utf8) {
  bool iastOrIso = false;
  char32_t before = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = DecodeUtf8(utf8, i);
    if (c < 0x80) {
      before = c;
      continue;
    }
    if (IsIn(kIsoOnly, c)) return LatinNotation::Iso15919;
    // e and o with a macron apart from them are ISO 15919's ē and ō.
    if (c == kMacron && (IsLetterOf(before, u'e') || IsLetterOf(before, u'o')))
      return LatinNotation::Iso15919;
    iastOrIso = iastOrIso || IsIn(kIastOrIso, c);
    before = c;
  }
  return iastOrIso ? LatinNotation::Iast : LatinNotation::Phonetic;
}

void AppendIastAsIso(std::u16string_view iast, std::u16string& iso) {
  for (std::size_t i = 0; i < iast.size(); ++i) {
    const char16_t unit = iast[i];
    // The dot below written apart: under r and l the vocalic letter, under
    // m the anusvara.
    if (unit == kDotBelow && i > 0) {
      const char16_t before = iast[i - 1];
      if (IsLetterOf(before, u'r') || IsLetterOf(before, u'l')) {
        iso += kRingBelow;
        continue;
      }
      if (IsLetterOf(before, u'm')) {
        iso += kDotAbove;
        continue;
      }
    }
    std::u16string_view replacement(&iast[i], 1);
    for (const IastRow& row : kIastRows)
      if (row.iast == unit) replacement = row.iso;
    iso += replacement;
  }
}

}  // namespace tvl::util
