// Loads a script plugin the way any host does and converts one text.
//
//   tvl_convert_example <plugin.so> <in-format> <out-format> [file]
//
// UTF-16 formats are read and printed as UTF-8; "TVLCODE" is read and
// printed as decimal units separated by blanks; other formats pass as bytes.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "common/Utf.h"
#include "host/tvl_host.h"
#include "platform/ansi_case.h"

namespace {

bool IsUtf16Format(const std::string& name) { return tvl::host::UnitBytesOfFormat(name) == 2; }

bool IsCodeFormat(const std::string& name) {
  return tvl::platform::ToUpper1252(name) == "TVLCODE";
}

std::string ReadAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ParseCodeUnits(const std::string& text) {
  std::istringstream numbers(text);
  std::string units;
  for (int unit = 0; numbers >> unit;)
    if (unit > 0 && unit < 256) units += static_cast<char>(unit);
  return units;
}

std::string FormatCodeUnits(const std::string& units) {
  std::string text;
  for (unsigned char unit : units) text += (text.empty() ? "" : " ") + std::to_string(unit);
  return text + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <plugin.so> <in-format> <out-format> [file]\n", argv[0]);
    return 2;
  }
  const std::string inFormat = argv[2];
  const std::string outFormat = argv[3];

  const tvl::host::Plugin plugin(argv[1]);
  if (!plugin.IsLoaded()) {
    std::fprintf(stderr, "cannot load %s\n", plugin.LastError().c_str());
    return 1;
  }

  std::string text;
  if (argc > 4) {
    std::ifstream file(argv[4], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", argv[4]);
      return 1;
    }
    text = ReadAll(file);
  } else {
    text = ReadAll(std::cin);
  }

  std::u16string wideInput;
  const void* input = nullptr;
  if (IsUtf16Format(inFormat)) {
    wideInput = tvl::Utf8ToUtf16(text);
    input = wideInput.c_str();
  } else {
    if (IsCodeFormat(inFormat)) text = ParseCodeUnits(text);
    input = text.c_str();
  }

  std::string result;
  if (IsUtf16Format(outFormat)) {
    result = tvl::Utf16ToUtf8(plugin.ConvertToUtf16(input, inFormat.c_str(), outFormat.c_str()));
  } else {
    result = plugin.ConvertToBytes(input, inFormat.c_str(), outFormat.c_str());
    if (IsCodeFormat(outFormat)) result = FormatCodeUnits(result);
  }
  std::fwrite(result.data(), 1, result.size(), stdout);
  return 0;
}
