#pragma once
// A recursive mutex that knows its owner thread and recursion depth, the
// stand-in for a critical section. Owner and depth are readable without
// holding the lock (a value read during a change may be one behind).

#include <pthread.h>

#include <atomic>
#include <cstdint>

namespace platform {

class RecursiveLock {
 public:
  RecursiveLock();
  ~RecursiveLock();
  RecursiveLock(const RecursiveLock&) = delete;
  RecursiveLock& operator=(const RecursiveLock&) = delete;

  // Waits until the lock is free or held by the calling thread, then enters.
  void Enter();
  // Leaves one level; the lock is free again when the depth reaches 0.
  void Leave();
  // Enters only if the lock is free or already held by the caller; never waits.
  bool TryEnter();

  // Thread id of the holder, 0 when the lock is free.
  int32_t OwnerThread() const { return owner_.load(std::memory_order_relaxed); }
  int32_t Depth() const { return depth_.load(std::memory_order_relaxed); }

 private:
  void MarkEntered();

  pthread_mutex_t mutex_;
  std::atomic<int32_t> owner_{0};
  std::atomic<int32_t> depth_{0};
};

}  // namespace platform
