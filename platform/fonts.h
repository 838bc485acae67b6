#pragma once
// Installed font families, as fontconfig knows them. Family names compare
// without regard to case, but blanks count. Fonts are asked for by family
// name alone: fontconfig knows a font by the languages it covers, not by an
// 8-bit character set.
#include <string>
#include <vector>

namespace tvl::platform {

// True when an installed font has this family name; a font that fontconfig
// would merely substitute for it does not count.
bool IsFontFamilyInstalled(const std::string& family);

// The family names of the installed TrueType outline fonts, each once, in
// ascending byte order. A font with several family names gives each of them.
std::vector<std::string> ListTrueTypeFamilies();

}  // namespace tvl::platform
