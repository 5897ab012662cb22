/*
 * Keeps a record of the registered service locks, reports their owners and can watch them for
 * deadlock. Both enable methods fill the watched list and start one checker thread, which every
 * six seconds copies that list and tries each lock until it moves or its timeout passes. A lock
 * that stays stuck leads to a report file, the callback and the end of the process. The factory's
 * own lock guards registry and lists, while the checker polls mode_ to learn that it should stop.
 */
#include "host/lock_factory_impl.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/date_time_text.h"
#include "host/api/halcor_root.h"
#include "host/thread_exit_guard.h"
#include "platform/shell_open.h"
#include "platform/thread_id.h"
#include "platform/ticks.h"

namespace {

// Keeps at most 31 characters; the zero fill supplies the terminator and makes a null name an
// empty one.
void CopyName(char (&out)[32], const char* name) {
  std::memset(out, 0, sizeof(out));
  if (name != nullptr) std::strncpy(out, name, sizeof(out) - 1);
}

std::string CurrentFolder() {
  char buf[256] = {0};
  if (getcwd(buf, sizeof(buf)) == nullptr) return std::string();
  return buf;
}

}  // namespace

// The factory's own lock is given no factory, so it does not try to register with the object still
// being built.
CLockFactoryImpl::CLockFactoryImpl(CHalcorRoot* root) : lock_(nullptr, "CLockFactory", 5), root_(root) {}

CLockFactoryImpl::~CLockFactoryImpl() {
  CThreadObject* checker = nullptr;
  {
    CLockGuard hold(lock_);
    mode_ = kCheckOff;
    checker = checker_;
  }
  // Joined without the lock, because the checker takes it to copy the watched list and could
  // otherwise never finish.
  if (checker != nullptr) checker->Join();
}

bool CLockFactoryImpl::RegisterLock(CServiceLock* lock, const char* name, int time_out_seconds) {
  LockInfo info{};
  info.lock = lock;
  CopyName(info.name, name);
  // Seconds become the milliseconds that WatchOneLock compares: 5 is stored as 5000.
  info.time_out = static_cast<uint32_t>(time_out_seconds) * 1000u;
  CLockGuard hold(lock_);
  // emplace leaves an existing record alone, so registering the same lock twice answers false and
  // keeps the first name and timeout.
  bool inserted = registry_.emplace(lock, info).second;
  if (mode_ == kCheckAll) watched_.push_back(info);
  return inserted;
}

bool CLockFactoryImpl::UnregisterLock(CServiceLock* lock) {
  CLockGuard hold(lock_);
  bool found = registry_.erase(lock) > 0;
  // The watched list holds copies of the records, so erasing the registry entry alone would leave
  // the lock being watched.
  for (auto it = watched_.begin(); it != watched_.end(); ++it) {
    if (it->lock == lock) {
      watched_.erase(it);
      break;
    }
  }
  return found;
}

// The copy comes from malloc and belongs to the caller, who returns it through FreeBuffer. An
// empty list and a failed allocation both give null with a count of 0.
LockInfo* CLockFactoryImpl::CopyOut(const std::vector<LockInfo>& infos, int* count) {
  if (count != nullptr) *count = static_cast<int>(infos.size());
  if (infos.empty()) return nullptr;
  LockInfo* out = static_cast<LockInfo*>(std::malloc(infos.size() * sizeof(LockInfo)));
  if (out == nullptr) {
    if (count != nullptr) *count = 0;
    return nullptr;
  }
  std::memcpy(out, infos.data(), infos.size() * sizeof(LockInfo));
  return out;
}

LockInfo* CLockFactoryImpl::GetLocks(int* count) {
  CLockGuard hold(lock_);
  std::vector<LockInfo> infos;
  infos.reserve(registry_.size());
  for (const auto& entry : registry_) infos.push_back(entry.second);
  return CopyOut(infos, count);
}

LockInfo* CLockFactoryImpl::GetWatchedLocks(int* count) {
  CLockGuard hold(lock_);
  return CopyOut(watched_, count);
}

void CLockFactoryImpl::FreeBuffer(void* block) { std::free(block); }

void CLockFactoryImpl::ThreadNameOf(int32_t thread_id, char out[64]) {
  out[0] = '\0';
  CThreadFactory* threads = root_ != nullptr ? root_->GetThreadFactory() : nullptr;
  if (threads != nullptr) threads->GetThreadName(static_cast<uint32_t>(thread_id), out);
}

