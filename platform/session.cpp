#include "platform/session.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace tvl::platform {
namespace {

std::optional<std::string> UserName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_name) {
    return std::nullopt;
  }
  return std::string(found->pw_name);
}

std::optional<int> SessionId() {
  const pid_t session = ::getsid(0);
  if (session < 0) return std::nullopt;
  return static_cast<int>(session);
}

}  // namespace

std::optional<std::string> QuerySessionText(int infoClass) {
  if (infoClass == kSessionInfoUserName) return UserName();
  return std::nullopt;
}

std::optional<int> QuerySessionNumber(int infoClass) {
  if (infoClass == kSessionInfoSessionId) return SessionId();
  return std::nullopt;
}

}  // namespace tvl::platform
