/*
 * Answers yes-or-no questions with system calls: whether a non-loopback interface is up, running
 * and has an address, whether the process is an administrator, and whether standard error is a
 * terminal. The administrator check gathers the process's group ids, then looks up "sudo" and
 * "wheel" by name and matches either their id or their member list against the user's name.
 */
#include "platform/system_queries.h"

#include <cstring>
#include <grp.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/session.h"

namespace tvl::platform {
namespace {

bool GroupListsUser(const group& entry, const char* userName) {
  if (!userName) return false;
  for (char** member = entry.gr_mem; member && *member; ++member)
    if (std::strcmp(*member, userName) == 0) return true;
  return false;
}

std::string CurrentUserName() {
  const std::optional<UserAccount> account = FindUserAccount(::getuid());
  return account ? account->name : std::string();
}

bool InAdministratorGroup(const char* groupName, const std::vector<gid_t>& groups,
                          const std::string& userName) {
  // getgrnam_r keeps the entry's strings in this buffer; an entry too big for it fails the call,
  // and that group counts as not matched.
  std::vector<char> buffer(65536);
  group entry{};
  group* found = nullptr;
  if (::getgrnam_r(groupName, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
    return false;
  for (gid_t id : groups)
    if (id == found->gr_gid) return true;
  return GroupListsUser(*found, userName.c_str());
}

}  // namespace

bool IsNetworkConnected() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool connected = false;
  for (ifaddrs* entry = list; entry && !connected; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    connected = entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return connected;
}

bool IsAdministrator() {
  if (::geteuid() == 0) return true;
  const int count = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(count > 0 ? static_cast<std::size_t>(count) : 0);
  // If the second getgroups fails, the list is emptied, and only the effective group is tested by
  // id.
  if (count > 0 && ::getgroups(count, groups.data()) < 0) groups.clear();
  groups.push_back(::getegid());
  const std::string userName = CurrentUserName();
  return InAdministratorGroup("sudo", groups, userName) ||
         InAdministratorGroup("wheel", groups, userName);
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace tvl::platform
