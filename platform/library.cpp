/*
 * Wraps dlopen, dlsym and dlclose, and picks a library path beside the running executable before
 * the loader's own search.
 */
#include "platform/library.h"

#include <dlfcn.h>

#include "platform/folders.h"
#include "platform/temp_file.h"

namespace tvl::platform {

LibraryHandle OpenLibrary(const std::string& path, std::string* error) {
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle && error) {
    // dlerror gives the text of the last loader failure and may be null, hence the fallback text.
    const char* text = ::dlerror();
    *error = text ? text : "unknown loader error";
  }
  return handle;
}

void* FindSymbol(LibraryHandle library, const char* name) {
  return library ? ::dlsym(library, name) : nullptr;
}

void CloseLibrary(LibraryHandle library) {
  if (library) ::dlclose(library);
}

std::string ResolveLibraryPath(const std::string& fileName) {
  const std::string program = GetExecutablePath();
  if (!program.empty()) {
    const std::string beside = FolderOfPath(program) + "/" + fileName;
    // Only existence is checked here, not whether the file there can be loaded.
    if (PathExists(beside)) return beside;
  }
  return fileName;
}

}  // namespace tvl::platform
