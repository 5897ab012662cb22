/*
 * Opens shared libraries by a path tied to the executable's folder, finds their symbols and closes
 * them, with a null handle accepted throughout.
 */
#include "platform/dynamic_library.h"

#include <dlfcn.h>

#include "platform/disk_path.h"
#include "platform/exe_path.h"
#include "platform/path_normalize.h"

namespace platform {

void* LoadLibraryAbsolute(const std::string& path, std::string* error) {
  std::string resolved = ResolveAgainstExeDir(NormalizePath(path));
  // RTLD_NOW reports unresolved functions here and not at their first call; RTLD_LOCAL keeps the
  // exports out of other libraries' symbol lookup.
  void* handle = dlopen(ToDiskPath(resolved).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr && error != nullptr) {
    const char* text = dlerror();
    *error = text ? text : "unknown error";
  }
  return handle;
}

void* FindLibrarySymbol(void* library, const char* name) {
  if (library == nullptr) return nullptr;
  return dlsym(library, name);
}

void FreeLibraryHandle(void* library) {
  if (library != nullptr) dlclose(library);
}

}  // namespace platform
