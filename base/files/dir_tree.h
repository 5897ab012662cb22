#pragma once
// Deleting a folder with everything in it.

#include <cstdint>

namespace base {

// Deletes every file and subfolder of `folder` ('\' taken as '/'), printing
// "delete file: %s\n" per file and "remove dir: %s\n" per folder emptied;
// removes `folder` itself too when `remove_self` is 1. Symbolic links are
// deleted, never followed. False when a subfolder or, with `remove_self`,
// the folder itself cannot be removed; a file that cannot be deleted is
// reported and passed over.
bool DeleteDirTree(const char* folder, uint8_t remove_self);

}  // namespace base
