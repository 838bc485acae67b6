#pragma once
// The format names a plugin accepts and what one unit of each is.
#include <optional>
#include <string_view>

namespace tvl {

enum class TvlFormat {
  Script,     // the script's own name: phonetic notation
  Phonetic,
  TvlCode,
  TvlKbd,
  Inscript,
  Ansi,
  Unicode,
  CollCode,
  IsoAnsi,
  Iso15919,
  Braille,
};

// The format a name stands for, compared without regard to case, in the
// order the names are tested; nothing for an unknown name.
std::optional<TvlFormat> FindFormat(std::string_view name, std::string_view scriptName);

// "UNICODE", "COLLCODE" and "ISO15919" count UTF-16 units; the rest bytes.
constexpr bool IsUtf16Format(TvlFormat format) {
  return format == TvlFormat::Unicode || format == TvlFormat::CollCode ||
         format == TvlFormat::Iso15919;
}

}  // namespace tvl
