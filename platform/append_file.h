#pragma once
// A file opened for appending and shared with every other writer: each
// Append is one write(2) on an O_APPEND descriptor, so entries from several
// writers (a program and the plugins it loaded) never interleave or vanish.
#include <string>
#include <string_view>

namespace tvl::platform {

enum class FileError { None, DiskFull, Other };

class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens (creating with mode 0600) for appending; truncate empties it first.
  // A symbolic link at the path is not followed, and anything but a regular
  // file there (a named pipe, a device) is left alone: the open fails, at once.
  // On failure returns false and fills *description with the system's text.
  bool Open(const std::string& path, bool truncate, std::string* description);
  bool IsOpen() const { return m_fd >= 0; }
  // Writes all bytes (retrying short writes) and syncs them to the kernel.
  FileError Append(std::string_view bytes);
  bool Close();

 private:
  int m_fd = -1;
};

}  // namespace tvl::platform
