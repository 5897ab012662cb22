#pragma once
// For the user object's tests: the file calls of the change journals
// (opening a ".act" file, then every call on the descriptor it gave until
// it is closed) counted through the fault seam, with one of them, or every
// one, failing as a full disk would.

#include <fcntl.h>
#include <sys/mman.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/sys_calls.h"

namespace zel_test {

class JournalFaults {
 public:
  // Puts the faulty calls in force: the journal call numbered `fail_at`
  // (from 1) fails; 0 fails none, kEvery fails them all. Counting restarts.
  static void Install(int64_t fail_at) {
    State().calls = 0;
    State().fail_at = fail_at;
    State().fd = -1;
    platform::SetSysCalls(&Table());
  }
  // The real calls again.
  static void Remove() { platform::SetSysCalls(nullptr); }
  // The journal calls made since Install.
  static int64_t Calls() { return State().calls; }

  static constexpr int64_t kEvery = -1;

 private:
  struct Counters {
    std::atomic<int64_t> calls{0};
    std::atomic<int64_t> fail_at{0};
    std::atomic<int> fd{-1};
  };
  static Counters& State() {
    static Counters state;
    return state;
  }
  static const platform::SysCalls& Real() { return platform::RealSysCalls(); }
  // Counts one journal call; true when it is to fail (errno set).
  static bool Fails() {
    const int64_t number = ++State().calls;
    const int64_t fail_at = State().fail_at;
    if (fail_at != kEvery && fail_at != number) return false;
    errno = ENOSPC;
    return true;
  }
  static bool IsJournal(const char* path) {
    const size_t length = std::strlen(path);
    return length > 4 && std::strcmp(path + length - 4, ".act") == 0;
  }
  static bool Ours(int fd) { return fd >= 0 && fd == State().fd; }

  static const platform::SysCalls& Table() {
    static platform::SysCalls table = [] {
      platform::SysCalls t = Real();
      t.open = [](const char* path, int flags, mode_t mode) {
        if (!IsJournal(path)) return Real().open(path, flags, mode);
        if (Fails()) return -1;
        const int fd = Real().open(path, flags, mode);
        State().fd = fd;
        return fd;
      };
      t.close = [](int fd) {
        if (!Ours(fd)) return Real().close(fd);
        State().fd = -1;  // the number may be reused by another file
        return Fails() ? (Real().close(fd), -1) : Real().close(fd);
      };
      t.flock = [](int fd, int operation) { return Ours(fd) && Fails() ? -1 : Real().flock(fd, operation); };
      t.fstat = [](int fd, struct stat* out) { return Ours(fd) && Fails() ? -1 : Real().fstat(fd, out); };
      t.fallocate = [](int fd, off_t offset, off_t length) {
        return Ours(fd) && Fails() ? ENOSPC : Real().fallocate(fd, offset, length);
      };
      t.ftruncate = [](int fd, off_t size) { return Ours(fd) && Fails() ? -1 : Real().ftruncate(fd, size); };
      t.pwrite = [](int fd, const void* bytes, size_t count, off_t offset) {
        return Ours(fd) && Fails() ? ssize_t{-1} : Real().pwrite(fd, bytes, count, offset);
      };
      t.write = [](int fd, const void* bytes, size_t count) {
        return Ours(fd) && Fails() ? ssize_t{-1} : Real().write(fd, bytes, count);
      };
      t.mmap = [](void* address, size_t length, int protection, int flags, int fd, off_t offset) {
        return Ours(fd) && Fails() ? MAP_FAILED : Real().mmap(address, length, protection, flags, fd, offset);
      };
      return t;
    }();
    return table;
  }
};

}  // namespace zel_test
