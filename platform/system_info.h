#pragma once
#include <string>

namespace tvl::platform {

// The host name, at most 15 characters; empty when it cannot be read.
std::string GetComputerName();

// File name, without folder and last extension, of the shared object or program
// that contains the given address.
std::string GetModuleName(const void* addressInModule);

}  // namespace tvl::platform
