#pragma once
// The counted recursive lock of every service object of the host and every
// lock-holding object of the client, registered by name with the lock
// factory so that reports and the dead-lock checker can see it.

#include <atomic>
#include <cstdint>

#include "platform/recursive_lock.h"

class CLockFactory;

class CServiceLock {
 public:
  // Registers the lock under `name` with `factory` (none when null).
  CServiceLock(CLockFactory* factory, const char* name, int time_out_seconds);
  // Unregisters the lock.
  ~CServiceLock();
  CServiceLock(const CServiceLock&) = delete;
  CServiceLock& operator=(const CServiceLock&) = delete;

  // Counted entry: waits for the lock; counts a thread change when the lock
  // was free or held by another thread, and always one entry.
  void Enter();
  // Leaves one level; the counters do not change.
  void Leave();
  // Enters only when free or held by the caller; not counted.
  bool TryEnter();

  // Readable without holding the lock.
  int32_t GetOwnerThread() const { return lock_.OwnerThread(); }
  uint32_t GetThreadChange() const { return thread_change_.load(std::memory_order_relaxed); }
  uint32_t GetTotalEntry() const { return total_entry_.load(std::memory_order_relaxed); }

 private:
  CLockFactory* factory_;
  platform::RecursiveLock lock_;
  std::atomic<uint32_t> thread_change_{0};
  std::atomic<uint32_t> total_entry_{0};
};

// Holds a CServiceLock for its own lifetime.
class CLockGuard {
 public:
  explicit CLockGuard(CServiceLock& lock) : lock_(lock) { lock_.Enter(); }
  ~CLockGuard() { lock_.Leave(); }
  CLockGuard(const CLockGuard&) = delete;
  CLockGuard& operator=(const CLockGuard&) = delete;

 private:
  CServiceLock& lock_;
};
