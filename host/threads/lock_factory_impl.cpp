/*
 * Keeps a registry of locks by address and lets a checker thread look for locks that stay held too
 * long. Enabling a check copies registry entries to watched_, sets mode_ and then starts the
 * thread, which probes a copy of that list at intervals. A lock that neither comes free nor
 * changes hands within its time-out leads to a report file, the callback and the end of the
 * process. lock_ guards the registry, the list and checker_, while mode_ and callback_ are atomics
 * the checker reads without it. The thread factory is requested before lock_ is taken.
 */
#include "host/threads/lock_factory_impl.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/system/alloc_boundary.h"
#include "base/text/fixed_field.h"
#include "base/time/date_time_text.h"
#include "host/api/halcor_root.h"
#include "host/threads/thread_exit_guard.h"
#include "platform/disk_calls.h"
#include "platform/shell_open.h"
#include "platform/thread_id.h"
#include "platform/ticks.h"

namespace {

void CopyName(char (&out)[32], const char* name) { base::CopyToField(out, name); }

std::string CurrentFolder() { return platform::CurrentDir(); }

}  // namespace

// The null factory keeps lock_ from registering itself: registry_ is a later member and is not
// constructed yet at this point.
CLockFactoryImpl::CLockFactoryImpl(CHalcorRoot* root) : lock_(nullptr, "CLockFactory", 5), root_(root) {}

// Switches the mode off first so the checker's loops end, then joins it outside lock_, which the
// checker may need for its copy of the watched list.
CLockFactoryImpl::~CLockFactoryImpl() {
  CThreadObject* checker = nullptr;
  {
    CLockGuard hold(lock_);
    mode_ = kCheckOff;
    checker = checker_;
  }
  if (checker != nullptr) checker->Join();
}

// Answers false for an address already in the registry, whose first entry stays as it was. In
// kCheckAll mode the lock also joins the watched list, so locks made after the check began are
// covered; in kCheckList mode the list stays as the caller chose it.
bool CLockFactoryImpl::RegisterLock(CServiceLock* lock, const char* name, int time_out_seconds) {
  return base::AnswerOnAllocFailure(false, [&] {
    LockInfo info{};
    info.lock = lock;
    CopyName(info.name, name);
    // Seconds become milliseconds, the unit WatchOneLock measures in: 5 is stored as 5000.
    info.time_out = static_cast<uint32_t>(time_out_seconds) * 1000u;
    CLockGuard hold(lock_);
    bool inserted = registry_.emplace(lock, info).second;
    if (mode_ == kCheckAll) watched_.push_back(info);
    return inserted;
  });
}

// The answer depends on the registry alone. In the watched list the first entry with this address
// goes, and the loop must stop there because erasing invalidates the iterator.
bool CLockFactoryImpl::UnregisterLock(CServiceLock* lock) {
  CLockGuard hold(lock_);
  bool found = registry_.erase(lock) > 0;
  for (auto it = watched_.begin(); it != watched_.end(); ++it) {
    if (it->lock == lock) {
      watched_.erase(it);
      break;
    }
  }
  return found;
}

// Hands out a malloc block that the caller returns through FreeBuffer. An empty list and a failed
// allocation both give null with a count of 0. The bytes are copied with memcpy, so LockInfo must
// stay trivially copyable.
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
  return base::AnswerOnAllocFailure<LockInfo*>(nullptr, [&]() -> LockInfo* {
    CLockGuard hold(lock_);
    std::vector<LockInfo> infos;
    infos.reserve(registry_.size());
    // The map is walked in key order, so the copy is sorted by lock address.
    for (const auto& entry : registry_) infos.push_back(entry.second);
    return CopyOut(infos, count);
  });
}

LockInfo* CLockFactoryImpl::GetWatchedLocks(int* count) {
  CLockGuard hold(lock_);
  return CopyOut(watched_, count);
}

void CLockFactoryImpl::FreeBuffer(void* block) { std::free(block); }

CThreadFactory* CLockFactoryImpl::ThreadFactory() const {
  return root_ != nullptr ? root_->GetThreadFactory() : nullptr;
}

// The name is emptied first because GetThreadName leaves the buffer alone for an id it does not
// know; reports then print a blank name instead of stale text.
void CLockFactoryImpl::ThreadNameOf(CThreadFactory* threads, int32_t thread_id, char out[64]) {
  out[0] = '\0';
  if (threads != nullptr) threads->GetThreadName(static_cast<uint32_t>(thread_id), out);
}

