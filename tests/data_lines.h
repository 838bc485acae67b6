#pragma once
// The lines of a data file under tests/data: what stands before a comment
// (a token that begins with "#"), split at blanks, blank lines left out,
// each with its number for the messages. A last token "[grantha]" or
// "[tulu]" keeps a line to that plugin.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tvl::test {

struct DataLine {
  std::string where;  // "file:line"
  std::vector<std::string> tokens;
  std::string onlyFor;  // the plugin the line is for; empty for every plugin

  bool IsFor(const std::string& plugin) const { return onlyFor.empty() || onlyFor == plugin; }
};

inline bool IsPluginName(const std::string& name) { return name == "grantha" || name == "tulu"; }

inline std::vector<DataLine> ReadDataLines(const std::string& name) {
  std::ifstream file(std::string(TVL_TEST_DATA_DIR) + "/" + name);
  if (!file) ADD_FAILURE() << "cannot read " << name;
  std::vector<DataLine> lines;
  int number = 0;
  for (std::string text; std::getline(file, text);) {
    ++number;
    DataLine line{name + ":" + std::to_string(number), {}, {}};
    std::istringstream words(text);
    for (std::string token; words >> token && token[0] != '#';) line.tokens.push_back(token);
    if (line.tokens.empty()) continue;
    const std::string& last = line.tokens.back();
    if (last.size() > 2 && last.front() == '[' && last.back() == ']') {
      line.onlyFor = last.substr(1, last.size() - 2);
      if (!IsPluginName(line.onlyFor)) ADD_FAILURE() << line.where << ": no plugin " << last;
      line.tokens.pop_back();
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tvl::test
