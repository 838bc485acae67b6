#include "platform/output_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace tvl::platform {
namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

// The links under /proc (/dev/stdout, /dev/fd/1, /proc/self/fd/1) name an
// open descriptor, not a place in a folder: what they lead to is written
// where it is, as a redirection of the shell made it.
bool IsDescriptorLink(const std::string& link) {
  struct statfs info{};
  return ::statfs(FolderOfPath(link).c_str(), &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

// Follows path's chain of symbolic links to its end: the file it names, or
// the name a dangling link gives. False for a chain through a descriptor.
bool FollowLinks(std::string& path) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    if (IsDescriptorLink(path)) return false;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return true;
    const std::string next(target, static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : FolderOfPath(path) + "/" + next;
  }
  return true;  // a loop: the system's own calls report it
}

}  // namespace

OutputPlace FindOutputPlace(const std::string& path) {
  OutputPlace place;
  place.path = path;
  struct stat info{};
  if (::stat(path.c_str(), &info) == 0) {
    // The system follows the links here, with its own rules for links
    // planted in shared folders.
    if (!S_ISREG(info.st_mode)) {
      place.inPlace = true;
    } else if (!FollowLinks(place.path)) {
      place.path = path;
      place.inPlace = place.append = true;
    }
  } else if (errno == ENOENT) {
    FollowLinks(place.path);  // a dangling link: the file it names is made
  } else {
    place.error = LastSystemErrorText();
  }
  return place;
}

OutputFile::OutputFile(const std::string& path, const std::string& tempPrefix) {
  RemoveTempFilesOnSignals();
  const OutputPlace place = FindOutputPlace(path);
  if (!place.error.empty()) {
    m_error = place.error;
  } else if (place.inPlace) {
    OpenInPlace(place);
  } else {
    m_target = place.path;
    m_temp = std::make_unique<TempFile>(FolderOfPath(m_target), tempPrefix, ".tmp");
    if (!m_temp->IsOpen()) m_error = m_temp->ErrorText();
  }
}

OutputFile::~OutputFile() {
  if (m_fd >= 0) ::close(m_fd);
}

bool OutputFile::Fail() {
  m_error = LastSystemErrorText();
  return false;
}

void OutputFile::OpenInPlace(const OutputPlace& place) {
  // Blocking: a named pipe waits for its reader, as a shell's redirection does.
  const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (place.append ? O_APPEND : 0);
  do {
    m_fd = ::open(place.path.c_str(), flags);
  } while (m_fd < 0 && errno == EINTR);
  if (m_fd < 0) Fail();
}

bool OutputFile::Write(const void* bytes, std::size_t count) {
  if (m_temp) {
    if (m_temp->Write(bytes, count)) return true;
    m_error = m_temp->ErrorText();
    return false;
  }
  if (m_fd < 0) return false;
  const char* next = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t written = ::write(m_fd, next, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return Fail();
    next += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

bool OutputFile::Commit() {
  if (m_temp) {
    if (m_temp->ReplaceTarget(m_target)) return true;
    m_error = m_temp->ErrorText();
    return false;
  }
  if (m_fd < 0) return false;
  const int fd = m_fd;
  m_fd = -1;
  return ::close(fd) == 0 || Fail();
}

}  // namespace tvl::platform
