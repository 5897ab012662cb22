#pragma once
// Records the lock factory hands out and takes in.

#include <cstdint>

class CServiceLock;

// One registered lock.
struct LockInfo {
  CServiceLock* lock;  // the registered lock (address only)
  char name[32];       // NUL-terminated, at most 31 characters
  uint32_t time_out;   // milliseconds
};

// One entry of the list given to CLockFactory::EnableDeadLockCheck.
struct LockWatch {
  CServiceLock* lock;
  char name[32];
  uint32_t mask;      // LOCK_WATCH_BY_NAME, LOCK_WATCH_OWN_TIMEOUT
  uint32_t time_out;  // milliseconds, used with LOCK_WATCH_OWN_TIMEOUT
};

enum : uint32_t {
  LOCK_WATCH_BY_NAME = 1,     // find the lock by name, otherwise by address
  LOCK_WATCH_OWN_TIMEOUT = 2  // use this entry's time-out
};
