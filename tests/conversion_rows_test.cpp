// The conversion tables as rows in data files (tests/data/*.rows), every row
// converted through the plugins' C interface: TvlCode units one side, a
// format's text the other, both ways where the row says so, on every plugin
// the file names.
//
// A row: units, a way, a text, an optional "[plugin]", a comment.
//   units  decimal TvlCode units; "-" for none
//   way    "<>" written as the text and read back from it; ">" written only
//          (the text reads as another row's units); "<" read only
//   text   "U+XXXX" a code point, "-" nothing, any other token its own ASCII
//          letters; with "@bytes" a number is a byte value
// Directives: "@format NAME", "@plugins grantha tulu" or "@plugins all"
// (every built script), "@bytes", "@keys U+PAGE" (the rows' code points in
// the 256-unit page at PAGE lie in each plugin's own page of sort keys, as
// scripts.txt gives it).
//
// Every built script's own Unicode rows are unicode_<name>.rows, its name
// in small letters.
//
// Every text passes the normalisation (normalize.rows) between reader and
// writer: a row reads as its units after the normalisation, and units the
// normalisation changes never reach a writer, so such a row is only read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "host/tvl_host.h"
#include "tests/plugin_host.h"
#include "tests/table_rows.h"

namespace tvl {
namespace {

using test::TableRow;
using test::PluginHost;

// Every text of a row as UTF-16 units; a byte a unit for 8-bit formats.
using Units16 = std::u16string;

enum Way { kWrite = 1, kRead = 2, kBoth = kWrite | kRead };

struct Row {
  std::string where;
  std::string onlyFor;  // the plugin the row is for; empty for every plugin
  std::string units;    // TvlCode
  int way = 0;
  std::u32string text;

