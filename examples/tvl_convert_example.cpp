// Loads a script plugin the way any host does and converts one text.
//
//   tvl_convert_example <plugin.so> <in-format> <out-format> [file]
//
// UTF-16 formats are read and printed as UTF-8; "TVLCODE" is read and
// printed as decimal units separated by blanks; other formats pass as bytes.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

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

// A file read whole into a string of its own size.
bool ReadFile(const char* path, std::string& text) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size < 0) return false;
  file.seekg(0);
  text.resize(static_cast<std::size_t>(size));
  return static_cast<bool>(file.read(text.data(), size)) || file.gcount() == size;
}

// UTF-16 text printed as UTF-8 a stretch at a time, so that the whole text
// is never held twice; a stretch never ends between the units of a pair.
void PrintUtf16(std::u16string_view text) {
  constexpr std::size_t kStretchUnits = 1 << 16;
  std::string utf8;
  while (!text.empty()) {
    std::size_t units = std::min(kStretchUnits, text.size());
    if (units < text.size() && text[units - 1] >= 0xD800 && text[units - 1] < 0xDC00) --units;
    utf8.clear();
    tvl::AppendUtf16AsUtf8(utf8, text.substr(0, units));
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    text.remove_prefix(units);
  }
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
  for (unsigned char unit : units) {
    if (!text.empty()) text += ' ';
    text += std::to_string(unit);
  }
  text += '\n';
  return text;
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
  if (!plugin.IsValid()) {
    std::fprintf(stderr, "cannot load %s\n", plugin.LastError().c_str());
    return 1;
  }

  std::string text;
  if (argc > 4) {
    if (!ReadFile(argv[4], text)) {
      std::fprintf(stderr, "cannot read %s\n", argv[4]);
      return 1;
    }
  } else {
    text = ReadAll(std::cin);
  }

  std::u16string wideInput;
  const void* input = nullptr;
  if (IsUtf16Format(inFormat)) {
    wideInput = tvl::Utf8ToUtf16(text);
    std::string().swap(text);  // no longer needed: its memory goes back
    input = wideInput.c_str();
  } else {
    if (IsCodeFormat(inFormat)) text = ParseCodeUnits(text);
    input = text.c_str();
  }

  if (IsUtf16Format(outFormat)) {
    const std::u16string result = plugin.ConvertToUtf16(input, inFormat.c_str(), outFormat.c_str());
    std::u16string().swap(wideInput);
    PrintUtf16(result);
    return 0;
  }
  std::string result = plugin.ConvertToBytes(input, inFormat.c_str(), outFormat.c_str());
  if (IsCodeFormat(outFormat)) result = FormatCodeUnits(result);
  std::fwrite(result.data(), 1, result.size(), stdout);
  return 0;
}
