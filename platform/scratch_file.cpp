/*
 * Keeps intermediate data in a file without a name: an O_TMPFILE file where the system offers one,
 * otherwise a mkostemp file unlinked at once. Append writes at the tracked size with pwrite and
 * ReadAt reads with pread, so neither depends on a shared file offset.
 */
#include "platform/scratch_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace tvl::platform {

ScratchFile::ScratchFile(const std::string& folder) {
  // An empty folder means the working folder.
  const std::string where = folder.empty() ? "." : folder;
#ifdef O_TMPFILE
  m_fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (m_fd >= 0) return;
#endif
  // No unnamed files here: a fresh name, removed before anything is written.
  std::string pattern = where + "/.tvlsort-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkostemp replaces the trailing XXXXXX with a unique suffix and creates the file exclusively.
  m_fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (m_fd < 0) {
    Fail("create");
    return;
  }
  ::unlink(name.data());
}

ScratchFile::~ScratchFile() {
  if (m_fd >= 0) ::close(m_fd);
}

bool ScratchFile::Fail(const char* what) {
  m_error = std::string(what) + ": " + std::strerror(errno);
  return false;
}

bool ScratchFile::Append(const void* bytes, std::size_t count) {
  const auto* p = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t n = ::pwrite(m_fd, p, count, static_cast<off_t>(m_size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("write");
    p += n;
    count -= static_cast<std::size_t>(n);
    m_size += static_cast<std::uint64_t>(n);
  }
  return true;
}

bool ScratchFile::ReadAt(std::uint64_t offset, void* bytes, std::size_t count) {
  auto* p = static_cast<char*>(bytes);
  while (count > 0) {
    const ssize_t n = ::pread(m_fd, p, count, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail("read");
    // Reading past the end returns 0 bytes; this is reported as EIO, so ReadAt fails instead of
    // looping for ever.
    if (n == 0) {
      errno = EIO;
      return Fail("read");
    }
    p += n;
    count -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

}  // namespace tvl::platform
