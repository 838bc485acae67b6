#pragma once
// Loading a shared library by file name and binding its exports by name.
#include <string>

namespace tvl::platform {

using LibraryHandle = void*;

// Returns null on failure; *error (optional) receives the loader's text.
LibraryHandle LoadLibrary(const std::string& fileName, std::string* error = nullptr);
void* GetProcAddress(LibraryHandle library, const char* name);
void FreeLibrary(LibraryHandle library);

}  // namespace tvl::platform
