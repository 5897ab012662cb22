#pragma once
// For the model test of the bills and its session runner: the file calls of
// one thread, the one that puts the faults in force, counted through the
// fault seam; at the chosen call either a write fails with the chosen error
// (once, or from then on, as a disk that stays full does) or the process
// ends at once with exit code 9, nothing flushed or closed, as if it were
// killed there. Calls of other threads (the account file's writer) are
// neither counted nor failed, so that a story run again meets the same call
// again.

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/sys_calls.h"

namespace zel_test {

class FileCallFaults {
 public:
  // The `at`th write call of this thread from now on (an open for writing,
  // write, pwrite, sync, cut, allocation, writable shared mapping, msync,
  // rename, unlink or temporary file) fails with `error`, and with
  // `stays_failing` every later write call too; the others are made. 0: none
  // fails, the calls are only counted.
  static void FailWrite(int64_t at, int error, bool stays_failing = false) {
    Install(Mode::kFailWrite, at, error, "");
    State().stays_failing = stays_failing;
  }
  // The process ends at this thread's `at`th file call of any kind from now
  // on; with `file_part`, at its `at`th write, pwrite, sync or cut of a file
  // whose path holds `file_part` (kept by the caller). 0: never, the calls
  // are only counted.
  static void DieAt(int64_t at, const char* file_part = "") { Install(Mode::kDie, at, 0, file_part); }
  // The real calls again.
  static void Remove() { platform::SetSysCalls(nullptr); }
  // The calls counted since the faults were put in force.
  static int64_t Calls() { return State().calls; }
  // Whether the chosen write call has failed.
  static bool Fired() { return State().fired; }

 private:
  enum class Mode { kFailWrite, kDie };
  struct Counters {
    Mode mode = Mode::kFailWrite;
    pthread_t thread{};
    std::atomic<int64_t> calls{0};
    int64_t at = 0;
    int error = EIO;
    bool stays_failing = false;
    const char* file_part = "";
    std::atomic<bool> fired{false};
    std::array<bool, 4096> chosen_fds{};  // descriptors of files whose path holds file_part
  };
  static Counters& State() {
    static Counters state;
    return state;
  }
  static void Install(Mode mode, int64_t at, int error, const char* file_part) {
    Counters& state = State();
    state.mode = mode;
    state.thread = pthread_self();
    state.calls = 0;
    state.at = at;
    state.error = error;
    state.stays_failing = false;
    state.file_part = file_part;
    state.fired = false;
    state.chosen_fds.fill(false);
    platform::SetSysCalls(&Table());
  }
  static const platform::SysCalls& Real() { return platform::RealSysCalls(); }

  static bool Ours() { return pthread_equal(pthread_self(), State().thread) != 0; }
  static bool Chosen(int fd) {
    return *State().file_part == '\0' ||
           (fd >= 0 && static_cast<size_t>(fd) < State().chosen_fds.size() && State().chosen_fds[fd]);
  }
  static int Track(const char* path, int fd) {
    Counters& state = State();
    if (fd >= 0 && static_cast<size_t>(fd) < state.chosen_fds.size()) {
      state.chosen_fds[fd] = *state.file_part != '\0' && std::strstr(path, state.file_part) != nullptr;
    }
    return fd;
  }
  // Counts a call that writes (`writes`) or not, on descriptor `fd` (-1:
  // none); true when it is to fail (errno set).
  static bool Fails(bool writes, int fd = -1) {
    Counters& state = State();
    if (!Ours()) return false;
    if (state.mode == Mode::kDie) {
      const bool counted = *state.file_part == '\0' || (writes && fd >= 0 && Chosen(fd));
      if (counted && ++state.calls == state.at) _exit(9);
      return false;
    }
    if (!writes) return false;
    const int64_t number = ++state.calls;
    if (number != state.at && !(state.fired && state.stays_failing)) return false;
    state.fired = true;
    errno = state.error;
    return true;
  }
  static bool OpensToWrite(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

  static const platform::SysCalls& Table() {
    static const platform::SysCalls table = [] {
      platform::SysCalls t = Real();
      t.open = [](const char* path, int flags, mode_t mode) {
        return Fails(OpensToWrite(flags)) ? -1 : Track(path, Real().open(path, flags, mode));
      };
      t.close = [](int fd) {
        if (Ours() && fd >= 0 && static_cast<size_t>(fd) < State().chosen_fds.size()) State().chosen_fds[fd] = false;
        return Fails(false) ? (Real().close(fd), -1) : Real().close(fd);
      };
      t.read = [](int fd, void* buffer, size_t count) {
        return Fails(false) ? ssize_t{-1} : Real().read(fd, buffer, count);
      };
      t.pread = [](int fd, void* buffer, size_t count, off_t offset) {
        return Fails(false) ? ssize_t{-1} : Real().pread(fd, buffer, count, offset);
      };
      t.write = [](int fd, const void* bytes, size_t count) {
        return Fails(true, fd) ? ssize_t{-1} : Real().write(fd, bytes, count);
      };
      t.pwrite = [](int fd, const void* bytes, size_t count, off_t offset) {
        return Fails(true, fd) ? ssize_t{-1} : Real().pwrite(fd, bytes, count, offset);
      };
      t.lseek = [](int fd, off_t offset, int whence) {
        return Fails(false) ? off_t{-1} : Real().lseek(fd, offset, whence);
      };
      t.fsync = [](int fd) { return Fails(true, fd) ? -1 : Real().fsync(fd); };
      t.fstat = [](int fd, struct stat* out) { return Fails(false) ? -1 : Real().fstat(fd, out); };
      t.stat_path = [](const char* path, struct stat* out) { return Fails(false) ? -1 : Real().stat_path(path, out); };
      t.fchmod = [](int fd, mode_t mode) { return Fails(true) ? -1 : Real().fchmod(fd, mode); };
      t.rename = [](const char* from, const char* to) { return Fails(true) ? -1 : Real().rename(from, to); };
      t.rename_new = [](const char* from, const char* to) { return Fails(true) ? -1 : Real().rename_new(from, to); };
      t.unlink = [](const char* path) { return Fails(true) ? -1 : Real().unlink(path); };
      t.mkostemp = [](char* name_template, int flags) {
        return Fails(true) ? -1 : Track(name_template, Real().mkostemp(name_template, flags));
      };
      t.ftruncate = [](int fd, off_t size) { return Fails(true, fd) ? -1 : Real().ftruncate(fd, size); };
      t.fallocate = [](int fd, off_t offset, off_t length) {
        return Fails(true) ? State().error : Real().fallocate(fd, offset, length);
      };
      t.mmap = [](void* address, size_t length, int protection, int flags, int fd, off_t offset) {
        const bool writes = (protection & PROT_WRITE) != 0 && (flags & MAP_SHARED) != 0;
        return Fails(writes) ? MAP_FAILED : Real().mmap(address, length, protection, flags, fd, offset);
      };
      t.msync = [](void* address, size_t length, int flags) {
        return Fails(true) ? -1 : Real().msync(address, length, flags);
      };
      t.flock = [](int fd, int operation) { return Fails(false) ? -1 : Real().flock(fd, operation); };
      return t;
    }();
    return table;
  }
};

}  // namespace zel_test
