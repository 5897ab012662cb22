#include "platform/sys_calls.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/disk_path.h"

namespace platform {
namespace {

// Every path crosses into the system in its disk form (disk_path.h).
int RealOpen(const char* path, int flags, mode_t mode) { return ::open(ToDiskPath(path).c_str(), flags, mode); }
int RealStat(const char* path, struct stat* out) { return ::stat(ToDiskPath(path).c_str(), out); }
int RealRename(const char* from, const char* to) { return ::rename(ToDiskPath(from).c_str(), ToDiskPath(to).c_str()); }
int RealUnlink(const char* path) { return ::unlink(ToDiskPath(path).c_str()); }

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
