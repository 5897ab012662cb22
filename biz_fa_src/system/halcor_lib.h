#pragma once
// The client's binding to the module host "halcor 0.00.dll": the library
// and its two exports, loaded once per process (by the start-up code, or
// by whatever first needs the root) and released when the process ends.

#include <string>

#include "host/api/halcor_exports.h"

// The library file of the module host, beside the program.
extern const char kHalcorLibraryFile[];

struct CHalcorLib {
  void* module = nullptr;
  HalcorVersionFn version = nullptr;
  HalcorCreateFn create = nullptr;
  char path[256] = {};
  // The text the last failed Load showed; empty after one that worked.
  std::string failure;

  // Clears the record, keeps at most 255 characters of `library_path`,
  // loads the library and binds "__halcor_version" and "__halcor_create"
  // (each may stay null). On failure shows "faile to load '%s', error code
  // = %d" and answers false.
  bool Load(const char* library_path);
  // Forgets the exports and releases the library.
  void Unload();
  bool IsLoaded() const { return module != nullptr; }
};

// The process's module-host root: the library is bound on the first call
// and the root made through its create function; null when either fails.
CHalcorRoot* ProcessHalcorRoot();
// The text ProcessHalcorRoot showed when the library did not load; empty
// when it loaded or was not tried.
std::string ProcessHalcorFailure();
