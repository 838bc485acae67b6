#pragma once
// Settings kept in an INI file: "[section]" lines, each followed by its
// "key=value" lines. Section and key names compare without regard to case;
// blanks around names and values are not part of them; lines starting with
// ';' or '#' are comments. Writing rewrites the whole file through a
// temporary file and a rename, so a reader never sees half a file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvl::platform {

// The value, or nothing when the file, the section or the key is missing.
std::optional<std::string> ReadIniValue(const std::string& path, std::string_view section,
                                        std::string_view key);
// The values of several keys of one section, in the order of keys, from one
// reading of the file.
std::vector<std::optional<std::string>> ReadIniValues(const std::string& path,
                                                      std::string_view section,
                                                      const std::vector<std::string_view>& keys);

// Stores the value, adding the section or the key where missing. Refuses
// (false) a name or value that holds a line break, and a section name that
// holds ']'; false also when the file cannot be replaced.
bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);

}  // namespace tvl::platform
