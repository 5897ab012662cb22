/*
 * Swaps in a system call table whose entries, munmap aside, ask ShouldFail before forwarding to
 * the real call, so that one numbered call fails. The table's plain function pointers carry no
 * state, so the counter, the chosen number and the error are shared by the whole file, which is
 * why only one injector may live at a time. The constructor sets them and installs the table, the
 * destructor puts the real calls back, and SweepFailures builds a new injector for each run.
 */
#include "platform/testing/fault_injection.h"

#include <sys/mman.h>

#include <atomic>
#include <cerrno>

#include "platform/sys_calls.h"

namespace zel_test {
namespace {

std::atomic<int64_t> calls_made{0};
std::atomic<int64_t> failing_call{0};
std::atomic<bool> failed{false};
// A plain int: only the constructor writes it, before it installs the table.
int failure_errno = EIO;

// True when this call is the one chosen to fail (errno is then set).
bool ShouldFail() {
  // fetch_add answers the old count, so the first call is number 1 and a fail_at of 0 never
  // matches. With fail_at 3, calls 1 and 2 pass, 3 fails and 4 passes again, so the clean-up after
  // a failure meets real calls.
  const int64_t number = calls_made.fetch_add(1) + 1;
  if (number != failing_call.load()) return false;
  failed.store(true);
  errno = failure_errno;
  return true;
}

// Goes straight to the real table; Sys() would lead back into kFaulty and recurse.
const platform::SysCalls& Real() { return platform::RealSysCalls(); }

// clang-format off
const platform::SysCalls kFaulty = {
    .open = [](const char* p, int f, mode_t m) { return ShouldFail() ? -1 : Real().open(p, f, m); },
    .close = [](int fd) {
      if (!ShouldFail()) return Real().close(fd);
      Real().close(fd);  // like an interrupted close on Linux: the descriptor is gone all the same
      return -1;
    },
    .read = [](int fd, void* b, size_t n) { return ShouldFail() ? ssize_t{-1} : Real().read(fd, b, n); },
    .pread = [](int fd, void* b, size_t n, off_t o) { return ShouldFail() ? ssize_t{-1} : Real().pread(fd, b, n, o); },
    .write = [](int fd, const void* b, size_t n) { return ShouldFail() ? ssize_t{-1} : Real().write(fd, b, n); },
    .pwrite = [](int fd, const void* b, size_t n, off_t o) {
      return ShouldFail() ? ssize_t{-1} : Real().pwrite(fd, b, n, o);
    },
    .lseek = [](int fd, off_t o, int w) { return ShouldFail() ? off_t{-1} : Real().lseek(fd, o, w); },
    .fsync = [](int fd) { return ShouldFail() ? -1 : Real().fsync(fd); },
    .fstat = [](int fd, struct stat* s) { return ShouldFail() ? -1 : Real().fstat(fd, s); },
    .stat_path = [](const char* p, struct stat* s) { return ShouldFail() ? -1 : Real().stat_path(p, s); },
    .fchmod = [](int fd, mode_t m) { return ShouldFail() ? -1 : Real().fchmod(fd, m); },
    .rename = [](const char* a, const char* b) { return ShouldFail() ? -1 : Real().rename(a, b); },
    .rename_new = [](const char* a, const char* b) { return ShouldFail() ? -1 : Real().rename_new(a, b); },
    .unlink = [](const char* p) { return ShouldFail() ? -1 : Real().unlink(p); },
    .mkostemp = [](char* t, int f) { return ShouldFail() ? -1 : Real().mkostemp(t, f); },
    .ftruncate = [](int fd, off_t s) { return ShouldFail() ? -1 : Real().ftruncate(fd, s); },
    .fallocate = [](int fd, off_t o, off_t n) { return ShouldFail() ? failure_errno : Real().fallocate(fd, o, n); },
    .mmap = [](void* a, size_t n, int p, int f, int fd, off_t o) {
      return ShouldFail() ? MAP_FAILED : Real().mmap(a, n, p, f, fd, o);
    },
    .munmap = [](void* a, size_t n) { return Real().munmap(a, n); },  // never fails: a leak, not a fault
    .msync = [](void* a, size_t n, int f) { return ShouldFail() ? -1 : Real().msync(a, n, f); },
    .flock = [](int fd, int op) { return ShouldFail() ? -1 : Real().flock(fd, op); },
};
// clang-format on

}  // namespace

FaultInjector::FaultInjector(int64_t fail_at, int error) {
  calls_made.store(0);
  failing_call.store(fail_at);
  failed.store(false);
  failure_errno = error;
  platform::SetSysCalls(&kFaulty);
}

FaultInjector::~FaultInjector() { platform::SetSysCalls(nullptr); }

int64_t FaultInjector::calls() const { return calls_made.load(); }

bool FaultInjector::fired() const { return failed.load(); }

int64_t SweepFailures(int error, const std::function<bool()>& operation,
                      const std::function<void(int64_t failing_call, bool answer)>& check) {
  int64_t covered = 0;
  for (int64_t n = 1;; ++n) {
    bool answer = false;
    bool fired = false;
    {
      // The injector ends with this block, so whatever check reads goes through the real calls,
      // uncounted.
      FaultInjector injector(n, error);
      answer = operation();
      fired = injector.fired();
    }
    // An operation of three calls fires for n = 1, 2 and 3; the run with n = 4 completes unharmed,
    // is not passed to check, and the answer is 3.
    if (!fired) break;
    check(n, answer);
    covered = n;
  }
  return covered;
}

}  // namespace zel_test
