/*
 * Declares the registry that hands out ids for typed records and counts their references. Callers
 * use it through the CTransObjectFactory interface and end it with Release, because the destructor
 * is private.
 */
#pragma once
// The shared-record registry: entries by id under the service lock
// "CTransObjectFactory".

#include <atomic>
#include <map>

#include "host/api/service_lock.h"
#include "host/api/trans_object_factory.h"

class CTransObjectFactoryImpl : public CTransObjectFactory {
 public:
  explicit CTransObjectFactoryImpl(CHalcorRoot* root);
  CTransObjectFactoryImpl(const CTransObjectFactoryImpl&) = delete;
  CTransObjectFactoryImpl& operator=(const CTransObjectFactoryImpl&) = delete;

  void Release() override;
  uint32_t Register(const MdClassDef* type, void* record, bool copy) override;
  int Unregister(uint32_t id) override;
  TransObjectRef NewRecord(uint32_t id) override;
  TransObjectRef Acquire(uint32_t id) override;
  int Unref(uint32_t id) override;
  int GetRefCount(uint32_t id) override;
  TransObjectEntry* GetEntries(int* count) override;
  void FreeBuffer(void* block) override;
  CHalcorRoot* GetRoot() override { return root_; }

 private:
  ~CTransObjectFactoryImpl() override = default;
  // Shared by Unregister, which passes true for mark, and Unref, which passes false.
  int DropReference(uint32_t id, bool mark);
  int32_t Now() const;

  CServiceLock lock_;
  std::map<uint32_t, TransObjectEntry> entries_;
  // Only ever counts up, so the id of an erased entry is not handed out to the next record.
  uint32_t next_id_ = 0;
  CHalcorRoot* root_;
  // Belongs to the root; null when the factory was made without one.
  const std::atomic<int32_t>* now_ = nullptr;
};
