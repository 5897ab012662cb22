#pragma once
// Making a change of a folder's entries last.

#include <string>

namespace base {

// Syncs the folder at `path` (through the platform's system calls, so the
// fault seam reaches it), so that a file made, renamed or removed in it
// stays after a crash: true when the folder was opened, synced and closed.
bool SyncFolder(const std::string& path);

}  // namespace base
