#pragma once
// For the user object's tests: a full disk for the files whose path holds
// a given text (their temporary copies included), through the fault seam.
// Such files still open and are created empty, and bytes written over
// bytes they hold land; a write or an allocation that would make one grow
// fails with ENOSPC, as on a disk without a free block.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/sys_calls.h"

namespace zel_test {

class FullDisk {
 public:
  // Fills the disk for paths holding `name_part` (kept by the caller).
  static void Install(const char* name_part) {
    Part() = name_part;
    for (auto& fd : Full()) fd = false;
    platform::SetSysCalls(&Table());
  }
  // Space again: the real calls.
  static void Remove() { platform::SetSysCalls(nullptr); }

 private:
  static const char*& Part() {
    static const char* part = "";
    return part;
  }
  static std::array<std::atomic<bool>, 4096>& Full() {
    static std::array<std::atomic<bool>, 4096> full{};
    return full;
  }
  static const platform::SysCalls& Real() { return platform::RealSysCalls(); }
  static bool IsFull(int fd) { return fd >= 0 && static_cast<size_t>(fd) < Full().size() && Full()[fd]; }
  static int Track(const char* path, int fd) {
    if (fd >= 0 && static_cast<size_t>(fd) < Full().size()) Full()[fd] = std::strstr(path, Part()) != nullptr;
    return fd;
  }
  // Whether writing `count` bytes at `offset` grows the file (errno set).
  static bool Grows(int fd, off_t offset, size_t count) {
    struct stat info {};
    if (Real().fstat(fd, &info) != 0 || offset + static_cast<off_t>(count) <= info.st_size) return false;
    errno = ENOSPC;
    return true;
  }

  static const platform::SysCalls& Table() {
    static platform::SysCalls table = [] {
      platform::SysCalls t = Real();
      t.open = [](const char* path, int flags, mode_t mode) { return Track(path, Real().open(path, flags, mode)); };
      t.mkostemp = [](char* name_template, int flags) {
        return Track(name_template, Real().mkostemp(name_template, flags));
      };
      t.close = [](int fd) {
        if (fd >= 0 && static_cast<size_t>(fd) < Full().size()) Full()[fd] = false;
        return Real().close(fd);
      };
      t.write = [](int fd, const void* bytes, size_t count) {
        return IsFull(fd) && Grows(fd, Real().lseek(fd, 0, SEEK_CUR), count) ? ssize_t{-1}
                                                                             : Real().write(fd, bytes, count);
      };
      t.pwrite = [](int fd, const void* bytes, size_t count, off_t offset) {
        return IsFull(fd) && Grows(fd, offset, count) ? ssize_t{-1} : Real().pwrite(fd, bytes, count, offset);
      };
      t.fallocate = [](int fd, off_t offset, off_t length) {
        return IsFull(fd) && Grows(fd, offset, static_cast<size_t>(length)) ? ENOSPC
                                                                            : Real().fallocate(fd, offset, length);
      };
      return t;
    }();
    return table;
  }
};

}  // namespace zel_test
