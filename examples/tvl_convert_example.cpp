// Loads a script plugin the way any host does and converts one text.
//
//   tvl_convert_example <plugin.so> <in-format> <out-format> [file]
//
// UTF-16 formats are read and printed as UTF-8; "TVLCODE" is read and
// printed as decimal units separated by blanks; other formats pass as bytes.
// The text is converted a piece at a time, so that memory stays small
// whatever the text's size.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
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

// Where the piece that text holds ends: after its last line end, blank or
// tab, where no letter or syllable of any notation is cut (npos when it has
// none yet; the text before newFrom has none). Code units are numbers, no
// script's text: they are converted whole. The last piece ends at the end.
std::size_t PieceEnd(std::string_view text, std::size_t newFrom, bool atEnd, bool codeUnits) {
  if (atEnd) return text.size();
  if (codeUnits) return std::string_view::npos;
  const std::size_t cut = text.substr(newFrom).find_last_of("\n \t");
  return cut == std::string_view::npos ? cut : newFrom + cut + 1;
}

// Converts one piece of text and prints its output.
void ConvertPiece(const tvl::host::Plugin& plugin, std::string_view piece,
                  const std::string& inFormat, const std::string& outFormat) {
  std::u16string wideInput;
  std::string byteInput;
  const void* input = nullptr;
  if (IsUtf16Format(inFormat)) {
    wideInput = tvl::Utf8ToUtf16(piece);
    input = wideInput.c_str();
  } else {
    byteInput = IsCodeFormat(inFormat) ? ParseCodeUnits(std::string(piece)) : std::string(piece);
    input = byteInput.c_str();
  }
  if (IsUtf16Format(outFormat)) {
    PrintUtf16(plugin.ConvertToUtf16(input, inFormat.c_str(), outFormat.c_str()));
    return;
  }
  std::string output = plugin.ConvertToBytes(input, inFormat.c_str(), outFormat.c_str());
  if (IsCodeFormat(outFormat)) output = FormatCodeUnits(output);
  std::fwrite(output.data(), 1, output.size(), stdout);
}

// Reads the text a stretch at a time and converts it a piece at a time, as
// the service does, so that neither the whole text nor its output is ever
// held: the output is the same as of one conversion of the whole text.
bool ConvertInPieces(const tvl::host::Plugin& plugin, std::istream& in,
                     const std::string& inFormat, const std::string& outFormat) {
  constexpr std::size_t kPieceBytes = std::size_t{1} << 18;
  const bool codeUnits = IsCodeFormat(inFormat) || IsCodeFormat(outFormat);
  std::string pending;
  bool atEnd = false;
  while (!atEnd) {
    const std::size_t kept = pending.size();
    pending.resize(kept + kPieceBytes);
    in.read(pending.data() + kept, static_cast<std::streamsize>(kPieceBytes));
    pending.resize(kept + static_cast<std::size_t>(in.gcount()));
    atEnd = !in;
    if (in.bad()) return false;
    const std::size_t end = PieceEnd(pending, kept, atEnd, codeUnits);
    if (end == std::string::npos || end == 0) continue;  // a stretch without a cut grows
    ConvertPiece(plugin, std::string_view(pending).substr(0, end), inFormat, outFormat);
    pending.erase(0, end);
  }
  return true;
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

  std::ifstream file;
  if (argc > 4) {
    file.open(argv[4], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", argv[4]);
      return 1;
    }
  }
  std::istream& in = argc > 4 ? static_cast<std::istream&>(file) : std::cin;

  if (!ConvertInPieces(plugin, in, inFormat, outFormat)) {
    std::fprintf(stderr, "cannot read %s\n", argc > 4 ? argv[4] : "the standard input");
    return 1;
  }
  return 0;
}
