#include "platform/append_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvl::platform {

AppendFile::~AppendFile() { Close(); }

bool AppendFile::Open(const std::string& path, bool truncate, std::string* description) {
  Close();
  // A symbolic link planted at the path is refused, not followed: entries
  // must never land in, or create, a file that someone else chose.
  // Nor does anything but a regular file take entries: a named pipe there
  // would make every program wait for a reader, so the open never waits and
  // the truncation waits for the check.
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  m_fd = path.empty() ? -1 : ::open(path.c_str(), flags, 0600);
  if (m_fd < 0) {
    if (description)
      *description = path.empty() ? "The log folder could not be found." : std::strerror(errno);
    return false;
  }
  struct stat info{};
  if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (description) *description = "Not a regular file.";
    Close();
    return false;
  }
  if (truncate && ::ftruncate(m_fd, 0) != 0) {
    if (description) *description = std::strerror(errno);
    Close();
    return false;
  }
  return true;
}

FileError AppendFile::Append(std::string_view bytes) {
  if (m_fd < 0) return FileError::Other;
  while (!bytes.empty()) {
    const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return errno == ENOSPC ? FileError::DiskFull : FileError::Other;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return FileError::None;
}

bool AppendFile::Close() {
  if (m_fd < 0) return true;
  const int rc = ::close(m_fd);
  m_fd = -1;
  return rc == 0;
}

}  // namespace tvl::platform
