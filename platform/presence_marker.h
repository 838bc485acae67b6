#pragma once
// A named marker that says "one of our plugins runs for this user". It is
// an abstract Unix socket name per user, so nothing is left behind when the
// process ends; a second holder simply finds the name taken.
#include <string>

namespace tvl::platform {

class PresenceMarker {
 public:
  explicit PresenceMarker(const std::string& name);
  ~PresenceMarker();
  PresenceMarker(const PresenceMarker&) = delete;
  PresenceMarker& operator=(const PresenceMarker&) = delete;

  // True when this object holds the name (false when another already did).
  bool Owns() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

}  // namespace tvl::platform
