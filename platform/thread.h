#pragma once
// A started thread whose object stays valid after the thread has ended, so
// any number of owners can wait for its end at any time.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

class Thread {
 public:
  using Proc = uint32_t (*)(intptr_t arg);

  // Starts `proc(arg)` on a new detached thread whose system name is the
  // first 15 bytes of `name`, and returns once its id is known. Null when
  // the thread cannot be started.
  static std::unique_ptr<Thread> Start(Proc proc, intptr_t arg, const char* name);

  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // The kernel id of the thread.
  int32_t Id() const { return id_; }
  // Waits until the procedure has returned; `timeout_ms` < 0 waits forever.
  // True when it has returned.
  bool Join(int64_t timeout_ms = -1);
  bool HasEnded() const;
  uint32_t ExitCode() const;

 private:
  Thread() = default;
  struct Start_;
  static void* Trampoline(void* start);
  void MarkEnded(uint32_t code);

  int32_t id_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable ended_cv_;
  bool ended_ = false;
  uint32_t exit_code_ = 0;
};

// Sets the calling thread's system name (first 15 bytes of `name`).
void SetCurrentThreadName(const char* name);

}  // namespace platform
