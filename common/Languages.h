#pragma once
// The languages and scripts of the system by name: language identifiers and
// Unicode blocks, the language of a character, default fonts, installed
// fonts, font heights and the per-language dictionary files. Language and
// script names compare without regard to case.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvl {

// The drawing surface font sizes are measured against: by default a screen
// of 96 pixels per inch whose logical units are its pixels.
struct DeviceContext {
  int pixelsPerInchY = 96;

  // Logical coordinates are device coordinates: the mapping is the identity.
  int DeviceToLogicalY(int y) const { return y; }
};

inline constexpr int kLanguageDefault = 10;

// The language's identifier; kLanguageDefault (Kannada's) for any other name.
int GetLanguageId(std::string_view language);

// The language's Unicode block; 0 to 0 for a name not known. Either pointer
// may be null.
void GetLanguageRange(std::string_view language, int* first, int* last);

// The language named for a code point: the script's language, "Sanskrit"
// for Devanagari, "Bengali" for the Bengali block and "Latin" for the rest.
void GetLanguageOfChar(std::uint32_t codePoint, std::string& language);

// The preferred font of a script when installed, else the first installed
// fallback, else "Arial".
std::string GetDefaultScriptFont(std::string_view script);
std::string GetDefaultLatinFont();

// Nonzero when a font family of that name (cut to 31 bytes) is installed.
// Fonts are found by family name alone, so every character set is accepted.
int IsFontInstalled(std::string faceName, unsigned char charSet);

// Appends the installed TrueType families to fonts, leaving out the system's
// own and the symbol and vertical fonts when excludePrefixes is nonzero.
void GetFontList(const DeviceContext& dc, unsigned char charSet, int excludePrefixes,
                 std::vector<std::string>& fonts);

// The logical font height of a point size: negative, or 0.
int PointSizeToHeight(int pointSize, const DeviceContext* dc);

// Deletes the dictionary file of each language that has one from the
// product's common folder; a file that cannot be deleted is passed over.
void DeleteDictionaryFiles();
// The same in a given folder; an empty folder deletes nothing.
void DeleteDictionaryFilesIn(const std::string& folder);

}  // namespace tvl
