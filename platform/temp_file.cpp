#include "platform/temp_file.h"

#include <cerrno>
#include <fcntl.h>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tvl::platform {
namespace {

mode_t DefaultFileMode() {
  const mode_t mask = ::umask(0);  // the only way to read it; put back at once
  ::umask(mask);
  return 0666 & ~mask;
}

mode_t ModeForTarget(const std::string& target) {
  struct stat info{};
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  return DefaultFileMode();
}

}  // namespace

std::string LastSystemErrorText() { return std::strerror(errno); }

std::string FolderOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

TempFile::TempFile(const std::string& folder, const std::string& prefix, const std::string& suffix) {
  std::string pattern = folder + "/" + prefix + "XXXXXX" + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    m_error = LastSystemErrorText();
    return;
  }
  m_path = name.data();
  m_stream = ::fdopen(fd, "wb");
  if (!m_stream) {
    m_error = LastSystemErrorText();
    ::close(fd);
    ::unlink(m_path.c_str());
    m_path.clear();
  }
}

TempFile::~TempFile() {
  if (m_stream) {
    std::fclose(m_stream);
    ::unlink(m_path.c_str());
  }
}

bool TempFile::Fail(const std::string& what) {
  m_error = what + ": " + LastSystemErrorText();
  return false;
}

bool TempFile::Write(const void* bytes, std::size_t count) {
  if (!m_stream) return false;
  if (count != 0 && std::fwrite(bytes, 1, count, m_stream) != count) return Fail("write");
  m_unsynced += count;
  if (m_unsynced >= kWritebackBytes) StartWriteback();
  return true;
}

void TempFile::StartWriteback() {
  // The disk gets the file while the rest is being made, so that the sync
  // at the end has little left to wait for. Only a hint: a failure here
  // shows again at the sync.
  if (std::fflush(m_stream) != 0) return;
  const off_t end = ::ftello(m_stream);
  if (end < 0) return;
  const off_t begin = end - static_cast<off_t>(m_unsynced);
  ::sync_file_range(::fileno(m_stream), begin, static_cast<off_t>(m_unsynced),
                    SYNC_FILE_RANGE_WRITE);
  // Waiting here for the writeback started before keeps the sync at the end
  // down to the last stretch, and the dirty pages few.
  if (begin > 0)
    ::sync_file_range(::fileno(m_stream), 0, begin, SYNC_FILE_RANGE_WAIT_BEFORE);
  m_unsynced = 0;
}

bool TempFile::ReplaceTarget(const std::string& target) {
  if (!m_stream) return false;
  if (std::fflush(m_stream) != 0) return Fail("write");
  const int fd = ::fileno(m_stream);
  if (::fsync(fd) != 0) return Fail("sync");
  if (::fchmod(fd, ModeForTarget(target)) != 0) return Fail("chmod");
  if (::rename(m_path.c_str(), target.c_str()) != 0) return Fail("rename");
  std::fclose(m_stream);
  m_stream = nullptr;
  return true;
}

}  // namespace tvl::platform
