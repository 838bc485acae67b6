#pragma once
// Reads the row files under tests/data: one case a line, fields separated
// by blanks, "#" at the start of a line or from the third field on starts a
// comment. A failure names the file and line of its row.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/built_plugins.h"

namespace tvl::test {

struct TableRow {
  std::string where;  // file:line, for the failure message
  std::vector<std::string> fields;
};

// The rows of a file in tests/data; fails the test when it cannot be read.
inline std::vector<TableRow> ReadTableRows(const std::string& name) {
  const std::string path = std::string(TVL_TABLE_ROWS_DIR) + "/" + name;
  std::ifstream file(path);
  if (!file) ADD_FAILURE() << "cannot read " << path;
  std::vector<TableRow> rows;
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    std::istringstream words(line);
    TableRow row{name + ":" + std::to_string(number), {}};
    for (std::string word; words >> word;) {
      if (word[0] == '#' && (row.fields.empty() || row.fields.size() >= 2)) break;
      row.fields.push_back(word);
    }
    if (!row.fields.empty()) rows.push_back(row);
  }
  return rows;
}

// A built script's name in small letters, as the files name its plugin.
inline bool IsPluginName(const std::string& name) { return BuiltScriptOfDataName(name) != nullptr; }

// A last field "[grantha]" (any built script's name in small letters) keeps
// a row to that plugin: the field is taken off and the plugin's name
// returned; "" for a row of every plugin.
inline std::string TakePluginTag(TableRow& row) {
  const std::string last = row.fields.empty() ? "" : row.fields.back();
  if (last.size() < 3 || last.front() != '[' || last.back() != ']') return "";
  row.fields.pop_back();
  const std::string plugin = last.substr(1, last.size() - 2);
  if (!IsPluginName(plugin)) ADD_FAILURE() << row.where << ": no plugin " << last;
  return plugin;
}

// "\x20" as the blank, "\\" as the backslash; every other byte as written.
inline std::string Unescaped(const std::string& field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == '\\') {
      text += '\\';
      ++i;
    } else if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] == 'x') {
      text += static_cast<char>(std::stoi(field.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

// The kind of a row and what follows its "/", if anything: "vowel/Marathi".
struct RowKind {
  std::string kind, variant;
};
inline RowKind KindOf(const std::string& field) {
  const std::size_t slash = field.find('/');
  if (slash == std::string::npos) return {field, ""};
  return {field.substr(0, slash), Unescaped(field.substr(slash + 1))};
}

// Numbers from fields[first] up to the end or up to a ":" field; base 10 or 16.
inline std::vector<std::uint32_t> NumbersOf(const std::vector<std::string>& fields,
                                            std::size_t first, int base, std::size_t* end = nullptr) {
  std::vector<std::uint32_t> numbers;
  std::size_t i = first;
  for (; i < fields.size() && fields[i] != ":"; ++i)
    numbers.push_back(static_cast<std::uint32_t>(std::stoul(fields[i], nullptr, base)));
  if (end) *end = i;
  return numbers;
}

// TvlCode or 8-bit text of the given units.
inline std::string BytesOf(const std::vector<std::uint32_t>& units) {
  std::string text;
  for (const std::uint32_t unit : units) text += static_cast<char>(unit);
  return text;
}

}  // namespace tvl::test
