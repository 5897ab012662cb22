#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

std::string LockFileName(const std::string& name) {
  std::string file = name;
  for (char& c : file) {
    if (c == '/') c = '_';
  }
  return file;
}

std::string InstanceLockPath(const std::string& name) {
  const std::string file = LockFileName(name);
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/" + file + ".lock";
  const char* temp = getenv("TMPDIR");
  std::string folder = temp != nullptr && temp[0] == '/' ? temp : "/tmp";
  return folder + "/zel-" + std::to_string(getuid()) + "-" + file + ".lock";
}

std::string MachineLockPath(const std::string& name) {
  const char* chosen = getenv("ZEL_INSTANCE_LOCK_DIR");
  // Not $TMPDIR: every user's process must reach the same file.
  const std::string folder =
      chosen != nullptr && chosen[0] == '/' ? std::string(chosen) : SharedLockFolder({"/run/lock", "/tmp"});
  return folder + "/zel-" + LockFileName(name) + ".lock";
}

// Locks the open file `fd`, closing it unless the lock was won.
bool LockOrClose(int fd) {
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  close(fd);
  return false;
}

// Opens the machine-wide lock file, making it when it is missing. In a
// shared sticky folder another user's file may not be opened with O_CREAT
// (protected_regular), so an existing file is opened without it. Read-only:
// flock needs no more, and other users may read it only.
int OpenMachineLockFile(const std::string& path) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // O_NONBLOCK: a FIFO put in the file's place must not hang the start.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0 || errno != ENOENT) return fd;
    const int made = open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (made >= 0) {
      fchmod(made, 0644);  // whatever the maker's umask, every user opens it
      return made;
    }
    if (errno != EEXIST) return -1;  // else another process made it just now
  }
  return -1;
}

}  // namespace

std::string SharedLockFolder(const std::vector<std::string>& candidates) {
  for (const std::string& folder : candidates) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    // Writable by every user, judged by the mode alone, which every user
    // reads alike; access() then catches a folder on a read-only mount.
    const bool for_everyone = (info.st_mode & (S_IWOTH | S_IXOTH)) == (S_IWOTH | S_IXOTH);
    if (for_everyone && access(folder.c_str(), W_OK | X_OK) == 0) return folder;
  }
  return candidates.empty() ? std::string() : candidates.back();
}

bool TakeInstanceLock(const std::string& name) {
  const int fd = open(InstanceLockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  struct stat info;
  if (fstat(fd, &info) != 0 || info.st_uid != getuid()) {
    close(fd);
    return false;
  }
  return LockOrClose(fd);  // the descriptor stays open: the lock lives as long as the process
}

bool TakeMachineLock(const std::string& name) {
  const int fd = OpenMachineLockFile(MachineLockPath(name));
  return fd >= 0 && LockOrClose(fd);  // held, like the per-user lock, until the process ends
}

}  // namespace platform
