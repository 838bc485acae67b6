#pragma once
// Shared libraries opened at run time and their symbols looked up by name.
#include <string>

namespace tvl::platform {

using LibraryHandle = void*;

// Opens the shared library at path, binding every symbol at once and
// keeping its symbols to itself. Null on failure; *error (optional)
// receives the dynamic loader's reason.
LibraryHandle OpenLibrary(const std::string& path, std::string* error = nullptr);
// The address of the library's symbol of that name; null when it has none.
void* FindSymbol(LibraryHandle library, const char* name);
// Closes a library opened by OpenLibrary; null is allowed.
void CloseLibrary(LibraryHandle library);

// Where a library of that file name is opened from: the running program's
// own folder when the file is there, else the bare name, which the dynamic
// loader's standard search resolves.
std::string ResolveLibraryPath(const std::string& fileName);

}  // namespace tvl::platform
