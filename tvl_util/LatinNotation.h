#pragma once
// The notation a document's Latin text is written in, when it is read into
// a script: the phonetic notation, ISO 15919 or IAST.
#include <string>
#include <string_view>

namespace tvl::util {

enum class LatinNotation { Phonetic, Iso15919, Iast };

// The notation of a document, from its text (or the first part of it):
// letters only ISO 15919 writes (ē ō ṁ r̥ l̥ ṉ ṟ ḻ) make it ISO 15919; other
// letters with marks of the two (ā ṛ ṃ ś ṣ ḥ ...) make it IAST; text
// without either is the phonetic notation.
LatinNotation ChooseLatinNotation(std::string_view utf8);

// Appends IAST text to iso as the ISO 15919 text the ISO 15919 reader
// reads alike: ṛ ṝ ḷ ḹ as r̥ r̥̄ l̥ l̥̄ and ṃ as ṁ, each also written with
// the dot below apart from its letter.
void AppendIastAsIso(std::u16string_view iast, std::u16string& iso);

}  // namespace tvl::util
