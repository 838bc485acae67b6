#pragma once
// The one list of formats a plugin accepts: each row names a format, the
// width of its units and the converters that read and write it. The
// dispatcher, the tests, the fuzz target, the benchmark and every host read
// this list; adding a format is adding its converter's factory and its row.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace tvl {

class TextConverter;
class TvlCode_Normalize;
struct ScriptDefinition;

// Builds a converter for a script over the script's normalisation table.
using ConverterFactory = std::unique_ptr<TextConverter> (*)(const ScriptDefinition& script,
                                                            const TvlCode_Normalize& normalize);

// The converters' factories (engine/shell/EngineConverters.cpp).
std::unique_ptr<TextConverter> MakePhonetic(const ScriptDefinition&, const TvlCode_Normalize&);
std::unique_ptr<TextConverter> MakeKeyboard(const ScriptDefinition&, const TvlCode_Normalize&);
std::unique_ptr<TextConverter> MakeInscript(const ScriptDefinition&, const TvlCode_Normalize&);
std::unique_ptr<TextConverter> MakeUnicode(const ScriptDefinition&, const TvlCode_Normalize&);
// The normalisation pass as reader, a plain copy as writer.
std::unique_ptr<TextConverter> MakeTvlCode(const ScriptDefinition&, const TvlCode_Normalize&);
std::unique_ptr<TextConverter> MakeCollCode(const ScriptDefinition&, const TvlCode_Normalize&);
std::unique_ptr<TextConverter> MakeIsoAnsi(const ScriptDefinition&, const TvlCode_Normalize&);
std::unique_ptr<TextConverter> MakeIso15919(const ScriptDefinition&, const TvlCode_Normalize&);
std::unique_ptr<TextConverter> MakeBraille(const ScriptDefinition&, const TvlCode_Normalize&);

struct FormatRow {
  std::string_view name;  // empty: the script's own name ("Grantha", "Tulu")
  std::uint8_t unitBytes;  // 1 for 8-bit text, 2 for UTF-16
  ConverterFactory reader;  // null: the format is never read
  ConverterFactory writer;  // null: the format is never written
};

inline constexpr std::string_view kScriptFormatName{};

// In the order names are tested against a request. Rows that share a
// factory share its converter.
inline constexpr auto kFormatRows = std::to_array<FormatRow>({
    // name            width reader        writer
    {kScriptFormatName, 1,   MakePhonetic, MakePhonetic},
    {"PHONETIC",        1,   MakePhonetic, MakePhonetic},
    {"TVLCODE",         1,   MakeTvlCode,  MakeTvlCode},
    {"TVLKBD",          1,   MakeKeyboard, nullptr},
    {"INSCRIPT",        1,   MakeInscript, nullptr},
    {"ANSI",            1,   nullptr,      nullptr},
    {"UNICODE",         2,   MakeUnicode,  MakeUnicode},
    {"COLLCODE",        2,   MakeCollCode, MakeCollCode},
    {"ISO15919_ANSI",   1,   MakeIsoAnsi,  MakeIsoAnsi},
    {"ISO15919",        2,   MakeIso15919, MakeIso15919},
    {"BRAILLE",         1,   nullptr,      MakeBraille},
});

// At most two converters a row: a plugin's conversion context has room for
// each converter once.
inline constexpr std::size_t kMostConverters = 2 * kFormatRows.size();

// The converters of the rows, each once, in the order the rows name them:
// a plugin keeps at most one of each per conversion context.
struct ConverterFactories {
  std::array<ConverterFactory, kMostConverters> factories{};
  std::size_t count = 0;

  // The factory's place among the first count; count for an unknown one.
  std::size_t IndexOf(ConverterFactory factory) const {
    return static_cast<std::size_t>(std::find(factories.begin(), factories.begin() + count, factory) -
                                    factories.begin());
  }
};

// Built at the first use: some compilers' instrumented builds take no
// comparison of function addresses as a constant expression.
inline const ConverterFactories& DistinctConverterFactories() {
  static const ConverterFactories distinct = [] {
    ConverterFactories list;
    for (const FormatRow& row : kFormatRows)
      for (ConverterFactory factory : {row.reader, row.writer})
        if (factory && list.IndexOf(factory) == list.count) list.factories[list.count++] = factory;
    return list;
  }();
  return distinct;
}

// A format's name and width alone, for hosts, which link no converter.
struct FormatWidth {
  std::string_view name;
  std::uint8_t unitBytes;
};
inline constexpr std::array<FormatWidth, kFormatRows.size()> kFormatWidths = [] {
  std::array<FormatWidth, kFormatRows.size()> widths{};
  for (std::size_t i = 0; i < kFormatRows.size(); ++i)
    widths[i] = {kFormatRows[i].name, kFormatRows[i].unitBytes};
  return widths;
}();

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
  for (const FormatWidth& row : kFormatWidths)
    if (!row.name.empty() && EqualFormatNames(name, row.name)) return row.unitBytes;
  return 1;
}

}  // namespace tvl
