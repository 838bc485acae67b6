#pragma once
// Loading a shared library by file name and binding its exports by name.
#include <string>

namespace tvl::platform {

using LibraryHandle = void*;

// Returns null on failure; *error (optional) receives the loader's text.
LibraryHandle LoadLibrary(const std::string& fileName, std::string* error = nullptr);
void* GetProcAddress(LibraryHandle library, const char* name);
void FreeLibrary(LibraryHandle library);

// Where a library of that file name is loaded from: the running program's
// own folder when the file is there, else the bare name, which the loader's
// standard search resolves.
std::string ResolveLibraryPath(const std::string& fileName);

}  // namespace tvl::platform
