#pragma once
// Random texts for the conversion tests: phonetic spellings, TvlCode units,
// Grantha code points and the units that mix in with them, cut anywhere.
#include <random>
#include <string>
#include <vector>

namespace tvl::test {

// Spellings of the phonetic notation (mostly keys of the keyboard layouts
// too) and pieces that only begin a spelling.
const std::vector<std::string> kPhoneticPieces = {
    // vowels
    "a", "A", "aa", "i", "I", "ee", "u", "U", "oo", "e", "E", "ai", "o", "O", "au", "ou",
    "~a", "~A", "ae", "aae", "~ru", "~rU", "~lu", "~lU", "~e", "~o",
    // consonants, then some with nukta
    "k", "K", "kh", "g", "G", "gh", "~g", "c", "C", "Ch", "j", "J", "jh", "~j",
    "T", "Th", "D", "Dh", "N", "t", "th", "d", "dh", "n", "nx", "p", "P", "ph", "b", "B", "bh",
    "m", "y", "r", "R", "rx", "l", "L", "Lx", "v", "w", "S", "sh", "Sh", "s", "h", "~h",
    "kx", "z", "Dhx", "f", "Y",
    // signs, joiners, digits and punctuation
    "M", "~M", "H", "^", "^^", "~n", "~m", "@om", "@ds", "@la", "@an", "@s6", "0", "9",
    "|", "||", ".", " ", "!", "#", "}", "\n", "\r\n", "\t",
    // spelling fragments and bytes no spelling uses
    "@", "~", "x", "q", "F", "\x7f", "\x80", "\xff",
};

using TextUnits = std::u16string;  // the input as units; bytes for 8-bit formats

class Generator {
 public:
  explicit Generator(unsigned seed) : m_rng(seed) {}

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
  bool OneIn(int n) { return Uniform(1, n) == 1; }
  std::size_t Index(std::size_t size) { return static_cast<std::size_t>(Uniform(0, int(size) - 1)); }

  // A text of up to maxLength units, cut at a random length (possibly in
  // the middle of a spelling or a surrogate pair).
  TextUnits Text(bool wide, int maxLength) {
    const auto length = static_cast<std::size_t>(Uniform(0, maxLength));
    const int kind = Uniform(0, 3);
    TextUnits text;
    while (text.size() < length) text += wide ? WidePiece(kind) : BytePiece(kind);
    text.resize(length);
    return text;
  }

 private:
  TextUnits BytePiece(int kind) {
    if (kind == 3) kind = Uniform(0, 2);
    switch (kind) {
      case 0: return TextUnits(1, static_cast<char16_t>(Uniform(1, 255)));
      case 1: return Spelled(kPhoneticPieces[Index(kPhoneticPieces.size())]);
      default: return TextUnits(1, static_cast<char16_t>(Uniform(1, 215)));  // TvlCode units
    }
  }

  TextUnits WidePiece(int kind) {
    if (kind == 3) kind = Uniform(0, 2);
    switch (kind) {
      case 0: return TextUnits(1, static_cast<char16_t>(Uniform(1, 0xFFFF)));
      case 1: return OneIn(4) ? TextUnits(1, OtherScriptUnit()) : Pair(Uniform(0x11300, 0x1137F));
      default: return TextUnits(1, static_cast<char16_t>(Uniform(0xD800, 0xDFFF)));  // lone halves
    }
  }

  // TextUnits a Grantha text mixes in: blanks, punctuation, dandas, joiners,
  // Devanagari, private-use sort keys.
  char16_t OtherScriptUnit() {
    static constexpr char16_t kUnits[] = {0x0020, 0x002E, 0x000A, 0x0964, 0x0965, 0x200C,
                                          0x200D, 0x0915, 0x094D, 0x0951, 0x1CD0, 0xE000,
                                          0xE123, 0xF8FF, 0x0101, 0x1E5B, 0xFEFF, 0x0009};
    return kUnits[Index(std::size(kUnits))];
  }

  static TextUnits Pair(int codePoint) {
    const int offset = codePoint - 0x10000;
    return {static_cast<char16_t>(0xD800 + (offset >> 10)),
            static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
  }

  static TextUnits Spelled(const std::string& spelling) {
    TextUnits units;
    for (unsigned char c : spelling) units += static_cast<char16_t>(c);
    return units;
  }

  std::mt19937 m_rng;
};

std::string Narrow(const TextUnits& units) {
  std::string bytes;
  for (char16_t unit : units) bytes += static_cast<char>(unit);
  return bytes;
}

}  // namespace tvl::test
