#pragma once
// What the running process can say about its machine and its own files.
#include <string>

namespace tvl::platform {

// The machine's host name; empty when it cannot be read.
std::string HostName();

// The file name, without folder and last extension, of the program or
// shared library whose image holds the given address.
std::string BinaryNameOf(const void* address);

}  // namespace tvl::platform
