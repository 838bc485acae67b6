/*
 * Maps a requested format name to its TvlFormat, compared without regard to case; an unknown name
 * gives no value.
 */
#include "engine/Formats.h"

#include "platform/ansi_case.h"

namespace tvl {

std::optional<TvlFormat> FindFormat(std::string_view name, std::string_view scriptName) {
  struct Named {
    std::string_view name;
    TvlFormat format;
  };
  const Named names[] = {
      {scriptName, TvlFormat::Script},       {"PHONETIC", TvlFormat::Phonetic},
      {"TVLCODE", TvlFormat::TvlCode},       {"TVLKBD", TvlFormat::TvlKbd},
      {"INSCRIPT", TvlFormat::Inscript},     {"ANSI", TvlFormat::Ansi},
      {"UNICODE", TvlFormat::Unicode},       {"COLLCODE", TvlFormat::CollCode},
      {"ISO15919_ANSI", TvlFormat::IsoAnsi}, {"ISO15919", TvlFormat::Iso15919},
      {"BRAILLE", TvlFormat::Braille},
  };
  // The first matching row wins, so a script named like a fixed format name resolves to Script.
  for (const Named& entry : names)
    if (platform::EqualNoCase1252(name, entry.name)) return entry.format;
  return std::nullopt;
}

}  // namespace tvl
