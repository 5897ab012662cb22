#pragma once
// The host's lock registry: locks by address in ascending order, the list
// the dead-lock checker watches, and the checker thread itself.

#include <atomic>
#include <cstdio>
#include <map>
#include <vector>

#include "host/api/lock_factory.h"
#include "host/api/service_lock.h"
#include "host/api/thread_factory.h"

class CLockFactoryImpl : public CLockFactory {
 public:
  explicit CLockFactoryImpl(CHalcorRoot* root);
  ~CLockFactoryImpl() override;

  bool ShowReport(const char* file, uint8_t open) override;
  bool EnableDeadLockCheck(const LockWatch* list, int count, DeadLockCallback callback) override;
  bool EnableDeadLockCheckAll(DeadLockCallback callback) override;
  bool DisableDeadLockCheck() override;
  bool RegisterLock(CServiceLock* lock, const char* name, int time_out_seconds) override;
  bool UnregisterLock(CServiceLock* lock) override;
  LockInfo* GetLocks(int* count) override;
  LockInfo* GetWatchedLocks(int* count) override;
  void FreeBuffer(void* block) override;
  CHalcorRoot* GetRoot() override { return root_; }

  // Check modes.
  enum : int32_t { kCheckOff = 0, kCheckAll = 1, kCheckList = 2 };

 private:
  static uint32_t ThreadDLChecker(intptr_t factory);
  void RunChecker();
  void CheckWatchedLocks();
  // Waits on one watched lock; answers false when it is dead-locked.
  bool WatchOneLock(const LockInfo& info);
  [[noreturn]] void OnDeadLock(const LockInfo& info);
  void WriteDeadLockReport(const LockInfo& info);
  // Starts the checker thread for the mode set before; on failure the mode,
  // callback and watched list are cleared again.
  bool StartChecker(CThreadFactory* threads);
  // Appends the registered lock `want` names to the watched list, or prints
  // that it cannot be found.
  void WatchListed(const LockWatch& want);
  // The root's thread factory, made on the first request: never asked while
  // holding lock_, because making it registers a lock here.
  CThreadFactory* ThreadFactory() const;
  static void ThreadNameOf(CThreadFactory* threads, int32_t thread_id, char out[64]);
  static LockInfo* CopyOut(const std::vector<LockInfo>& infos, int* count);

  CServiceLock lock_;  // not registered anywhere
  std::map<CServiceLock*, LockInfo> registry_;
  std::vector<LockInfo> watched_;
  std::atomic<int32_t> mode_{kCheckOff};
  std::atomic<DeadLockCallback> callback_{nullptr};  // read by the checker without the lock
  CThreadObject* checker_ = nullptr;
  CHalcorRoot* root_;
};
