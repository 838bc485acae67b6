/*
 * Looks up users in the user database and reports the session id of the process.
 */
#include "platform/session.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace tvl::platform {

std::optional<UserAccount> FindUserAccount(unsigned userId) {
  // 16 KiB is the fixed room for the entry's strings; a larger entry fails the lookup, which then
  // gives nothing.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(static_cast<uid_t>(userId), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      !found || !found->pw_name) {
    return std::nullopt;
  }
  // A missing home folder becomes an empty string.
  return UserAccount{found->pw_name, found->pw_dir ? found->pw_dir : ""};
}

std::optional<std::string> EffectiveUserName() {
  std::optional<UserAccount> account = FindUserAccount(::geteuid());
  if (!account) return std::nullopt;
  return std::move(account->name);
}

std::optional<int> SessionId() {
  const pid_t session = ::getsid(0);
  if (session < 0) return std::nullopt;
  return static_cast<int>(session);
}

}  // namespace tvl::platform
