/*
 * Builds the event from two flags under one mutex: setting or closing wakes every waiter, and a
 * wait sleeps until either flag is true or the time runs out.
 */
#include "platform/manual_reset_event.h"

#include <chrono>

namespace platform {

ManualResetEvent::ManualResetEvent(const char* name) : name_(name ? name : "") {}

void ManualResetEvent::Set() {
  std::lock_guard<std::mutex> hold(mutex_);
  signaled_ = true;
  cv_.notify_all();
}

void ManualResetEvent::Reset() {
  std::lock_guard<std::mutex> hold(mutex_);
  signaled_ = false;
}

ManualResetEvent::WaitResult ManualResetEvent::Wait(uint32_t timeout_ms) {
  std::unique_lock<std::mutex> wait(mutex_);
  bool woke = cv_.wait_for(wait, std::chrono::milliseconds(timeout_ms), [&] { return signaled_ || closed_; });
  // Tested before the wake result, so a closed event fails even while it is still set.
  if (closed_) return kFailed;
  return woke ? kSignaled : kTimedOut;
}

void ManualResetEvent::Close() {
  std::lock_guard<std::mutex> hold(mutex_);
  closed_ = true;
  cv_.notify_all();
}

}  // namespace platform
