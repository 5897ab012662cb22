/*
 * Keeps one owned copy of each distinct text and hands out its address, so equal texts can be
 * compared by pointer. Lookup and insertion happen under one hold of the lock, so two threads
 * cannot both add the same text.
 */
#include "host/registry/const_string_impl.h"

#include <cstdlib>
#include <new>

#include "host/api/halcor_root.h"

CConstStringImpl::CConstStringImpl(CHalcorRoot* root)
    : lock_(root != nullptr ? root->GetLockFactory() : nullptr, "CConstString", 5), root_(root) {}

CConstStringImpl::~CConstStringImpl() {
  CLockGuard hold(lock_);
  for (const char* text : pool_) std::free(const_cast<char*>(text));
  pool_.clear();
}

const char* CConstStringImpl::Intern(const char* text) {
  if (text == nullptr) return nullptr;
  CLockGuard hold(lock_);
  auto found = pool_.find(text);
  if (found != pool_.end()) return *found;
  char* copy = strdup(text);
  if (copy == nullptr) return nullptr;
  try {
    pool_.insert(copy);
  } catch (const std::bad_alloc&) {
    // The set did not take the copy, so it is freed here.
    std::free(copy);
    return nullptr;
  }
  return copy;
}

size_t CConstStringImpl::GetCount() {
  CLockGuard hold(lock_);
  return pool_.size();
}
