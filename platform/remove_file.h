#pragma once
#include <string>

namespace tvl::platform {

// Removes one file (never a folder); false when it cannot, a missing file
// included.
bool RemoveFile(const std::string& path);

}  // namespace tvl::platform
