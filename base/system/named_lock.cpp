/*
 * Picks the lock for base code: one from the given source, or else a recursive mutex of its own.
 */
#include "base/system/named_lock.h"

#include <mutex>

namespace base {
namespace {

class LocalLock : public NamedLock {
 public:
  void Enter() override { mutex_.lock(); }
  void Leave() override { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

}  // namespace

std::unique_ptr<NamedLock> MakeNamedLock(NamedLockSource* source, const char* name, int time_out_seconds) {
  if (source != nullptr) return source->MakeLock(name, time_out_seconds);
  // Name and time-out go unused here: two calls with one name give two independent locks.
  return std::make_unique<LocalLock>();
}

}  // namespace base
