/*
 * Wraps a CServiceLock as a base::NamedLock, so that base code can use a host lock through its own
 * interface.
 */
#include "host/api/host_lock_source.h"

#include "host/api/halcor_root.h"
#include "host/api/service_lock.h"

namespace {

class RegisteredLock : public base::NamedLock {
 public:
  RegisteredLock(CLockFactory* factory, const char* name, int time_out_seconds)
      : lock_(factory, name, time_out_seconds) {}
  void Enter() override { lock_.Enter(); }
  void Leave() override { lock_.Leave(); }

 private:
  CServiceLock lock_;
};

}  // namespace

std::unique_ptr<base::NamedLock> CHostLockSource::MakeLock(const char* name, int time_out_seconds) {
  // Without a root the factory is null, yet the caller still receives a lock object.
  CLockFactory* factory = root_ != nullptr ? root_->GetLockFactory() : nullptr;
  return std::make_unique<RegisteredLock>(factory, name, time_out_seconds);
}
