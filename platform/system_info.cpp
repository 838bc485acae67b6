/*
 * Reads the host name with gethostname and names the binary holding an address, from dladdr or
 * else the /proc/self/exe link, with its folder and last extension cut off.
 */
#include "platform/system_info.h"

#include <dlfcn.h>
#include <unistd.h>

namespace tvl::platform {

std::string HostName() {
  char name[256] = {};
  // One byte short of the buffer, so the zeroed last byte ends the name even when gethostname cuts
  // it short.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string BinaryNameOf(const void* address) {
  Dl_info info{};
  std::string path;
  if (::dladdr(address, &info) != 0 && info.dli_fname) path = info.dli_fname;
  if (path.empty()) {
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) path.assign(self, static_cast<std::size_t>(n));
  }
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last extension goes: "my.host.v2" is named "my.host".
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace tvl::platform