bool CLockFactoryImpl::ShowReport(const char* file, uint8_t open) {
  return base::AnswerOnAllocFailure(false, [&] {
    // Asked before the walk: a first request makes the thread factory, whose
    // lock then registers here, and the registry must not change mid-walk.
    CThreadFactory* threads = ThreadFactory();
    FILE* out = platform::OpenStdFile(file, "wb");
    if (out == nullptr) return false;
    {
      CLockGuard hold(lock_);
      std::fprintf(out, "total: %d\r\n\r\n", static_cast<int>(registry_.size()));
      for (const auto& entry : registry_) {
        const LockInfo& info = entry.second;
        CServiceLock* lock = info.lock;
        // Probing with TryEnter tells held from free without waiting, so a stuck lock cannot stall
        // the report.
        if (!lock->TryEnter()) {
          char owner_name[64];
          int32_t owner = lock->GetOwnerThread();
          ThreadNameOf(threads, owner, owner_name);
          std::fprintf(out, "lock: %-32s owner_thread: %-10d%-32s. thread change: %10u,    total entry: %10u\r\n",
                       info.name, owner, owner_name, lock->GetThreadChange(), lock->GetTotalEntry());
        } else {
          // The probe succeeded, so this thread now holds the lock and must give it back at once.
          lock->Leave();
          std::fprintf(out, "lock: %-32s free.\tthread change: %10u,    total entry: %10u\r\n", info.name,
                       lock->GetThreadChange(), lock->GetTotalEntry());
        }
      }
    }
    std::fclose(out);
    // Opened only after fclose, so the viewer finds the complete text.
    if (open == 1) platform::ShellOpen(file, CurrentFolder().c_str());
    return true;
  });
}

// Takes lock_ anew, since the caller released it after setting the mode, and therefore tests the
// state again. Without a factory or a new thread, checker_ stays null and the mode goes back to
// off, so that a later enable can try again. The thread gets `this` as a plain integer; the
// factory has to outlive it, which the join in the destructor ensures.
bool CLockFactoryImpl::StartChecker(CThreadFactory* threads) {
  CLockGuard hold(lock_);
  if (threads != nullptr && checker_ == nullptr && mode_ != kCheckOff)
    checker_ = threads->CreateThread("CLockFactory::__Thread_DLChecker", &CLockFactoryImpl::ThreadDLChecker,
                                     reinterpret_cast<intptr_t>(this));
  if (checker_ == nullptr) {
    mode_ = kCheckOff;
    callback_ = nullptr;
    watched_.clear();
    return false;
  }
  return true;
}

// Refuses an empty registry and any check that is running or just being started: the mode is set
// before checker_ exists, so both are tested. Entries known now are copied here, and RegisterLock
// appends later ones.
bool CLockFactoryImpl::EnableDeadLockCheckAll(DeadLockCallback callback) {
  const bool armed = base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    if (checker_ != nullptr || mode_ != kCheckOff || registry_.empty()) return false;
    watched_.clear();
    for (const auto& entry : registry_) watched_.push_back(entry.second);
    callback_ = callback;
    mode_ = kCheckAll;
    return true;
  });
  // Requested only now, outside the lock and with the mode set, so a thread
  // factory made by this request has its lock watched like every other.
  return armed && StartChecker(ThreadFactory());
}

// Entries without a match are printed and skipped; only a list with no match at all is refused.
// With two entries, one of them unknown, the check starts and watches one lock.
bool CLockFactoryImpl::EnableDeadLockCheck(const LockWatch* list, int count, DeadLockCallback callback) {
  // Requested before the look-ups, outside the lock, so that a list may name
  // the thread factory's lock even when this request makes the factory.
  CThreadFactory* threads = ThreadFactory();
  const bool armed = base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    if (checker_ != nullptr || mode_ != kCheckOff) return false;
    watched_.clear();  // unused while the check is off; a failed earlier attempt may have left entries
    for (int i = 0; i < count; ++i) WatchListed(list[i]);
    std::fflush(stdout);
    if (watched_.empty()) return false;
    callback_ = callback;
    mode_ = kCheckList;
    return true;
  });
  return armed && StartChecker(threads);
}

// Looks up by name or by address, as the mask says. Several locks may share a name; the one with
// the lowest address is taken, as the walk stops at its first match.
void CLockFactoryImpl::WatchListed(const LockWatch& want) {
  const LockInfo* found = nullptr;
  for (const auto& entry : registry_) {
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
    return;
  }
  // A copy, so a time-out of the caller's own changes the watched entry and not the registered
  // one. It is stored as given, in milliseconds, unlike the seconds RegisterLock takes.
  LockInfo info = *found;
  if (want.mask & LOCK_WATCH_OWN_TIMEOUT) info.time_out = want.time_out;
  watched_.push_back(info);
}

