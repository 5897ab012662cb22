#include "host/api/service_lock.h"

#include "host/api/lock_factory.h"
#include "platform/thread_id.h"

CServiceLock::CServiceLock(CLockFactory* factory, const char* name, int time_out_seconds) : factory_(factory) {
  if (factory_ != nullptr) factory_->RegisterLock(this, name, time_out_seconds);
}

CServiceLock::~CServiceLock() {
  if (factory_ != nullptr) factory_->UnregisterLock(this);
}

void CServiceLock::Enter() {
  // Both ids are read before waiting, so a wait for another holder counts as
  // a change of hands.
  int32_t self = platform::CurrentThreadId();
  int32_t owner = lock_.OwnerThread();
  lock_.Enter();
  if (self != owner) thread_change_.fetch_add(1, std::memory_order_relaxed);
  total_entry_.fetch_add(1, std::memory_order_relaxed);
}

void CServiceLock::Leave() { lock_.Leave(); }

bool CServiceLock::TryEnter() { return lock_.TryEnter(); }
