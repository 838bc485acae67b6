#include "platform/standard_descriptors.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace tvl::platform {
namespace {

// A descriptor of no file of the user's: reopening it through its name
// gives a folder, which takes no text and gives none.
int OpenPlaceholder() { return ::open("/", O_PATH | O_DIRECTORY); }

bool IsClosedOrHeld(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags == -1 ? errno == EBADF : (flags & O_PATH) != 0;
}

// The number of the descriptor a path in a process's fd folder names, when
// that process is this one; -1 for any other path.
int OwnDescriptorNumber(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash + 1 == path.size()) return -1;
  const std::string name = path.substr(slash + 1);
  if (name.find_first_not_of("0123456789") != std::string::npos || name.size() > 9) return -1;
  const std::unique_ptr<char, decltype(&std::free)> folder(
      ::realpath(path.substr(0, slash).c_str(), nullptr), &std::free);
  if (!folder) return -1;
  // /proc/<pid>/fd, or /proc/<pid>/task/<tid>/fd of one of its threads.
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/";
  const std::string where = folder.get();
  const bool ours = where.rfind(own, 0) == 0 && where.size() > 3 &&
                    where.compare(where.size() - 3, 3, "/fd") == 0;
  return ours ? std::atoi(name.c_str()) : -1;
}

}  // namespace

void HoldClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    // The lowest free number, so fd itself while those below it are open.
    const int placeholder = OpenPlaceholder();
    if (placeholder < 0 || placeholder == fd) continue;
    ::dup2(placeholder, fd);
    ::close(placeholder);
  }
}

bool NamesClosedDescriptor(const std::string& path) {
  const int fd = OwnDescriptorNumber(path);
  return fd >= 0 && IsClosedOrHeld(fd);
}

}  // namespace tvl::platform
