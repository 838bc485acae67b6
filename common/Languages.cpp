/*
 * Answers language and font questions from fixed tables. kLanguages gives identifiers, Unicode
 * blocks, the language named for a character and which languages have dictionaries. kScriptFonts
 * and the fallback lists give default fonts. Names compare without case, rows are searched first
 * to last so order decides shared blocks, and installed fonts are found by family name alone.
 */
#include "common/Languages.h"

#include <algorithm>
#include <cstdlib>

#include "common/ErrorDump.h"
#include "common/Settings.h"
#include "platform/ansi_case.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/remove_file.h"

namespace tvl {
namespace {

// One row per language. first and last bound the block, both included, and hasDictionary selects
// the rows whose .dic files DeleteDictionaryFilesIn removes.
struct Language {
  std::string_view name;
  int id;
  std::uint32_t first;
  std::uint32_t last;
  bool namedForChar;   // GetLanguageOfChar names it for its block
  bool hasDictionary;
};

// Searched in this order. Latin has the default identifier and names every
// code point that no other row claims.
constexpr Language kLanguages[] = {
    {"Kannada",   10, 0x0C80,  0x0CFF,  true,  true},
    {"Sanskrit",  11, 0x0900,  0x097F,  true,  true},
    {"Hindi",     12, 0x0900,  0x097F,  false, true},
    {"Marathi",   13, 0x0900,  0x097F,  false, true},
    {"Tamil",     14, 0x0B80,  0x0BFF,  true,  true},
    {"Telugu",    15, 0x0C00,  0x0C7F,  true,  true},
    {"Malayalam", 16, 0x0D00,  0x0D7F,  true,  true},
    {"Gujarati",  17, 0x0A80,  0x0AFF,  true,  true},
    {"Punjabi",   18, 0x0A00,  0x0A7F,  true,  true},
    {"Bengali",   19, 0x0980,  0x09FF,  true,  true},
    {"Assamese",  20, 0x0980,  0x09FF,  false, true},
    {"Oriya",     21, 0x0B00,  0x0B7F,  true,  true},
    {"Tulu",      22, 0x11380, 0x113FF, true,  false},
    {"Sinhala",   23, 0x0D80,  0x0DFF,  true,  false},
    {"Grantha",   24, 0x11300, 0x1137F, true,  false},
    {"Latin",     10, 0x0000,  0x00FF,  false, true},
};

// Returned for every code point that no character-named row covers, Latin's own block included,
// because Latin's row has namedForChar false.
constexpr std::string_view kLatin = "Latin";

struct ScriptFont {
  std::string_view script;
  std::string_view font;
};

// The Gurmukhi key keeps the spelling "Gurumukhi" that callers pass.
constexpr ScriptFont kScriptFonts[] = {
    {"Kannada",    "Noto Sans Kannada"},
    {"Devanagari", "Noto Sans Devanagari"},
    {"Tamil",      "Noto Sans Tamil"},
    {"Telugu",     "Noto Sans Telugu"},
    {"Malayalam",  "Noto Sans Malayalam"},
    {"Gujarati",   "Noto Sans Gujarati"},
    {"Gurumukhi",  "Noto Sans Gurmukhi"},
    {"Bengali",    "Noto Sans Bengali"},
    {"Oriya",      "Noto Sans Oriya"},
    {"Tulu",       "Porvali_unicode"},
    {"Sinhala",    "Noto Sans Sinhala"},
    {"Grantha",    "Noto Sans Grantha"},
};

// Tried in order; the last is taken without a test.
constexpr std::string_view kScriptFallbackFonts[] = {"Nirmala Text", "Nirmala UI", "Arial"};
constexpr std::string_view kLatinFonts[] = {"Cambria", "Times New Roman", "Arial"};

// Families left out of font lists: the system's own fonts, symbol fonts,
// vertical (@) fonts and names starting with a blank.
constexpr std::string_view kExcludedFontPrefixes[] = {
    "Tavilo", "TVL ", "NUDI ", "Marlett", "OpenSymbol", "@", " ",
};

constexpr unsigned char kDefaultCharSet = 1;
constexpr std::size_t kFaceNameMax = 31;

const Language* FindLanguage(std::string_view name) {
  for (const Language& language : kLanguages)
    if (platform::EqualNoCase1252(language.name, name)) return &language;
  return nullptr;
}

// The loop stops before the last entry, so count must be at least 1, and the last font is returned
// even when it is not installed.
std::string FirstInstalledOr(const std::string_view* fonts, std::size_t count) {
  for (std::size_t i = 0; i + 1 < count; ++i)
    if (IsFontInstalled(std::string(fonts[i]), kDefaultCharSet)) return std::string(fonts[i]);
  return std::string(fonts[count - 1]);
}

// A prefix matches only when the name is at least as long, ignoring case. For example, "TVL Sans"
// is excluded but "TV" is not.
bool HasExcludedPrefix(std::string_view name) {
  return std::any_of(std::begin(kExcludedFontPrefixes), std::end(kExcludedFontPrefixes),
                     [name](std::string_view prefix) {
                       return name.size() >= prefix.size() &&
                              platform::EqualNoCase1252(name.substr(0, prefix.size()), prefix);
                     });
}

}  // namespace

int GetLanguageId(std::string_view language) {
  const Language* found = FindLanguage(language);
  // An unknown name gets kLanguageDefault, and "Latin" finds its own row and also gets 10.
  return found ? found->id : kLanguageDefault;
}

void GetLanguageRange(std::string_view language, int* first, int* last) {
  const Language* found = FindLanguage(language);
  if (first) *first = found ? static_cast<int>(found->first) : 0;
  if (last) *last = found ? static_cast<int>(found->last) : 0;
}

// Only rows with namedForChar set are tried, in table order. U+0915 hits Sanskrit before Hindi and
// Marathi, and U+0041 matches no such row and gets "Latin".
void GetLanguageOfChar(std::uint32_t codePoint, std::string& language) {
  for (const Language& row : kLanguages) {
    if (row.namedForChar && codePoint >= row.first && codePoint <= row.last) {
      language = row.name;
      return;
    }
  }
  language = kLatin;
}

std::string GetDefaultScriptFont(std::string_view script) {
  for (const ScriptFont& row : kScriptFonts) {
    // Only the first row whose script matches is considered. If its font is missing the loop stops
    // and the fallbacks are used, as for an unknown script.
    if (!platform::EqualNoCase1252(row.script, script)) continue;
    if (IsFontInstalled(std::string(row.font), kDefaultCharSet)) return std::string(row.font);
    break;
  }
  return FirstInstalledOr(kScriptFallbackFonts, std::size(kScriptFallbackFonts));
}

std::string GetDefaultLatinFont() { return FirstInstalledOr(kLatinFonts, std::size(kLatinFonts)); }

int IsFontInstalled(std::string faceName, [[maybe_unused]] unsigned char charSet) {
  if (faceName.empty()) return 0;
  // Face names hold at most 31 bytes.
  if (faceName.size() > kFaceNameMax) faceName.resize(kFaceNameMax);
  return platform::IsFontFamilyInstalled(faceName) ? 1 : 0;
}

void GetFontList([[maybe_unused]] const DeviceContext& dc,
                 [[maybe_unused]] unsigned char charSet, int excludePrefixes,
                 std::vector<std::string>& fonts) {
  // Appends without clearing fonts, keeping the platform's order and any repeats it returns.
  for (std::string& family : platform::ListTrueTypeFamilies()) {
    if (excludePrefixes && HasExcludedPrefix(family)) continue;
    fonts.push_back(std::move(family));
  }
}

int PointSizeToHeight(int pointSize, const DeviceContext* dc) {
  if (!dc) {
    AssertFailed("common2", 965, 0);
    return 0;  // a missing device has no pixels per inch
  }
  // Wide enough that no point size overflows; held to int afterwards.
  const long long y = static_cast<long long>(pointSize) * dc->pixelsPerInchY / 72;
  const long long clamped = std::clamp<long long>(y, -2147483647LL, 2147483647LL);
  const int top = dc->DeviceToLogicalY(static_cast<int>(clamped));
  const int origin = dc->DeviceToLogicalY(0);
  // The height is the logical distance from the origin, negated, so 12 points gives -16 under the
  // identity mapping.
  return -std::abs(top - origin);
}

void DeleteDictionaryFiles() { DeleteDictionaryFilesIn(GetCommonFolder()); }

void DeleteDictionaryFilesIn(const std::string& folder) {
  // Without a folder the names would point at the root of the file system.
  if (folder.empty()) return;
  // Each row with a dictionary deletes "folder/<lowercased name>.dic". Sanskrit, Hindi and Marathi
  // each have their own file, such as "hindi.dic".
  for (const Language& language : kLanguages) {
    if (!language.hasDictionary) continue;
    std::string name(language.name);
    for (char& c : name) c = static_cast<char>(platform::ToLower1252(static_cast<unsigned char>(c)));
    platform::RemoveFile(folder + "/" + name + ".dic");
  }
}

}  // namespace tvl
