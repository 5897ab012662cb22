#pragma once
// Loading of module libraries by absolute path (never through the loader's
// search path) and lookup of their exports.

#include <string>

namespace platform {

// Opens the library at `path`, resolved against the executable's folder when
// relative. Returns null on failure and stores the loader's text in *error.
void* LoadLibraryAbsolute(const std::string& path, std::string* error);

// Address of the exported symbol `name`, or null.
void* FindLibrarySymbol(void* library, const char* name);

// Closes a library opened by LoadLibraryAbsolute.
void FreeLibraryHandle(void* library);

}  // namespace platform
