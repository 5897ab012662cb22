#pragma once
// A named lock that a higher layer provides. The base library sits below
// the module host, whose lock factory keeps every named lock of the process;
// base code that must register a lock there (the URL factory) asks a
// NamedLockSource, and the host fills the interface in (CHostLockSource in
// host/api/host_lock_source.h). Without a source a plain process-local
// recursive lock is used.

#include <memory>

namespace base {

class NamedLock {
 public:
  virtual ~NamedLock() = default;
  // Waits for the lock; the owner may enter again.
  virtual void Enter() = 0;
  // Leaves one level.
  virtual void Leave() = 0;
};

class NamedLockSource {
 public:
  virtual ~NamedLockSource() = default;
  // A new lock registered under `name`; never null.
  virtual std::unique_ptr<NamedLock> MakeLock(const char* name, int time_out_seconds) = 0;
};

// A lock from `source`, or a process-local recursive lock when it is null.
std::unique_ptr<NamedLock> MakeNamedLock(NamedLockSource* source, const char* name, int time_out_seconds);

// Holds a NamedLock for its own lifetime.
class NamedLockGuard {
 public:
  explicit NamedLockGuard(NamedLock& lock) : lock_(lock) { lock_.Enter(); }
  ~NamedLockGuard() { lock_.Leave(); }
  NamedLockGuard(const NamedLockGuard&) = delete;
  NamedLockGuard& operator=(const NamedLockGuard&) = delete;

 private:
  NamedLock& lock_;
};

}  // namespace base