bool CLockFactoryImpl::ShowReport(const char* file, uint8_t open) {
  FILE* out = std::fopen(file, "wb");
  if (out == nullptr) return false;
  {
    CLockGuard hold(lock_);
    std::fprintf(out, "total: %d\r\n\r\n", static_cast<int>(registry_.size()));
    for (const auto& entry : registry_) {
      const LockInfo& info = entry.second;
      CServiceLock* lock = info.lock;
      // Trying instead of entering keeps the report from blocking on a held lock. The owner is
      // read afterwards and may have changed by then.
      if (!lock->TryEnter()) {
        char owner_name[64];
        int32_t owner = lock->GetOwnerThread();
        ThreadNameOf(owner, owner_name);
        std::fprintf(out, "lock: %-32s owner_thread: %-10d%-32s. thread change: %10u,    total entry: %10u\r\n",
                     info.name, owner, owner_name, lock->GetThreadChange(), lock->GetTotalEntry());
      } else {
        lock->Leave();
        std::fprintf(out, "lock: %-32s free.\tthread change: %10u,    total entry: %10u\r\n", info.name,
                     lock->GetThreadChange(), lock->GetTotalEntry());
      }
    }
  }
  std::fclose(out);
  if (open == 1) platform::ShellOpen(file, CurrentFolder().c_str());
  return true;
}

bool CLockFactoryImpl::StartChecker(DeadLockCallback callback, int32_t mode) {
  CThreadFactory* threads = root_ != nullptr ? root_->GetThreadFactory() : nullptr;
  if (threads == nullptr) return false;
  callback_ = callback;
  // Set before the thread exists, since RunChecker ends at once when it finds the mode off. Both
  // callers hold lock_.
  mode_ = mode;
  checker_ = threads->CreateThread("CLockFactory::__Thread_DLChecker", &CLockFactoryImpl::__Thread_DLChecker,
                                   reinterpret_cast<intptr_t>(this));
  if (checker_ == nullptr) {
    mode_ = kCheckOff;
    callback_ = nullptr;
    return false;
  }
  return true;
}

bool CLockFactoryImpl::EnableDeadLockCheckAll(DeadLockCallback callback) {
  CLockGuard hold(lock_);
  if (checker_ != nullptr || registry_.empty()) return false;
  watched_.clear();
  for (const auto& entry : registry_) watched_.push_back(entry.second);
  if (!StartChecker(callback, kCheckAll)) {
    watched_.clear();
    return false;
  }
  return true;
}

bool CLockFactoryImpl::EnableDeadLockCheck(const LockWatch* list, int count, DeadLockCallback callback) {
  CLockGuard hold(lock_);
  if (checker_ != nullptr) return false;
  for (int i = 0; i < count; ++i) {
    const LockWatch& want = list[i];
    const LockInfo* found = nullptr;
    for (const auto& entry : registry_) {
      // A name picks the first registry entry that carries it; without the name bit the pointer
      // decides.
      bool match =
          (want.mask & LOCK_WATCH_BY_NAME) ? std::strcmp(entry.second.name, want.name) == 0 : entry.first == want.lock;
      if (match) {
        found = &entry.second;
        break;
      }
    }
    if (found == nullptr) {
      std::printf("can't find lock when enable dead lock, lock data: ptr = %016llX, name = %s, mask = %X\n",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(want.lock)), want.name, want.mask);
      // An unknown lock is reported and skipped; the call fails only if no entry of the list was
      // found.
      continue;
    }
    LockInfo info = *found;
    // Taken over without conversion, so a watch gives its timeout in milliseconds, unlike
    // RegisterLock.
    if (want.mask & LOCK_WATCH_OWN_TIMEOUT) info.time_out = want.time_out;
    watched_.push_back(info);
  }
  std::fflush(stdout);
  if (watched_.empty()) return false;
  if (!StartChecker(callback, kCheckList)) {
    watched_.clear();
    return false;
  }
  return true;
}

bool CLockFactoryImpl::DisableDeadLockCheck() {
  CThreadObject* checker = nullptr;
  {
    CLockGuard hold(lock_);
    if (checker_ == nullptr) return false;
    callback_ = nullptr;
    mode_ = kCheckOff;
    checker = checker_;
  }
  checker->Join();  // outside the lock: the checker may need it to finish
  CLockGuard hold(lock_);
  // Cleared only after the join, so that no enable call can start a second checker while the first
  // is still ending.
  checker_ = nullptr;
  watched_.clear();
  return true;
}

