#pragma once
// Descriptors 0, 1 and 2 as a program was started with them. One started
// closed must stay taken: else the next file opened gets its number, and
// /dev/stdout or a message to standard error lands in that file.
#include <string>

namespace tvl::platform {

// Holds each standard descriptor that is closed on a placeholder that can
// be neither read nor written (writes fail as they would on the closed
// descriptor). Call it before anything opens a file.
void HoldClosedStandardDescriptors();

// True when path leads, through /dev/stdout, /dev/fd/N or /proc/self/fd/N,
// to a descriptor of this process that is closed or only held.
bool NamesClosedDescriptor(const std::string& path);

}  // namespace tvl::platform
