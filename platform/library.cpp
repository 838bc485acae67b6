#include "platform/library.h"

#include <dlfcn.h>

namespace tvl::platform {

LibraryHandle LoadLibrary(const std::string& fileName, std::string* error) {
  void* handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle && error) {
    const char* text = ::dlerror();
    *error = text ? text : "unknown loader error";
  }
  return handle;
}

void* GetProcAddress(LibraryHandle library, const char* name) {
  return library ? ::dlsym(library, name) : nullptr;
}

void FreeLibrary(LibraryHandle library) {
  if (library) ::dlclose(library);
}

}  // namespace tvl::platform
