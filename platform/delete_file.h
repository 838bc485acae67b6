#pragma once
#include <string>

namespace tvl::platform {

// Deletes one file (never a folder); false when it cannot, a missing file
// included.
bool DeleteFile(const std::string& path);

}  // namespace tvl::platform
