#pragma once
// Registry of the named locks of the host and of its client, with a lock
// report and an optional dead-lock checker thread.

#include "host/api/lock_info.h"

class CHalcorRoot;
class CServiceLock;

// Called with no arguments right before the checker ends the process.
using DeadLockCallback = void (*)();

class CLockFactory {
 public:
  // Writes the lock report to `file`; with `open` 1 it is opened for the user.
  // False when the file cannot be created.
  virtual bool ShowReport(const char* file, uint8_t open) = 0;
  // Starts the checker on the listed locks; false when a checker runs or no
  // entry names a registered lock.
  virtual bool EnableDeadLockCheck(const LockWatch* list, int count, DeadLockCallback callback) = 0;
  // Starts the checker on every registered lock, later ones included; false
  // when a checker runs or nothing is registered.
  virtual bool EnableDeadLockCheckAll(DeadLockCallback callback) = 0;
  // Stops the checker and waits for its thread; false when none runs.
  virtual bool DisableDeadLockCheck() = 0;
  // True when `lock` was not registered before; the first registration stays.
  virtual bool RegisterLock(CServiceLock* lock, const char* name, int time_out_seconds) = 0;
  // True when `lock` was registered.
  virtual bool UnregisterLock(CServiceLock* lock) = 0;
  // A new array with every registered lock in address order (null when none);
  // the count goes to *count. Free it with FreeBuffer.
  virtual LockInfo* GetLocks(int* count) = 0;
  // The same for the watched list, in its order.
  virtual LockInfo* GetWatchedLocks(int* count) = 0;
  virtual void FreeBuffer(void* block) = 0;
  virtual CHalcorRoot* GetRoot() = 0;

  virtual ~CLockFactory() {}
};
