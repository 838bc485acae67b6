// The Braille cells, one TvlCode text a line in tests/data: each row
// written by the engine's writer and, where the plugins' normalisation
// leaves the text as it is, through both plugins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formats/TvlCode_Braille.h"
#include "tests/plugin_host.h"
#include "tests/table_rows.h"

namespace tvl {
namespace {

using test::BytesOf;

// One unit sequence in TvlCode and the Braille cells it must become, both as numbers.
struct BrailleWriting {
  std::vector<std::uint32_t> code, cells;
};

// What a row says about its units; the kinds are those of the file's head.
std::vector<BrailleWriting> WritingsOf(const test::TableRow& row, const std::string& kind) {
  std::size_t colon = 0;
  // colon receives the field where the code's numbers stop, and the cells are read from the field
  // after it.
  const std::vector<std::uint32_t> code = test::NumbersOf(row.fields, 1, 10, &colon);
  const std::vector<std::uint32_t> cells = test::NumbersOf(row.fields, colon + 1, 10);
  const auto joined = [](std::vector<std::uint32_t> a, const std::vector<std::uint32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  if (kind == "vowel" || kind == "text") return {{code, cells}};
  // A consonant is checked twice: with unit 100 after its code, and bare with cell 64 before its
  // cells.
  if (kind == "consonant") return {{joined(code, {100}), cells}, {code, joined({64}, cells)}};
  if (kind == "sign" || kind == "nemeth") {
    // A sign whose code is a single unit from 70 to 79 gets cell 35 put before its cells.
    const bool digit = code.size() == 1 && code[0] >= 70 && code[0] <= 79;
    return {{code, digit ? joined({35}, cells) : cells}};
  }
  // Any other kind fails the test at that row and yields no writings.
  ADD_FAILURE() << row.where << ": unknown kind " << kind;
  return {};
}

// The option keys a row's "/nemeth+subscript" names.
std::vector<const char*> OptionKeysOf(const std::string& options, const std::string& kind) {
  std::vector<const char*> keys;
  // A nemeth row turns the Nemeth key on whatever its options say.
  if (kind == "nemeth" || options.find("nemeth") != std::string::npos) keys.push_back(TVL_KEY_BRL_NEMETH);
  if (options.find("subscript") != std::string::npos) keys.push_back(TVL_KEY_BRL_SUBSCRIPT);
  if (options.find("superscript") != std::string::npos) keys.push_back(TVL_KEY_BRL_SUPERSCRIPT);
  return keys;
}

std::string WriteDirectly(TvlCode_Braille& writer, const std::vector<const char*>& options,
                          const std::string& code) {
  PropertyMap properties;
  for (const char* key : options) properties[key] = "TRUE";
  // The output buffer starts zeroed, and the text returned ends at its first zero byte.
  std::vector<char> out(256, 0);
  writer.FromTvlCode(properties, reinterpret_cast<const TvlUnit*>(code.c_str()), out.data(),
                     static_cast<int>(out.size()));
  return out.data();
}

TEST(BrailleRows, EveryCellAsTheLayoutSays) {
  TvlCode_Braille writer;
  writer.InitTable();
  const std::vector<test::TableRow> rows = test::ReadTableRows("braille_cells.rows");
  // An empty row list would otherwise pass with nothing checked.
  EXPECT_FALSE(rows.empty());
  for (const test::TableRow& row : rows) {
    const test::RowKind kind = test::KindOf(row.fields[0]);
    const std::vector<const char*> options = OptionKeysOf(kind.variant, kind.kind);
    for (const BrailleWriting& writing : WritingsOf(row, kind.kind)) {
      const std::string code = BytesOf(writing.code), cells = BytesOf(writing.cells);
      SCOPED_TRACE(row.where + ": " + testing::PrintToString(writing.code));
      EXPECT_EQ(WriteDirectly(writer, options, code), cells);
      for (test::PluginHost* plugin : {&test::Grantha(), &test::Tulu()}) {
        // Only when the code comes back unchanged from TvlCode to TvlCode does this plugin's
        // Braille output have to match the cells.
        if (plugin->Bytes(code, "TVLCODE", "TVLCODE").text != code) continue;
        for (const char* key : options) plugin->setProperty(key, "TRUE");
        EXPECT_EQ(plugin->Bytes(code, "TVLCODE", "BRAILLE").text, cells);
        // Clearing each key keeps one row's options out of later conversions through the same
        // plugin.
        for (const char* key : options) plugin->setProperty(key, "");
      }
    }
  }
}

}  // namespace
}  // namespace tvl
