// The keyboard and Inscript layouts, one key a line in tests/data: each row
// read by the engine's reader, which gives the layout's units exactly, and
// through both plugins, which give them normalised as every conversion
// does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formats/Inscript_TvlCode.h"
#include "tests/plugin_host.h"
#include "tests/table_rows.h"
#include "engine/shell/ScriptConverters.h"

namespace tvl {
namespace {

using test::BytesOf;
using test::UnitsOf;

// One reading to check: keys, the language set while they are read, and
// the units the layout gives.
struct KeyReading {
  std::string keys, language;
  std::vector<std::uint32_t> units;
};

// What a row says about its keys; the kinds are those of the files' heads.
std::vector<KeyReading> ReadingsOf(const test::TableRow& row, const char* deadKey,
                                   const char* vowelKey, std::uint32_t vowel) {
  const test::RowKind kind = test::KindOf(row.fields[0]);
  const bool keyless = kind.kind == "text" && row.fields.size() == 1;
  const std::string keys = keyless ? "" : test::Unescaped(row.fields.at(1));
  const std::vector<std::uint32_t> units = test::NumbersOf(row.fields, keyless ? 1 : 2, 10);
  const auto with = [&](std::vector<std::uint32_t> before, std::vector<std::uint32_t> after) {
    before.insert(before.end(), units.begin(), units.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
  };
  if (kind.kind == "vowel" || kind.kind == "other" || kind.kind == "text")
    return {{keys, kind.variant, units}};
  if (kind.kind == "sign") return {{"k" + keys, kind.variant, with({130}, {})}};
  if (kind.kind == "consonant")
    return {{keys + deadKey, kind.variant, units},
            {keys + vowelKey, kind.variant, with({}, {vowel})}};
  ADD_FAILURE() << row.where << ": unknown kind " << kind.kind;
  return {};
}

template <class Reader>
std::vector<int> ReadDirectly(Reader& reader, const std::string& keys) {
  std::vector<TvlUnit> out(256, 0);
  reader.ToTvlCode(reinterpret_cast<const TvlUnit*>(keys.c_str()), -1, out.data(),
                   static_cast<int>(out.size()));
  return UnitsOf(reinterpret_cast<const char*>(out.data()));
}

// Every reading of a file, directly and through both plugins.
template <class Reader, class SetLanguage>
void CheckKeyFile(const char* file, const char* format, Reader& reader, SetLanguage setLanguage,
                  const char* deadKey, const char* vowelKey, std::uint32_t vowel) {
  const std::vector<test::TableRow> rows = test::ReadTableRows(file);
  EXPECT_FALSE(rows.empty()) << file;
  for (const test::TableRow& row : rows) {
    for (const KeyReading& reading : ReadingsOf(row, deadKey, vowelKey, vowel)) {
      SCOPED_TRACE(row.where + ": keys \"" + reading.keys + "\"");
      const std::string expected = BytesOf(reading.units);
      setLanguage(reading.language);
      EXPECT_EQ(ReadDirectly(reader, reading.keys), UnitsOf(expected));
      for (test::PluginHost* plugin : {&test::Grantha(), &test::Tulu()}) {
        plugin->setProperty("TVL_KEY_LANGUAGE", reading.language.c_str());
        const auto normalised = plugin->Bytes(expected, "TVLCODE", "TVLCODE").text;
        EXPECT_EQ(UnitsOf(plugin->Bytes(reading.keys, format, "TVLCODE").text), UnitsOf(normalised));
        plugin->setProperty("TVL_KEY_LANGUAGE", "");
      }
    }
  }
  setLanguage("");
}

TEST(KeyRows, KeyboardKeysReadAsTheLayoutSays) {
  LayoutKeyboard keyboard;
  CheckKeyFile("keyboard_keys.rows", "TVLKBD", keyboard, [](const std::string&) {}, "f", "A", 101);
}

TEST(KeyRows, InscriptKeysReadAsTheLayoutSaysInEveryLanguage) {
  Inscript_TvlCode inscript;
  inscript.FillInscriptTables();
  const auto setLanguage = [&](const std::string& language) {
    inscript.RefreshInscriptLanguage({{TVL_KEY_LANGUAGE, language}});
  };
  CheckKeyFile("inscript_keys.rows", "INSCRIPT", inscript, setLanguage, "d", "f", 104);
}

}  // namespace
}  // namespace tvl
