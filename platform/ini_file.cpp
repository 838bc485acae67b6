/*
 * Reads and writes INI settings. Reading loads the whole regular file once and scans it line by
 * line, tracking whether the current header names the wanted section. Writing reads the lines into
 * a vector, lets FindPlace locate the key or its section, edits the vector, and writes all lines
 * into a temporary file that then replaces the target. Names compare through EqualNoCase1252. When
 * a section or key occurs more than once, the first key line in any section of that name is the
 * one read and the one rewritten.
 */
#include "platform/ini_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/ansi_case.h"
#include "platform/output_file.h"

namespace tvl::platform {
namespace {

// Blanks are space, tab and carriage return; the carriage return removes the rest of CRLF line
// ends, and a line of blanks alone trims to empty.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The whole file, when it is a regular file (through its links): a named
// pipe or a device there is left alone, and opening it never waits.
std::string ReadRegularFile(const std::string& path) {
  std::string text;
  // O_NONBLOCK keeps open from waiting on a named pipe with no writer; the fstat check below then
  // rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return text;
  struct stat info{};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    // Read straight into its place: a large file is held once, not twice.
    text.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t size = 0;
    for (;;) {
      // size is at least 1 whenever it equals the buffer size, so doubling always grows a file
      // that got longer meanwhile.
      if (size == text.size()) text.resize(2 * size);
      const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
      if (n < 0 && errno == EINTR) continue;
      // 0 is the end of the file; any other error also stops, keeping what was read so far.
      if (n <= 0) break;
      size += static_cast<std::size_t>(n);
    }
    text.resize(size);
  }
  ::close(fd);
  return text;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream file(ReadRegularFile(path));
  // getline drops the '\n' but keeps a '\r', and a last line without '\n' is still returned.
  for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));
  return lines;
}

// The section's name when the line is a section header.
std::optional<std::string_view> SectionOfLine(std::string_view line) {
  line = Trim(line);
  // "[x" without ']' is no header, and text after ']' is ignored, so "[a] old" names section a.
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Blanks inside the brackets are not part of the name: "[ a ]" gives a.
  return Trim(line.substr(1, close - 1));
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyValue> KeyValueOfLine(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  // Blank lines and comment lines never hold a key.
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return std::nullopt;
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  // Only the first '=' splits, so "a=b=c" is key a with value b=c.
  return KeyValue{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

// Where a key stands in the lines, and where its section ends.
struct Place {
  std::optional<std::size_t> sectionHeader;
  std::optional<std::size_t> keyLine;
  std::size_t sectionEnd = 0;  // the line after the section's last key
};

Place FindPlace(const std::vector<std::string>& lines, std::string_view section,
                std::string_view key) {
  Place place;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionOfLine(lines[i])) {
      // Every header sets inSection anew, so keys under a later header of another name are not
      // counted.
      inSection = EqualNoCase1252(*name, section);
      // Only the first header of that name is recorded as the section's place.
      if (inSection && !place.sectionHeader) {
        place.sectionHeader = i;
        place.sectionEnd = i + 1;
      }
      continue;
    }
    if (!inSection) continue;
    const auto entry = KeyValueOfLine(lines[i]);
    if (!entry) continue;
    // sectionEnd follows the last key line in any section of that name, or the first header when
    // none of them has a key.
    place.sectionEnd = i + 1;
    if (!place.keyLine && EqualNoCase1252(entry->key, key)) place.keyLine = i;
  }
  return place;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

}  // namespace

std::vector<std::optional<std::string>> ReadIniValues(const std::string& path,
                                                      std::string_view section,
                                                      const std::vector<std::string_view>& keys) {
  std::vector<std::optional<std::string>> values(keys.size());
  const std::string text = ReadRegularFile(path);
  // The lines are looked at where they lie; only the values asked for are copied.
  bool inSection = false;
  // Lines are split only at '\n'; a trailing '\r' is removed when the line is trimmed.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    // After the last line, start passes the end of the text, which ends the loop.
    start = end + 1;
    if (const auto name = SectionOfLine(line)) {
      inSection = EqualNoCase1252(*name, section);
      continue;
    }
    if (!inSection) continue;
    const auto entry = KeyValueOfLine(line);
    if (!entry) continue;
    // Once a slot is filled it is kept, so the first occurrence wins; a key asked for twice fills
    // both of its slots.
    for (std::size_t k = 0; k < keys.size(); ++k)
      if (!values[k] && EqualNoCase1252(entry->key, keys[k])) values[k] = std::string(entry->value);
  }
  return values;
}

std::optional<std::string> ReadIniValue(const std::string& path, std::string_view section,
                                        std::string_view key) {
  // One key gives a vector of exactly one element, so front() always exists.
  return ReadIniValues(path, section, {key}).front();
}

bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
  // These refusals keep the file readable: a ']' would end the header early, an '=' in the key
  // would split the line there, and a line break would begin another line.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
      section.find(']') != section.npos || key.find('=') != key.npos || Trim(key).empty())
    return false;
  std::vector<std::string> lines = ReadLines(path);
  const Place place = FindPlace(lines, section, key);
  const std::string entry = std::string(key) + "=" + std::string(value);
  if (place.keyLine) {
    lines[*place.keyLine] = entry;
  } else if (place.sectionHeader) {
    // The new entry goes right after the section's last key, so comments and blank lines that
    // follow stay below it.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place.sectionEnd), entry);
  } else {
    // With no such section, the header and the entry are added at the end of the file.
    std::string header(1, '[');
    header.append(section).append(1, ']');
    lines.push_back(std::move(header));
    lines.push_back(entry);
  }
  std::string text;
  // Every line gets a '\n', the last one included, whatever the file ended with before.
  for (const std::string& line : lines) text += line + "\n";
  // Only a regular file (or none) is replaced, through its links.
  const OutputPlace output = FindOutputPlace(path);
  if (output.inPlace || !output.error.empty()) return false;
  TempFile file(FolderOfPath(output.path), ".settings", ".tmp");
  // The target is replaced only when the temporary file was written in full; a failed write leaves
  // the target untouched.
  return file.Write(text.data(), text.size()) && file.ReplaceTarget(output.path);
}

}  // namespace tvl::platform