  bool IsFor(const std::string& plugin) const { return onlyFor.empty() || onlyFor == plugin; }
};

struct TableFile {
  std::string format;
  std::vector<std::string> plugins;
  bool numbersAreBytes = false;
  char32_t keyPage = 0;  // 0: no code point moves
  std::vector<Row> rows;
};

bool IsNumber(const std::string& token) {
  return !token.empty() && std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

char32_t CodePointOf(const std::string& token) { return static_cast<char32_t>(std::stoul(token.substr(2), nullptr, 16)); }

int WayOf(const std::string& token) {
  if (token == "<>") return kBoth;
  if (token == ">") return kWrite;
  if (token == "<") return kRead;
  return 0;
}

std::u32string TextOf(const std::vector<std::string>& tokens, bool numbersAreBytes, const std::string& where) {
  std::u32string text;
  for (const std::string& token : tokens) {
    if (token == "-") continue;
    if (token.rfind("U+", 0) == 0) {
      text += CodePointOf(token);
    } else if (numbersAreBytes && IsNumber(token)) {
      text += static_cast<char32_t>(std::stoi(token));
    } else {
      for (const char c : token) {
        if (static_cast<unsigned char>(c) > 127) ADD_FAILURE() << where << ": write " << token << " with U+";
        text += static_cast<char32_t>(c);
      }
    }
  }
  return text;
}

Row RowOf(TableRow line, bool numbersAreBytes) {
  Row row{line.where, test::TakePluginTag(line), {}, 0, {}};
  auto token = line.fields.cbegin();
  for (; token != line.fields.cend() && !WayOf(*token); ++token) {
    if (*token == "-") continue;
    const int unit = IsNumber(*token) && token->size() < 4 ? std::stoi(*token) : 0;
    if (unit < 1 || unit > 255) ADD_FAILURE() << line.where << ": no TvlCode unit " << *token;
    row.units += static_cast<char>(unit);
  }
  if (token == line.fields.cend()) {
    ADD_FAILURE() << line.where << ": no way (<>, > or <)";
    return row;
  }
  row.way = WayOf(*token);
  row.text = TextOf({token + 1, line.fields.cend()}, numbersAreBytes, line.where);
  return row;
}

TableFile ReadTable(const std::string& name) {
  TableFile table;
  for (const TableRow& line : test::ReadTableRows(name)) {
    const std::string& first = line.fields[0];
    if (first == "@format" && line.fields.size() == 2) {
      table.format = line.fields[1];
    } else if (first == "@plugins" && line.fields.size() == 2 && line.fields[1] == "all") {
      for (const BuiltScript& script : kBuiltScripts) table.plugins.push_back(test::DataName(script));
    } else if (first == "@plugins") {
      table.plugins.assign(line.fields.begin() + 1, line.fields.end());
      for (const std::string& plugin : table.plugins)
        if (!test::IsPluginName(plugin)) ADD_FAILURE() << line.where << ": no plugin " << plugin;
    } else if (first == "@bytes") {
      table.numbersAreBytes = true;
    } else if (first == "@keys" && line.fields.size() == 2) {
      table.keyPage = CodePointOf(line.fields[1]);
    } else if (first[0] == '@') {
      ADD_FAILURE() << line.where << ": unknown directive " << first;
    } else {
      table.rows.push_back(RowOf(line, table.numbersAreBytes));
    }
  }
  EXPECT_FALSE(table.format.empty()) << name << ": no @format";
  EXPECT_FALSE(table.plugins.empty()) << name << ": no @plugins";
  return table;
}

PluginHost& PluginNamed(const std::string& name) { return test::PluginOf(*test::BuiltScriptOfDataName(name)); }

// The first unit of a plugin's page of sort keys.
char32_t KeyPageOf(const std::string& plugin) {
  return ListedScriptOf(test::BuiltScriptOfDataName(plugin)->scriptId)->keyPage;
}

bool IsWide(const std::string& format) { return host::UnitBytesOfFormat(format) == 2; }

// A row's text in the plugin's units of the format.
Units16 Encode(const TableFile& table, const std::string& plugin, const Row& row) {
  Units16 units;
  for (char32_t codePoint : row.text) {
    if (table.keyPage != 0 && codePoint >= table.keyPage && codePoint <= table.keyPage + 0xFF)
      codePoint = KeyPageOf(plugin) + (codePoint - table.keyPage);
    if (!IsWide(table.format)) {
      EXPECT_LE(codePoint, 0xFFu) << row.where << ": no byte of " << table.format;
      units += static_cast<char16_t>(codePoint);
    } else if (codePoint > 0xFFFF) {
      units += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(codePoint);
    }
  }
  return units;
}

Units16 Widened(const std::string& bytes) {
  Units16 units;
  for (const unsigned char byte : bytes) units += byte;
  return units;
}

template <class Out, class In>
Units16 ConvertAs(PluginHost& plugin, const std::basic_string<In>& input, const std::string& inFormat,
                  const std::string& outFormat) {
  const auto converted = plugin.Convert<Out>(input, inFormat.c_str(), outFormat.c_str());
  EXPECT_EQ(converted.result, static_cast<std::int32_t>(converted.text.size()))
      << "the result of " << inFormat << " to " << outFormat << " is not the output's length";
  Units16 units;
  for (const auto unit : converted.text) units += static_cast<std::make_unsigned_t<decltype(unit)>>(unit);
  return units;
}

// Converts text held as Units16 from one format into another.
Units16 Convert(PluginHost& plugin, const Units16& input, const std::string& inFormat, const std::string& outFormat) {
  std::string bytes;
  for (const char16_t unit : input) bytes += static_cast<char>(unit);
  if (IsWide(inFormat))
    return IsWide(outFormat) ? ConvertAs<char16_t>(plugin, input, inFormat, outFormat)
                             : ConvertAs<char>(plugin, input, inFormat, outFormat);
  return IsWide(outFormat) ? ConvertAs<char16_t>(plugin, bytes, inFormat, outFormat)
                           : ConvertAs<char>(plugin, bytes, inFormat, outFormat);
}

// Units as the files write them: code points for UTF-16, decimal numbers else.
std::string Shown(const Units16& units, bool wide) {
  std::string shown;
  char buffer[16];
  for (std::size_t at = 0; at < units.size(); ++at) {
    char32_t unit = units[at];
    const bool pair = wide && unit >= 0xD800 && unit < 0xDC00 && at + 1 < units.size() &&
                      units[at + 1] >= 0xDC00 && units[at + 1] < 0xE000;
    if (pair) unit = 0x10000 + ((unit - 0xD800) << 10) + (units[++at] - 0xDC00);
    std::snprintf(buffer, sizeof buffer, wide ? "U+%04X " : "%u ", static_cast<unsigned>(unit));
    shown += buffer;
  }
  return shown.empty() ? "-" : shown.substr(0, shown.size() - 1);
}

// The normalisation of one plugin, from normalize.rows: applied to a row's
// units it gives what a reader's text becomes before any writer sees it.
class Normalization {
 public:
  explicit Normalization(const std::string& plugin) {
    static const TableFile table = ReadTable("normalize.rows");
    for (const Row& row : table.rows)
      if (row.IsFor(plugin)) m_rows.push_back(&row);
    // The longest key first, as the normalisation looks them up.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row* a, const Row* b) { return a->units.size() > b->units.size(); });
  }

  std::string Apply(const std::string& units) const {
    std::string folded;
    for (std::size_t at = 0; at < units.size();) {
      const Row* match = nullptr;
      for (const Row* row : m_rows)
        if (units.compare(at, row->units.size(), row->units) == 0) {
          match = row;
          break;
        }
      if (!match) {
        folded += units[at++];
        continue;
      }
      for (const char32_t unit : match->text) folded += static_cast<char>(unit);
      at += match->units.size();
    }
    return folded;
  }

 private:
  std::vector<const Row*> m_rows;
};

class ConversionRows : public testing::TestWithParam<std::string> {};

TEST_P(ConversionRows, EveryRowConvertsAsWritten) {
  const TableFile table = ReadTable(GetParam());
  const bool wide = IsWide(table.format);
  ASSERT_FALSE(table.rows.empty());
  for (const std::string& plugin : table.plugins) {
    PluginHost& host = PluginNamed(plugin);
    ASSERT_TRUE(host.Loaded()) << plugin;
    const Normalization normalization(plugin);
    for (const Row& row : table.rows) {
      if (!row.IsFor(plugin)) continue;
      const Units16 text = Encode(table, plugin, row);
      const std::string normalized = normalization.Apply(row.units);
      if ((row.way & kWrite) && normalized == row.units) {
        EXPECT_EQ(Shown(Convert(host, Widened(row.units), "TVLCODE", table.format), wide), Shown(text, wide))
            << row.where << " on " << plugin << ": writing " << Shown(Widened(row.units), false);
      }
      if (row.way & kRead) {
        EXPECT_EQ(Shown(Convert(host, text, table.format, "TVLCODE"), false), Shown(Widened(normalized), false))
            << row.where << " on " << plugin << ": reading " << Shown(text, wide);
      }
    }
  }
}

// The files of every script, then each built script's own.
std::vector<std::string> TableFiles() {
  std::vector<std::string> files = {"unicode_shared.rows", "phonetic.rows", "iso15919.rows",
                                    "iso15919_ansi.rows", "sort_keys.rows"};
  for (const BuiltScript& script : kBuiltScripts) files.push_back("unicode_" + test::DataName(script) + ".rows");
  return files;
}

INSTANTIATE_TEST_SUITE_P(Tables, ConversionRows, testing::ValuesIn(TableFiles()),
                         [](const testing::TestParamInfo<std::string>& file) {
                           std::string name = file.param;
                           name = name.substr(0, name.find('.'));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// The normalisation rows themselves: "TVLCODE" to "TVLCODE" is the
// normalisation alone.
TEST(ConversionRows, NormalizationFoldsEveryRowAsWritten) {
  const TableFile table = ReadTable("normalize.rows");
  for (const std::string& plugin : table.plugins) {
    PluginHost& host = PluginNamed(plugin);
    for (const Row& row : table.rows) {
      if (!row.IsFor(plugin)) continue;
      Units16 expected;
      for (const char32_t unit : row.text) expected += static_cast<char16_t>(unit);
      EXPECT_EQ(Shown(Convert(host, Widened(row.units), "TVLCODE", "TVLCODE"), false), Shown(expected, false))
          << row.where << " on " << plugin;
    }
  }
}

}  // namespace
}  // namespace tvl
