/*
 * Deletes one name with unlink; other hard links keep the file.
 */
#include "platform/remove_file.h"

#include <unistd.h>

namespace tvl::platform {

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace tvl::platform
