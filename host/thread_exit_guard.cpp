/*
 * On destruction, reports the calling thread's end to the root's thread factory, but only while a
 * newer exception is unwinding.
 */
#include "host/thread_exit_guard.h"

#include "host/halcor_root.h"
#include "host/thread_factory.h"
#include "platform/thread_id.h"

CThreadExitGuard::~CThreadExitGuard() {
  if (std::uncaught_exceptions() <= exceptions_at_start_ || root_ == nullptr) return;
  CThreadFactory* threads = root_->GetThreadFactory();
  if (threads != nullptr) threads->ThreadExited(static_cast<uint32_t>(platform::CurrentThreadId()));
}
