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

constexpr char16_t kFirstIastRow = [] {
  char16_t first = 0xFFFF;
  for (const IastRow& row : kIastRows) first = row.iast < first ? row.iast : first;
  return first;
}();
constexpr char16_t kLastIastRow = [] {
  char16_t last = 0;
  for (const IastRow& row : kIastRows) last = row.iast > last ? row.iast : last;
  return last;
}();
static_assert(kDotBelow < kFirstIastRow);

bool IsLetterOf(char32_t c, char16_t small) { return c == small || c == small - 0x20u; }

// The dot below written apart: under r and l the vocalic letter, under m
// the anusvara, in IAST.
bool IsIastDotBelow(char16_t unit, char16_t before) {
  return unit == kDotBelow &&
         (IsLetterOf(before, u'r') || IsLetterOf(before, u'l') || IsLetterOf(before, u'm'));
}

struct CodeRange {
  char32_t first, last;
};

// The blocks of the Latin script's letters, and of the combining marks.
constexpr CodeRange kLatinLetters[] = {
    {0x00C0, 0x00D6},  // Latin-1 Supplement, before the multiplication sign
    {0x00D8, 0x00F6},  // ... and before the division sign
    {0x00F8, 0x02AF},  // to Latin Extended-B and the IPA Extensions
    {0x1E00, 0x1EFF},  // Latin Extended Additional
    {0x2C60, 0x2C7F},  // Latin Extended-C
    {0xA720, 0xA7FF},  // Latin Extended-D
    {0xAB30, 0xAB6F},  // Latin Extended-E
};
constexpr CodeRange kCombiningMarks[] = {
    {0x0300, 0x036F},  // Combining Diacritical Marks
    {0x1AB0, 0x1AFF},  // ... Extended
    {0x1DC0, 0x1DFF},  // ... Supplement
    {0xFE20, 0xFE2F},  // Combining Half Marks
};

template <std::size_t N>
bool InRanges(const CodeRange (&ranges)[N], char32_t c) {
  for (const CodeRange& range : ranges)
    if (c >= range.first && c <= range.last) return true;
  return false;
}

struct Composition {
  char32_t letter, from, mark;
};
constexpr Composition kCompositions[] = {
#include "tvl_util/LatinCompositions.inc"
};

}  // namespace

NotationChoice ChooseLatinNotation(std::string_view utf8) {
  bool iastOrIso = false;
  char32_t before = 0;
  std::size_t beforeAt = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t at = i;
    const char32_t c = DecodeUtf8(utf8, i);
    if (c < 0x80) {
      before = c;
      beforeAt = at;
      continue;
    }
    if (IsIn(kIsoOnly, c)) return {LatinNotation::Iso15919, at, i - at};
    // e and o with a macron apart from them are ISO 15919's ē and ō.
    if (c == kMacron && (IsLetterOf(before, u'e') || IsLetterOf(before, u'o')))
      return {LatinNotation::Iso15919, beforeAt, i - beforeAt};
    iastOrIso = iastOrIso || IsIn(kIastOrIso, c);
    before = c;
    beforeAt = at;
  }
  return {iastOrIso ? LatinNotation::Iast : LatinNotation::Phonetic};
}

std::size_t CountIastReadsOtherwise(std::u16string_view iso) {
  // ISO 15919's ṃ, a further nasal sign, is read as the anusvara, as IAST's
  // ṃ is: it reads alike.
  const auto isM = [](char32_t c) { return IsLetterOf(c, u'm') || IsLetterOf(c, 0x1E43); };
  std::size_t count = 0;
  for (std::size_t i = 0; i < iso.size(); ++i) {
    const char16_t unit = iso[i];
    if (unit < kFirstIastRow || unit > kLastIastRow) {  // most of the text, at one look
      if (i > 0 && IsIastDotBelow(unit, iso[i - 1])) count += !isM(iso[i - 1]);
      continue;
    }
    for (const IastRow& row : kIastRows)
      if (row.iast == unit && !isM(row.iast)) ++count;
  }
  return count;
}

bool IsLatinLetterOrMark(char32_t c) {
  // Most of them at one look: Latin-1 to the IPA Extensions and the marks.
  if (c >= 0x00C0 && c <= 0x036F) return c != 0x00D7 && c != 0x00F7 && (c < 0x02B0 || c >= 0x0300);
  return InRanges(kLatinLetters, c) || InRanges(kCombiningMarks, c);
}

std::size_t UsualLatinEnd(std::string_view utf8, std::size_t from) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t size = utf8.size();
  std::size_t i = from;
  while (i < size) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
    } else if (lead >= 0xC3 && lead <= 0xCD && i + 1 < size) {
      const unsigned char second = bytes[i + 1];
      const bool usual = lead == 0xC3   ? second != 0x97 && second != 0xB7  // but × and ÷
                         : lead == 0xCA || lead == 0xCD ? second < 0xB0  // to U+02AF, U+036F
                                                        : lead != 0xCB;  // U+02C0 to U+02FF: modifiers
      if (!usual) break;
      i += 2;
    } else if (lead == 0xE1 && i + 2 < size && bytes[i + 1] >= 0xB8 && bytes[i + 1] <= 0xBB) {
      i += 3;  // U+1E00 to U+1EFF
    } else {
      break;
    }
  }
  return i;
}

bool IsCombiningMark(char32_t c) { return InRanges(kCombiningMarks, c); }

char32_t ComposeLatin(char32_t letter, char32_t mark) {
  for (const Composition& row : kCompositions)
    if (row.from == letter && row.mark == mark) return row.letter;
  return 0;
}

void AppendIastAsIso(std::u16string_view iast, std::u16string& iso) {
  for (std::size_t i = 0; i < iast.size(); ++i) {
    const char16_t unit = iast[i];
    if (i > 0 && IsIastDotBelow(unit, iast[i - 1])) {
      iso += IsLetterOf(iast[i - 1], u'm') ? kDotAbove : kRingBelow;
      continue;
    }
    std::u16string_view replacement(&iast[i], 1);
    for (const IastRow& row : kIastRows)
      if (row.iast == unit) replacement = row.iso;
    iso += replacement;
  }
}

}  // namespace tvl::util
