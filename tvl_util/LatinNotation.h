#pragma once
// The notation a document's Latin text is written in, when it is read into
// a script: the phonetic notation, ISO 15919 or IAST.
#include <cstddef>
#include <string>
#include <string_view>

namespace tvl::util {

enum class LatinNotation { Phonetic, Iso15919, Iast };

struct NotationChoice {
  LatinNotation notation = LatinNotation::Phonetic;
  // For ISO 15919, the first letter only it writes: its place in the
  // text, in bytes, and its length with its marks.
  std::size_t letterAt = 0, letterLength = 0;
};

// The notation of a document, from its text (or the first part of it):
// letters only ISO 15919 writes (ē ō ṁ r̥ l̥ ṉ ṟ ḻ) make it ISO 15919; other
// letters with marks of the two (ā ṛ ṃ ś ṣ ḥ ...) make it IAST; text
// without either is the phonetic notation.
NotationChoice ChooseLatinNotation(std::string_view utf8);

// The letters of ISO 15919 text that IAST reads otherwise: ṛ ṝ ḷ ḹ, each
// also written with the dot below apart from its letter.
std::size_t CountIastReadsOtherwise(std::u16string_view iso);

// The letters of the Latin script and the combining marks: what a Latin
// notation's reader is given, beside ASCII.
bool IsLatinLetterOrMark(char32_t c);
bool IsCombiningMark(char32_t c);
// Where the stretch of ASCII and the usual Latin letters and marks (U+00C0
// to U+036F, U+1E00 to U+1EFF, as IsLatinLetterOrMark takes them) that
// begins at from in checked UTF-8 text ends.
std::size_t UsualLatinEnd(std::string_view utf8, std::size_t from);
// The letter Unicode composes of a letter and a combining mark (o and
// U+0304: ō), or 0 for none.
char32_t ComposeLatin(char32_t letter, char32_t mark);

// Appends IAST text to iso as the ISO 15919 text the ISO 15919 reader
// reads alike: ṛ ṝ ḷ ḹ as r̥ r̥̄ l̥ l̥̄ and ṃ as ṁ, each also written with
// the dot below apart from its letter.
void AppendIastAsIso(std::u16string_view iast, std::u16string& iso);

}  // namespace tvl::util
