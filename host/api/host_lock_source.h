#pragma once
// The host's side of base::NamedLockSource: the base library (below the
// host) asks it for the locks it must register with the host's lock
// factory, such as the URL factory's "CHttpUrlFactory" lock. Each lock is a
// CServiceLock registered with the root's lock factory.

#include <memory>

#include "base/system/named_lock.h"

class CHalcorRoot;

class CHostLockSource : public base::NamedLockSource {
 public:
  // `root` (may be null: the locks are then registered nowhere) must
  // outlive every lock made.
  explicit CHostLockSource(CHalcorRoot* root) : root_(root) {}

  // A CServiceLock registered under `name` with the root's lock factory.
  std::unique_ptr<base::NamedLock> MakeLock(const char* name, int time_out_seconds) override;

 private:
  CHalcorRoot* root_;
};
