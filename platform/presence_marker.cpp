/*
 * Claims a per-user abstract Unix socket name by binding a socket to it, which stays open while
 * the object lives.
 */
#include "platform/presence_marker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tvl::platform {

PresenceMarker::PresenceMarker(const std::string& name) {
  // The real user id is appended, so each user claims a separate name.
  const std::string abstractName = name + "." + std::to_string(getuid());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading NUL puts the name in the abstract namespace.
  const std::size_t length = std::min(abstractName.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, abstractName.data(), length);
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);

  m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // A failed bind, such as on a name already bound, closes the socket so that Owns() reports
  // false.
  if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

PresenceMarker::~PresenceMarker() {
  if (m_fd >= 0) ::close(m_fd);
}

}  // namespace tvl::platform
