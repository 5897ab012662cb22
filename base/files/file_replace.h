#pragma once
// Replaces a file's contents so that a crash or a failure at any point
// leaves either the old file whole or the new one, never a mix or nothing.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

namespace base {

// Writes `count` bytes to a fresh temporary file in the folder of `path`,
// syncs it, renames it over `path` and syncs the folder. The new file keeps
// the old one's permission bits; a new one gets `new_mode` (0777 for a
// program) less the umask. False on any failure: the temporary file is
// removed and, when the rename did not happen, the old file is untouched.
// '\' in `path` is taken as '/'.
bool ReplaceFileSafely(const std::string& path, const void* bytes, uint64_t count, mode_t new_mode = 0666);

// As ReplaceFileSafely, but nothing is synced (CReplacementFile::
// CommitUnsynced): after a crash `path` holds the old bytes, the new ones or
// none of the new ones yet. Still never a mix, and never a link followed.
bool ReplaceFileUnsynced(const std::string& path, const void* bytes, uint64_t count);

// Writes `count` bytes to a new file, never replacing one: through a synced
// temporary file (named as CReplacementFile::Create names it for
// name_for(1)) that takes the first name of name_for(1), name_for(2), ...
// name_for(tries) (paths in one folder) that nothing holds, then syncs the
// folder. The path written, or "" when every name was taken or anything
// failed; no temporary file is left then (nor the new file, unless only
// the folder's sync failed).
std::string WriteNewFileUnderFreeName(const std::function<std::string(int number)>& name_for, int tries,
                                      const void* bytes, uint64_t count);

// The mode a new file of these bytes is created with: 0777 for an ELF image
// or a script naming its interpreter ("#!"), which must run once installed;
// 0666 for anything else.
mode_t NewFileModeFor(const void* bytes, uint64_t count);

}  // namespace base
