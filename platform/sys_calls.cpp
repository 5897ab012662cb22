#include "platform/sys_calls.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>

namespace platform {
namespace {

int RealOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int RealStat(const char* path, struct stat* out) { return ::stat(path, out); }

// clang-format off
const SysCalls kReal = {
    .open = RealOpen,           .close = ::close,          .read = ::read,
    .pread = ::pread,           .write = ::write,          .pwrite = ::pwrite,
    .lseek = ::lseek,           .fsync = ::fsync,          .fstat = ::fstat,
    .stat_path = RealStat,      .chmod = ::chmod,          .rename = ::rename,
    .unlink = ::unlink,         .mkostemp = ::mkostemp,    .ftruncate = ::ftruncate,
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
