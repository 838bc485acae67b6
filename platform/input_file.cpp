/*
 * Reads a file through a plain descriptor and can then tell whether it changed meanwhile. Open
 * records the file's type, size and modification time; Read adds every byte it delivers to a
 * count; ChangedWhileRead compares that count and a fresh fstat against the record. A file read
 * only in part also counts as changed, because fewer bytes were read than its size.
 */
#include "platform/input_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvl::platform {
namespace {

// The time of a file's last change of content: a write in place keeps the
// size but moves this time.
void ChangeTimeOf(const struct stat& info, std::int64_t& seconds, std::int64_t& nanoseconds) {
  seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
  nanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
}

}  // namespace

InputFile::~InputFile() { Close(); }

void InputFile::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

bool InputFile::Fail() {
  // Called before any close, so errno still belongs to the failed call.
  m_error = std::strerror(errno);
  return false;
}

bool InputFile::Open(const std::string& path) {
  Close();
  // Reset so that a reopened object counts only the new file's bytes.
  m_read = 0;
  m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (m_fd < 0) return Fail();
  struct stat info{};
  if (::fstat(m_fd, &info) != 0) {
    Fail();
    Close();
    return false;
  }
  m_judged = S_ISREG(info.st_mode) && info.st_size > 0;
  m_sizeAtOpen = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
  ChangeTimeOf(info, m_changedSeconds, m_changedNanoseconds);
  return true;
}

std::ptrdiff_t InputFile::Read(void* bytes, std::size_t count) {
  auto* p = static_cast<char*>(bytes);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(m_fd, p + done, count - done);
    // A read interrupted by a signal is simply retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail();
      return -1;
    }
    // End of the file: fewer than count bytes are returned.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  m_read += done;
  return static_cast<std::ptrdiff_t>(done);
}

bool InputFile::ChangedWhileRead() {
  if (!m_judged) return false;
  struct stat info{};
  // A file whose state can no longer be read counts as changed.
  if (::fstat(m_fd, &info) != 0) return true;
  std::int64_t seconds = 0, nanoseconds = 0;
  ChangeTimeOf(info, seconds, nanoseconds);
  // Example: 100 bytes at open and 100 read, but a write in place moved the modification time, so
  // the file counts as changed.
  return m_read != m_sizeAtOpen || static_cast<std::uint64_t>(info.st_size) != m_sizeAtOpen ||
         seconds != m_changedSeconds || nanoseconds != m_changedNanoseconds;
}

}  // namespace tvl::platform
