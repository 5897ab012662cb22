/*
 * Wraps a recursive pthread mutex and keeps the owner's id and the depth beside it. Both change
 * only while the mutex is held, so their writers never overlap.
 */
#include "platform/recursive_lock.h"

#include "platform/thread_id.h"

namespace platform {

RecursiveLock::RecursiveLock() {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&mutex_, &attr);
  pthread_mutexattr_destroy(&attr);
}

RecursiveLock::~RecursiveLock() { pthread_mutex_destroy(&mutex_); }

void RecursiveLock::MarkEntered() {
  // Nested entries find the owner already set.
  if (depth_.load(std::memory_order_relaxed) == 0) owner_.store(CurrentThreadId(), std::memory_order_relaxed);
  depth_.fetch_add(1, std::memory_order_relaxed);
}

void RecursiveLock::Enter() {
  pthread_mutex_lock(&mutex_);
  MarkEntered();
}

bool RecursiveLock::TryEnter() {
  if (pthread_mutex_trylock(&mutex_) != 0) return false;
  MarkEntered();
  return true;
}

void RecursiveLock::Leave() {
  // fetch_sub returns the old depth, so 1 means the last level. Clearing the owner after the
  // unlock could wipe out the next holder's id.
  if (depth_.fetch_sub(1, std::memory_order_relaxed) == 1) owner_.store(0, std::memory_order_relaxed);
  pthread_mutex_unlock(&mutex_);
}

}  // namespace platform
