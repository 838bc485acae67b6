#pragma once
// Who this process runs as, and the session it belongs to.
#include <optional>
#include <string>

namespace tvl::platform {

// A user's entry in the user database.
struct UserAccount {
  std::string name;  // the login name
  std::string home;  // the home folder, as the entry gives it
};

// The entry of a user id; nothing when the database has none.
std::optional<UserAccount> FindUserAccount(unsigned userId);

// The login name of the user the process runs as (its effective user).
std::optional<std::string> EffectiveUserName();

// The id of the process's session (getsid): the process id of its leader,
// usually the shell that a login or a terminal started.
std::optional<int> SessionId();

}  // namespace tvl::platform
