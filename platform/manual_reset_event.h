#pragma once
// A manual-reset event with a timed wait: once set it stays set until reset.
// Closing it makes every present and later wait fail, which is how the
// owner of a waiting thread tells it to end.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace platform {

class ManualResetEvent {
 public:
  enum WaitResult { kSignaled, kTimedOut, kFailed };

  // `name` only labels the event for diagnostics; it is never shared.
  explicit ManualResetEvent(const char* name = "");
  ManualResetEvent(const ManualResetEvent&) = delete;
  ManualResetEvent& operator=(const ManualResetEvent&) = delete;

  void Set();
  void Reset();
  // Waits until the event is set (kSignaled), `timeout_ms` has passed
  // (kTimedOut) or the event is closed (kFailed).
  WaitResult Wait(uint32_t timeout_ms);
  // Wakes every waiter with kFailed; later waits fail at once.
  void Close();
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool signaled_ = false;
  bool closed_ = false;
};

}  // namespace platform
