#pragma once
// Locks that let one process of a program run at a time, in place of named
// mutexes: an flock on a lock file of its own (O_CLOEXEC | O_NOFOLLOW),
// held from the moment it is taken until the process ends, when the system
// lets it go whatever way the process ended.

#include <string>
#include <vector>

namespace platform {

// Takes the per-user lock file named `name`: in $XDG_RUNTIME_DIR, else in
// the temporary folder with the user id in the file name. False when
// another holder has it or the file cannot be opened, or is not the user's
// own.
bool TakeInstanceLock(const std::string& name);

// Takes the machine-wide lock file named `name`, the same file for every
// user of the machine: in /run/lock, or in /tmp where /run/lock is missing
// or not writable by every user (SharedLockFolder). $ZEL_INSTANCE_LOCK_DIR
// names another folder: tests give each run one of its own, so that runs
// side by side do not meet. The file is readable by every user, whoever
// made it. False when a process of any user holds it, or it cannot be
// opened or is no plain file.
bool TakeMachineLock(const std::string& name);

// The first of `candidates` that is a folder every user may make files in
// (writable and searchable by all, by its mode) and this process may
// write: the folder of the machine-wide lock file. The last candidate when
// none is (an empty text for none). A folder that only some users may
// write would leave the others without the lock, so it is passed over.
std::string SharedLockFolder(const std::vector<std::string>& candidates);

}  // namespace platform
