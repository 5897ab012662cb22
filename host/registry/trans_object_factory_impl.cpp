/*
 * Keeps records in a map by numeric id, each with a reference count, and hands out the stored
 * pointers. Register creates an entry with one reference, Acquire adds one, and Unregister and
 * Unref both take one away through DropReference, which erases the entry at zero. Each access to
 * the map happens under the service lock.
 */
#include "host/registry/trans_object_factory_impl.h"

#include <cstdlib>
#include <ctime>
#include <new>

#include "host/api/halcor_root.h"

namespace {

// The answer for an unknown id: no type, no record, and the missing flag set to 1.
constexpr TransObjectRef kMissing = {nullptr, nullptr, 1};

}  // namespace

// A null root is accepted: the lock then gets a null lock factory and now_ stays null, so Now
// falls back to the system clock.
CTransObjectFactoryImpl::CTransObjectFactoryImpl(CHalcorRoot* root)
    : lock_(root != nullptr ? root->GetLockFactory() : nullptr, "CTransObjectFactory", 5), root_(root) {
  if (root_ != nullptr) now_ = root_->GetNowTime();
}

void CTransObjectFactoryImpl::Release() { delete this; }

int32_t CTransObjectFactoryImpl::Now() const {
  return now_ != nullptr ? now_->load() : static_cast<int32_t>(std::time(nullptr));
}

// A copying call needs a record and both create and assign. Refused calls use up no id: two good
// calls, one with a null type and another good one give 0, 1, kTransObjectNoId, 2.
uint32_t CTransObjectFactoryImpl::Register(const MdClassDef* type, void* record, bool copy) {
  if (type == nullptr) return kTransObjectNoId;
  void* held = record;
  if (copy) {
    if (type->create == nullptr || type->assign == nullptr || record == nullptr) return kTransObjectNoId;
    held = type->create();
    if (held == nullptr) return kTransObjectNoId;
    type->assign(held, record);
  }
  // The copy is made before the lock is taken, so create and assign run outside it.
  CLockGuard hold(lock_);
  uint32_t id = next_id_;
  try {
    // The count starts at 1 for the registrant, who gives it up with Unregister or Unref.
    entries_[id] = TransObjectEntry{id, type, held, Now(), 1, 0};
  } catch (const std::bad_alloc&) {
    // The caller never learns the address of the copy, so it must be destroyed here. A record that
    // was not copied stays with the caller.
    if (copy && type->destroy != nullptr) type->destroy(held);
    return kTransObjectNoId;
  }
  // Advanced only once the entry is stored, so a failed insertion leaves the id for the next call.
  ++next_id_;
  return id;
}

// Answers 1 for an unknown id, otherwise 0. With one Register and one Acquire the count is 2; the
// first drop leaves 1 and the second erases the entry.
int CTransObjectFactoryImpl::DropReference(uint32_t id, bool mark) {
  CLockGuard hold(lock_);
  auto found = entries_.find(id);
  if (found == entries_.end()) return 1;
  TransObjectEntry& entry = found->second;
  // The mark shows in GetEntries only while other references keep the entry in the map.
  if (mark) entry.flags |= kTransObjectUnregistered;
  if (--entry.ref_count <= 0) entries_.erase(found);
  return 0;
}

int CTransObjectFactoryImpl::Unregister(uint32_t id) { return DropReference(id, true); }

int CTransObjectFactoryImpl::Unref(uint32_t id) { return DropReference(id, false); }

// Makes a blank record of the entry's type and leaves the count alone. A type without create gives
// a null record with missing still 0, so check both.
TransObjectRef CTransObjectFactoryImpl::NewRecord(uint32_t id) {
  CLockGuard hold(lock_);
  auto found = entries_.find(id);
  if (found == entries_.end()) return kMissing;
  const MdClassDef* type = found->second.type;
  return TransObjectRef{type, type->create != nullptr ? type->create() : nullptr, 0};
}

TransObjectRef CTransObjectFactoryImpl::Acquire(uint32_t id) {
  CLockGuard hold(lock_);
  auto found = entries_.find(id);
  if (found == entries_.end()) return kMissing;
  // Pair this with one Unref or Unregister, or the entry never goes away.
  ++found->second.ref_count;
  return TransObjectRef{found->second.type, found->second.record, 0};
}

int CTransObjectFactoryImpl::GetRefCount(uint32_t id) {
  CLockGuard hold(lock_);
  auto found = entries_.find(id);
  return found == entries_.end() ? 0 : found->second.ref_count;
}

TransObjectEntry* CTransObjectFactoryImpl::GetEntries(int* count) {
  CLockGuard hold(lock_);
  size_t size = entries_.size();
  // At least one element is allocated, so an empty registry gives a non-null block with count 0,
  // and null means only that memory ran out.
  auto* copies = static_cast<TransObjectEntry*>(std::calloc(size > 0 ? size : 1, sizeof(TransObjectEntry)));
  if (count != nullptr) *count = copies != nullptr ? static_cast<int>(size) : 0;
  if (copies == nullptr) return nullptr;
  size_t at = 0;
  // The map is walked in ascending id order. The copied entries carry the record pointers but add
  // no references.
  for (const auto& entry : entries_) copies[at++] = entry.second;
  return copies;
}

void CTransObjectFactoryImpl::FreeBuffer(void* block) { std::free(block); }
