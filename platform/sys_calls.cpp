#include "platform/sys_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/disk_path.h"

namespace platform {
namespace {

// Closes `fd` for a call that fails with `error`; answers -1.
int Refuse(int fd, int error) {
  ::close(fd);
  errno = error;
  return -1;
}

// Every path crosses into the system in its disk form (disk_path.h). What
// is not asked for as a folder must be a regular file, and is opened
// without waiting for the other end of a FIFO.
int RealOpen(const char* path, int flags, mode_t mode) {
  const std::string disk = ToDiskPath(path);
  if ((flags & O_DIRECTORY) != 0) return ::open(disk.c_str(), flags, mode);
  const int fd = ::open(disk.c_str(), flags | O_NONBLOCK | O_NOCTTY, mode);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0) return Refuse(fd, errno);
  if (!S_ISREG(info.st_mode)) return Refuse(fd, S_ISDIR(info.st_mode) ? EISDIR : ENXIO);
  if ((flags & O_NONBLOCK) == 0) {
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return Refuse(fd, errno);
  }
  return fd;
}

int RealStat(const char* path, struct stat* out) { return ::stat(ToDiskPath(path).c_str(), out); }
int RealRename(const char* from, const char* to) { return ::rename(ToDiskPath(from).c_str(), ToDiskPath(to).c_str()); }
int RealUnlink(const char* path) { return ::unlink(ToDiskPath(path).c_str()); }

// Undoes the step that made `made` for a rename that failed with `error`.
int UndoFor(int error, int (*undo)(const char*), const std::string& made) {
  undo(made.c_str());
  errno = error;
  return -1;
}

int RealRenameNew(const char* from, const char* to) {
  const std::string source = ToDiskPath(from);
  const std::string target = ToDiskPath(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system that cannot rename without replacing: what makes the
  // new name fails with EEXIST when it is taken.
  struct stat info {};
  if (::lstat(source.c_str(), &info) != 0) return -1;
  if (S_ISDIR(info.st_mode)) {
    if (::mkdir(target.c_str(), 0700) != 0) return -1;
    // Over an empty folder only: one filled meanwhile is refused.
    return ::rename(source.c_str(), target.c_str()) == 0 ? 0 : UndoFor(errno, ::rmdir, target);
  }
  if (::link(source.c_str(), target.c_str()) != 0) return -1;
  return ::unlink(source.c_str()) == 0 ? 0 : UndoFor(errno, ::unlink, target);
}

// The system fills in the template's last six characters, which are ASCII in
// both forms; they are copied back into the caller's template.
int RealMkostemp(char* name_template, int flags) {
  std::string disk = ToDiskPath(name_template);
  const size_t length = std::strlen(name_template);
  if (length < 6 || disk.size() < 6) return ::mkostemp(name_template, flags);
  const int fd = ::mkostemp(disk.data(), flags);
  if (fd >= 0) std::memcpy(name_template + length - 6, disk.data() + disk.size() - 6, 6);
  return fd;
}

// clang-format off
const SysCalls kReal = {
    .open = RealOpen,           .close = ::close,          .read = ::read,
    .pread = ::pread,           .write = ::write,          .pwrite = ::pwrite,
    .lseek = ::lseek,           .fsync = ::fsync,          .fstat = ::fstat,
    .stat_path = RealStat,      .fchmod = ::fchmod,        .rename = RealRename,
    .rename_new = RealRenameNew,
    .unlink = RealUnlink,       .mkostemp = RealMkostemp,  .ftruncate = ::ftruncate,
    .fallocate = ::posix_fallocate, .mmap = ::mmap,        .munmap = ::munmap,
    .msync = ::msync,           .flock = ::flock,
};
// clang-format on

std::atomic<const SysCalls*> in_force{&kReal};

}  // namespace

const SysCalls& Sys() { return *in_force.load(std::memory_order_acquire); }

const SysCalls& RealSysCalls() { return kReal; }

void SetSysCalls(const SysCalls* table) {
  in_force.store(table != nullptr ? table : &kReal, std::memory_order_release);
}

}  // namespace platform