// checker_ is kept until the join is over, so an enable arriving in between is still refused and
// cannot start a second checker. The join may have to wait out the checker's one-second sleep.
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
  checker_ = nullptr;
  watched_.clear();
  return true;
}

uint32_t CLockFactoryImpl::ThreadDLChecker(intptr_t factory) {
  CLockFactoryImpl* self = reinterpret_cast<CLockFactoryImpl*>(factory);
  RunAsReportedThread(self->root_, [self] { self->RunChecker(); });
  return 0;
}

// Sleeps in steps of one second so that a switched-off mode is noticed soon, and checks on each
// sixth step: after 6 sleeps, then 12, and so on.
void CLockFactoryImpl::RunChecker() {
  int seconds = 0;
  while (mode_ != kCheckOff) {
    platform::SleepMs(1000);
    if (++seconds % 6 == 0 && mode_ != kCheckOff) CheckWatchedLocks();
  }
}

// Works on a copy, so lock_ is free during waits that can last as long as a lock's time-out. With
// nothing to watch the copy is null and the count 0, which the loop and FreeBuffer both accept.
void CLockFactoryImpl::CheckWatchedLocks() {
  int count = 0;
  LockInfo* copy = GetWatchedLocks(&count);
  for (int i = 0; i < count && mode_ != kCheckOff; ++i) {
    if (!WatchOneLock(copy[i])) OnDeadLock(copy[i]);
  }
  FreeBuffer(copy);
}

// Any sign of progress answers true: one successful try, a moved thread-change counter, or the
// check being switched off. False needs an unbroken hold for longer than the time-out. The clock
// is read on every 100th failed try only; with a time-out of 5000, such a try at 5000 ms goes on
// and one at 5001 ms gives up.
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
    if (lock->GetThreadChange() != changes) return true;
    if (++failed_tries % 100 == 0 && platform::TickCountMs() - start > info.time_out) return false;
    platform::YieldThread();
  }
  return true;
}

// The report is written and closed before the callback runs, so it exists even if the callback
// never returns.
void CLockFactoryImpl::OnDeadLock(const LockInfo& info) {
  WriteDeadLockReport(info);
  // Read once into a local, because DisableDeadLockCheck can clear the member between the test and
  // the call.
  DeadLockCallback callback = callback_;
  if (callback != nullptr) callback();
  // No clean-up of any kind: the process is stuck.
  _exit(255);
}

void CLockFactoryImpl::WriteDeadLockReport(const LockInfo& info) {
  CThreadFactory* threads = ThreadFactory();  // before the walk, as in ShowReport
  CLockGuard hold(lock_);
  time_t now = std::time(nullptr);
  struct tm t {};
  gmtime_r(&now, &t);
  // The result is ignored because the folder may exist already; a folder that cannot be made shows
  // up as a failed fopen below.
  mkdir("./deadlock", 0777);
  // Stack buffers only: the process is stuck and about to end.
  const base::DateTimeFields fields = base::FieldsOfTm(t);
  char stamp[base::kDateTimeTextRoom];
  base::FormatDateTimeText(base::DateTimeForm::kDateTimeDashes, fields, stamp, sizeof(stamp));
  // The literal's size counts its terminating zero, so the path always has room for a full stamp.
  char path[sizeof("./deadlock/.txt") + sizeof(stamp)];
  std::snprintf(path, sizeof(path), "./deadlock/%s.txt", stamp);
  FILE* out = std::fopen(path, "wb");
  // Without a file there is no report, but OnDeadLock still ends the process.
  if (out == nullptr) return;
  char owner_name[64];
  int32_t owner = info.lock->GetOwnerThread();
  ThreadNameOf(threads, owner, owner_name);
  // The stamp buffer is reused for the readable form; the path was already built from the dashed
  // one.
  base::FormatDateTimeText(base::DateTimeForm::kDateTime, fields, stamp, sizeof(stamp));
  std::fprintf(out, "time:\t\t\t%s\r\n", stamp);
  std::fprintf(out, "deadlock cs:\t%-32s owner_thread: %-10d %s\r\n", info.name, owner, owner_name);
  std::fprintf(out, "\r\n\r\nall lock with thread\r\n");
  for (const auto& entry : registry_) {
    CServiceLock* lock = entry.first;
    if (!lock->TryEnter()) {
      int32_t holder = lock->GetOwnerThread();
      ThreadNameOf(threads, holder, owner_name);
      std::fprintf(out, "lock: %-32s owner_thread: %-10d%s\r\n", entry.second.name, holder, owner_name);
    } else {
      lock->Leave();
      std::fprintf(out, "lock: %-32s free\r\n", entry.second.name);
    }
  }
  std::fclose(out);
}
