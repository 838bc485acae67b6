#include "platform/output_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/folders.h"
#include "platform/standard_descriptors.h"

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
  std::string end = path;
  const bool throughDescriptor = !FollowLinks(end);
  if (throughDescriptor && NamesClosedDescriptor(end)) {
    errno = EBADF;  // what writing to it would give
    place.error = LastSystemErrorText();
    return place;
  }
  struct stat info{};
  if (::stat(path.c_str(), &info) == 0) {
    // The system follows the links here, with its own rules for links
    // planted in shared folders.
    if (!S_ISREG(info.st_mode)) {
      place.inPlace = true;
    } else if (throughDescriptor) {
      place.inPlace = place.append = true;
    } else {
      place.path = end;
      // As cp refuses it: a rename would replace a file the user may not
      // write whenever the folder lets it.
      if (::faccessat(AT_FDCWD, end.c_str(), W_OK, AT_EACCESS) != 0)
        place.error = LastSystemErrorText();
      place.overwrite = info.st_nlink > 1;  // a rename would part its names
    }
  } else if (errno == ENOENT) {
    place.path = end;  // a dangling link: the file it names is made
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
    if (place.overwrite) OpenElsewhere();
    else OpenBeside(tempPrefix);
  }
}

OutputFile::~OutputFile() {
  if (m_fd >= 0) ::close(m_fd);
}

bool OutputFile::Fail() {
  m_error = LastSystemErrorText();
  return false;
}

bool OutputFile::Fail(const std::string& what) {
  m_error = what + ": " + LastSystemErrorText();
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

void OutputFile::OpenBeside(const std::string& tempPrefix) {
  m_temp = std::make_unique<TempFile>(FolderOfPath(m_target), tempPrefix, ".tmp");
  const bool replaces = ::access(m_target.c_str(), F_OK) == 0;
  if (m_temp->IsOpen() && (!replaces || m_temp->TakeOwnerOf(m_target))) return;
  if (!replaces) {
    m_error = m_temp->ErrorText();
    return;
  }
  // No temporary file beside the file, or none that can take its owner:
  // the file is written over instead, and stays the file it is.
  m_temp.reset();
  OpenElsewhere();
}

void OutputFile::OpenElsewhere() {
  const std::string folder = GetTempFolder();
  m_whole = std::make_unique<ScratchFile>(folder);
  if (!m_whole->IsOpen())
    m_error = "cannot make a temporary file in '" + folder + "': " + m_whole->ErrorText();
}

bool OutputFile::Write(const void* bytes, std::size_t count) {
  if (m_temp) {
    if (m_temp->Write(bytes, count)) return true;
    m_error = m_temp->ErrorText();
    return false;
  }
  if (m_whole) {
    if (m_whole->Append(bytes, count)) return true;
    m_error = m_whole->ErrorText();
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

bool OutputFile::WriteOver() {
  // Once begun, the overwrite runs to its end: cut short by a signal, it
  // would leave the file half old and half new.
  const CleanupSignalsDeferred deferred;
  int fd = -1;
  do {
    fd = ::open(m_target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Fail();
  const auto failClosing = [&](const std::string& what) {
    Fail(what);
    ::close(fd);
    return false;
  };
  const std::uint64_t size = m_whole->Size();
  // Room for the whole text first, where the file system can promise it,
  // so that a full disk or a size limit stops the overwrite before it begins.
  struct stat info{};
  if (::fstat(fd, &info) != 0) return failClosing("write");
  if (size > static_cast<std::uint64_t>(info.st_size) &&
      ::fallocate(fd, 0, 0, static_cast<off_t>(size)) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS)
    return failClosing("write");
  char buffer[64 * 1024];
  for (std::uint64_t at = 0; at < size;) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, size - at));
    if (!m_whole->ReadAt(at, buffer, count)) {
      m_error = m_whole->ErrorText();
      ::close(fd);
      return false;
    }
    for (std::size_t done = 0; done < count;) {
      const ssize_t written = ::pwrite(fd, buffer + done, count - done, static_cast<off_t>(at + done));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return failClosing("write");
      done += static_cast<std::size_t>(written);
    }
    at += count;
  }
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) return failClosing("write");
  if (::fsync(fd) != 0) return failClosing("sync");
  if (::close(fd) != 0) return Fail("write");
  m_whole.reset();
  return true;
}

bool OutputFile::Commit() {
  if (m_temp) {
    if (m_temp->ReplaceTarget(m_target)) return true;
    m_error = m_temp->ErrorText();
    return false;
  }
  if (m_whole) return WriteOver();
  if (m_fd < 0) return false;
  const int fd = m_fd;
  m_fd = -1;
  return ::close(fd) == 0 || Fail();
}

}  // namespace tvl::platform
