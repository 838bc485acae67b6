/*
 * Maps a whole regular file read-only and private, and unmaps it in the destructor.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvl::platform {

MappedFile::~MappedFile() {
  if (m_data) ::munmap(m_data, m_size);
}

bool MappedFile::Map(const std::string& path) {
  // O_NONBLOCK keeps open from waiting on a named pipe with no writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info{};
  // A mapping of length 0 cannot be made, so empty files are refused before mmap is called.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
    ::close(fd);
    return false;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  // MAP_POPULATE reads every page in now, so later access does not stop to fault pages in.
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);  // the mapping keeps the file
  if (data == MAP_FAILED) return false;
  m_data = data;
  m_size = size;
  return true;
}

}  // namespace tvl::platform
