#pragma once
// The one list of formats a plugin accepts: each row names a format, the
// width of its units and the converters that read and write it. The
// dispatcher, the tests, the fuzz target, the benchmark and every host read
// this list; adding a format is adding its converter and its row.
#include <array>
#include <cstdint>
#include <string_view>

namespace tvl {

// The converters a plugin owns, in the order it builds them.
enum class ConverterId : std::uint8_t {
  None,
  Phonetic,
  Keyboard,
  Inscript,
  Unicode,
  TvlCode,  // the normalisation pass as reader, a plain copy as writer
  CollCode,
  IsoAnsi,
  Iso15919,
  Braille,
};
inline constexpr int kConverterCount = static_cast<int>(ConverterId::Braille) + 1;

struct FormatRow {
  std::string_view name;  // empty: the script's own name ("Grantha", "Tulu")
  std::uint8_t unitBytes;  // 1 for 8-bit text, 2 for UTF-16
  ConverterId reader;
  ConverterId writer;
};

inline constexpr std::string_view kScriptFormatName{};

// In the order names are tested against a request.
inline constexpr std::array<FormatRow, 11> kFormatRows = {{
    // name            width reader                  writer
    {kScriptFormatName, 1,   ConverterId::Phonetic, ConverterId::Phonetic},
    {"PHONETIC",        1,   ConverterId::Phonetic, ConverterId::Phonetic},
    {"TVLCODE",         1,   ConverterId::TvlCode,  ConverterId::TvlCode},
    {"TVLKBD",          1,   ConverterId::Keyboard, ConverterId::None},
    {"INSCRIPT",        1,   ConverterId::Inscript, ConverterId::None},
    {"ANSI",            1,   ConverterId::None,     ConverterId::None},
    {"UNICODE",         2,   ConverterId::Unicode,  ConverterId::Unicode},
    {"COLLCODE",        2,   ConverterId::CollCode, ConverterId::CollCode},
    {"ISO15919_ANSI",   1,   ConverterId::IsoAnsi,  ConverterId::IsoAnsi},
    {"ISO15919",        2,   ConverterId::Iso15919, ConverterId::Iso15919},
    {"BRAILLE",         1,   ConverterId::None,     ConverterId::Braille},
}};

// ASCII letters compared without regard to case; format names are ASCII.
constexpr bool EqualFormatNames(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The row a name stands for, compared without regard to case, in the
// order of the list; null for an unknown name.
constexpr const FormatRow* FindFormat(std::string_view name, std::string_view scriptName) {
  for (const FormatRow& row : kFormatRows) {
    const std::string_view rowName = row.name.empty() ? scriptName : row.name;
    if (!rowName.empty() && EqualFormatNames(name, rowName)) return &row;
  }
  return nullptr;
}

// Bytes per unit of a format's text: 2 for the UTF-16 formats, 1 for every
// other name (a script's own name included).
constexpr int UnitBytesOfFormat(std::string_view name) {
  for (const FormatRow& row : kFormatRows)
    if (!row.name.empty() && EqualFormatNames(name, row.name)) return row.unitBytes;
  return 1;
}

}  // namespace tvl
