/*
 * Removes one name with unlink(2), which fails for a folder.
 */
#include "platform/delete_file.h"

#include <unistd.h>

namespace tvl::platform {

bool DeleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace tvl::platform