uint32_t CLockFactoryImpl::__Thread_DLChecker(intptr_t factory) {
  CLockFactoryImpl* self = reinterpret_cast<CLockFactoryImpl*>(factory);
  RunAsReportedThread(self->root_, [self] { self->RunChecker(); });
  return 0;
}

void CLockFactoryImpl::RunChecker() {
  int seconds = 0;
  while (mode_ != kCheckOff) {
    platform::SleepMs(1000);
    // Sleeping in one-second steps lets the thread notice a stop in about a second, although the
    // locks are checked only every sixth.
    if (++seconds % 6 == 0 && mode_ != kCheckOff) CheckWatchedLocks();
  }
}

void CLockFactoryImpl::CheckWatchedLocks() {
  int count = 0;
  // Works on a copy because watching a single lock can last its whole timeout, and lock_ must stay
  // free for registrations meanwhile.
  LockInfo* copy = GetWatchedLocks(&count);
  for (int i = 0; i < count && mode_ != kCheckOff; ++i) {
    if (!WatchOneLock(copy[i])) OnDeadLock(copy[i]);
  }
  FreeBuffer(copy);
}

bool CLockFactoryImpl::WatchOneLock(const LockInfo& info) {
  CServiceLock* lock = info.lock;
  uint64_t start = platform::TickCountMs();
  uint32_t changes = lock->GetThreadChange();
  uint32_t failed_tries = 0;
  while (mode_ != kCheckOff) {
    if (lock->TryEnter()) {
      lock->Leave();
      return true;
    }
    // The lock has passed to another thread since the watch began, so it is busy but not stuck.
    if (lock->GetThreadChange() != changes) return true;
    // The clock is read only on every hundredth failed try. With a timeout of 5000, the watch
    // fails at the first such reading above 5000 ms.
    if (++failed_tries % 100 == 0 && platform::TickCountMs() - start > info.time_out) return false;
    platform::YieldThread();
  }
  // Switched off during the watch: answering true keeps an undecided lock from being reported as a
  // deadlock.
  return true;
}

void CLockFactoryImpl::OnDeadLock(const LockInfo& info) {
  WriteDeadLockReport(info);
  // Read once into a local, because DisableDeadLockCheck may set the member to null between the
  // test and the call.
  DeadLockCallback callback = callback_;
  if (callback != nullptr) callback();
  // No clean-up of any kind: the process is stuck.
  _exit(255);
}

void CLockFactoryImpl::WriteDeadLockReport(const LockInfo& info) {
  CLockGuard hold(lock_);
  time_t now = std::time(nullptr);
  struct tm t {};
  gmtime_r(&now, &t);
  // The result is not looked at, since the folder may exist already. If it cannot be made, fopen
  // fails and the process still ends, without a report.
  mkdir("./deadlock", 0777);
  // Stack buffers only: the process is stuck and about to end.
  const base::DateTimeFields fields = base::FieldsOfTm(t);
  char stamp[base::kDateTimeTextRoom];
  base::FormatDateTimeText(base::DateTimeForm::kDateTimeDashes, fields, stamp, sizeof(stamp));
  // Both sizes include a terminator, so prefix, stamp and extension always fit.
  char path[sizeof("./deadlock/.txt") + sizeof(stamp)];
  std::snprintf(path, sizeof(path), "./deadlock/%s.txt", stamp);
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return;
  char owner_name[64];
  int32_t owner = info.lock->GetOwnerThread();
  ThreadNameOf(owner, owner_name);
  base::FormatDateTimeText(base::DateTimeForm::kDateTime, fields, stamp, sizeof(stamp));
  std::fprintf(out, "time:\t\t\t%s\r\n", stamp);
  std::fprintf(out, "deadlock cs:\t%-32s owner_thread: %-10d %s\r\n", info.name, owner, owner_name);
  std::fprintf(out, "\r\n\r\nall lock with thread\r\n");
  for (const auto& entry : registry_) {
    CServiceLock* lock = entry.first;
    // A blocking enter could hang on the very lock being reported, so held locks are only tried
    // and named with their owner.
    if (!lock->TryEnter()) {
      int32_t holder = lock->GetOwnerThread();
      ThreadNameOf(holder, owner_name);
      std::fprintf(out, "lock: %-32s owner_thread: %-10d%s\r\n", entry.second.name, holder, owner_name);
    } else {
      lock->Leave();
      std::fprintf(out, "lock: %-32s free\r\n", entry.second.name);
    }
  }
  std::fclose(out);
}
