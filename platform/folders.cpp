/*
 * Finds the per-user data, settings and temporary folders, and creates folders with mode 0700. An
 * environment value counts only when it starts with '/'; otherwise the lookup falls through to the
 * next source. HomeFolder supplies the fallback home for both the data and the settings lookups.
 */
#include "platform/folders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/session.h"

namespace tvl::platform {
namespace {

// HOME wins; the user database is asked only when HOME is unset or relative, and a relative home
// from there is also refused.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  const std::optional<UserAccount> account = FindUserAccount(::getuid());
  if (account && account->home.starts_with('/')) return account->home;
  return {};
}

}  // namespace

std::string GetUserDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
  std::string home = HomeFolder();
  if (home.empty()) return {};
  // Made when missing, as the settings folder is: a fresh account has no
  // ~/.local yet, and a caller may put a file straight into the folder.
  const std::string local = home + "/.local";
  // Each level is made in turn, because mkdir creates only the last name of a path.
  const std::string share = local + "/share";
  CreateFolder(local);
  CreateFolder(share);
  return share;
}

std::string GetConfigFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    CreateFolder(xdg);
    return xdg;
  }
  std::string home = HomeFolder();
  if (home.empty()) return {};
  const std::string config = home + "/.config";
  CreateFolder(config);
  return config;
}

std::string GetTempFolder() {
  if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/') return tmp;
  return "/tmp";
}

std::string GetExecutablePath() {
  std::vector<char> path(4096);
  // One byte is held back, and readlink writes no terminating zero, so the string is built from
  // the returned length n; a path longer than the buffer comes back cut short.
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string();
}

bool PathExists(const std::string& path) {
  struct stat info{};
  return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool CreateFolder(const std::string& path) {
  // EEXIST is also reported when a file that is not a folder has the name, so that case returns
  // true here too.
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool CreateFolderTree(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  // Starting at index 1 skips the root: for /a/b/c the loop makes /a, then /a/b, and the call
  // below makes /a/b/c.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    if (!CreateFolder(path.substr(0, slash))) return false;
  }
  if (!CreateFolder(path)) return false;
  // CreateFolder accepts any existing entry, so only this stat proves that the last name is a
  // folder.
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace tvl::platform
