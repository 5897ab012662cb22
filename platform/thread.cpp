/*
 * Starts detached threads and records their end where others can wait for it. Start lends
 * Trampoline a Start_ on its own stack and waits until the id is stored; Trampoline then runs the
 * procedure, and MarkEnded publishes the exit code and wakes those in Join. The Thread object must
 * outlive the procedure, since MarkEnded writes to it.
 */
#include "platform/thread.h"

#include <pthread.h>

#include <chrono>
#include <cstring>

#include "platform/thread_id.h"

namespace platform {

// What the new thread needs before it runs the procedure; lives on the
// starter's stack until the id has been handed back.
struct Thread::Start_ {
  Thread* thread;
  Proc proc;
  intptr_t arg;
  char name[16];
  std::mutex mutex;
  std::condition_variable cv;
  bool id_known = false;
};

void SetCurrentThreadName(const char* name) {
  char short_name[16] = {0};
  if (name != nullptr) std::strncpy(short_name, name, 15);
  pthread_setname_np(pthread_self(), short_name);
}

void* Thread::Trampoline(void* raw) {
  Start_* start = static_cast<Start_*>(raw);
  // Copied out first, because Start may return and take `start` with it once id_known is set.
  Thread* thread = start->thread;
  Proc proc = start->proc;
  intptr_t arg = start->arg;
  SetCurrentThreadName(start->name);
  {
    std::lock_guard<std::mutex> hold(start->mutex);
    thread->id_ = CurrentThreadId();
    start->id_known = true;
    // Notified under the lock, so the starter cannot wake and destroy the condition variable
    // during the call.
    start->cv.notify_one();
  }
  // `start` is gone from here on.
  thread->MarkEnded(proc(arg));
  return nullptr;
}

std::unique_ptr<Thread> Thread::Start(Proc proc, intptr_t arg, const char* name) {
  std::unique_ptr<Thread> thread(new Thread());
  Start_ start;
  start.thread = thread.get();
  start.proc = proc;
  start.arg = arg;
  std::memset(start.name, 0, sizeof(start.name));
  // Copying at most 15 of the 16 bytes keeps the final zero for longer names.
  if (name != nullptr) std::strncpy(start.name, name, 15);

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t handle;
  int rc = pthread_create(&handle, &attr, &Thread::Trampoline, &start);
  pthread_attr_destroy(&attr);
  if (rc != 0) return nullptr;

  std::unique_lock<std::mutex> wait(start.mutex);
  start.cv.wait(wait, [&] { return start.id_known; });
  return thread;
}

void Thread::MarkEnded(uint32_t code) {
  std::lock_guard<std::mutex> hold(mutex_);
  exit_code_ = code;
  ended_ = true;
  ended_cv_.notify_all();
}

bool Thread::Join(int64_t timeout_ms) {
  std::unique_lock<std::mutex> wait(mutex_);
  if (timeout_ms < 0) {
    ended_cv_.wait(wait, [&] { return ended_; });
    return true;
  }
  return ended_cv_.wait_for(wait, std::chrono::milliseconds(timeout_ms), [&] { return ended_; });
}

bool Thread::HasEnded() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return ended_;
}

// Also 0 while the procedure still runs; HasEnded tells the two apart.
uint32_t Thread::ExitCode() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return exit_code_;
}

}  // namespace platform
