/*
 * Wraps path-taking system calls: a GBK path goes through ToDiskPath on its way in, and names or
 * paths the system returns go through FromDiskPath. The converted string is a temporary that lives
 * until the system call has returned, so its c_str() stays valid for the call.
 */
#include "platform/disk_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/disk_path.h"

namespace platform {

int MakeDir(const char* path, mode_t mode) { return ::mkdir(ToDiskPath(path).c_str(), mode); }

int RemoveDir(const char* path) { return ::rmdir(ToDiskPath(path).c_str()); }

int RemovePath(const char* path) { return std::remove(ToDiskPath(path).c_str()); }

int UnlinkPath(const char* path) { return ::unlink(ToDiskPath(path).c_str()); }

int ChmodPath(const char* path, mode_t mode) { return ::chmod(ToDiskPath(path).c_str(), mode); }

int StatPath(const char* path, struct stat* out) { return ::stat(ToDiskPath(path).c_str(), out); }

int LstatPath(const char* path, struct stat* out) { return ::lstat(ToDiskPath(path).c_str(), out); }

int AccessPath(const char* path, int how) { return ::access(ToDiskPath(path).c_str(), how); }

int OpenPath(const char* path, int flags, mode_t mode) { return ::open(ToDiskPath(path).c_str(), flags, mode); }

DIR* OpenDir(const char* path) { return ::opendir(ToDiskPath(path).c_str()); }

std::FILE* OpenStdFile(const char* path, const char* mode) { return std::fopen(ToDiskPath(path).c_str(), mode); }

std::string EntryName(const dirent& entry) { return FromDiskPath(entry.d_name); }

std::string ResolvedPath(const char* path) {
  char resolved[PATH_MAX];
  // realpath follows links on disk, so a path that does not exist gives the empty string.
  if (::realpath(ToDiskPath(path).c_str(), resolved) == nullptr) return std::string();
  return FromDiskPath(resolved);
}

std::string CurrentDir() {
  // Given a null buffer and size 0, glibc allocates as much as the path needs, so the result must
  // be freed after conversion.
  char* cwd = ::getcwd(nullptr, 0);
  if (cwd == nullptr) return std::string();
  std::string text = FromDiskPath(cwd);
  std::free(cwd);
  return text;
}

}  // namespace platform
