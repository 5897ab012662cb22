/*
 * Passes the calling thread's start and end to the root's thread factory, doing nothing when there
 * is no root or factory.
 */
#include "host/threads/thread_exit_guard.h"

#include "host/api/halcor_root.h"
#include "host/api/thread_factory.h"
#include "platform/thread_id.h"

void ReportThreadStarted(CHalcorRoot* root) {
  CThreadFactory* threads = root != nullptr ? root->GetThreadFactory() : nullptr;
  if (threads != nullptr) threads->ThreadStarted(static_cast<uint32_t>(platform::CurrentThreadId()));
}

void ReportThreadExited(CHalcorRoot* root) {
  CThreadFactory* threads = root != nullptr ? root->GetThreadFactory() : nullptr;
  if (threads != nullptr) threads->ThreadExited(static_cast<uint32_t>(platform::CurrentThreadId()));
}

CThreadExitGuard::~CThreadExitGuard() {
  // Comparing with the count at construction ignores an exception that was already unwinding when
  // the guard was made.
  if (std::uncaught_exceptions() > exceptions_at_start_) ReportThreadExited(root_);
}
