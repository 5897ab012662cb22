#pragma once
// The host's registry of shared records: a caller registers a record with its
// type and gets an id; others look it up by id and hold a reference count on
// it. The registry never destroys a record: removing an entry leaves its
// record (or the registry's copy of it) to whoever holds it.

#include <cstdint>

#include "md_model/md_def.h"

class CHalcorRoot;

// Answer of Register when no entry could be made.
constexpr uint32_t kTransObjectNoId = 0xFFFFFFFFu;

// Bit of TransObjectEntry::flags set by Unregister.
constexpr uint32_t kTransObjectUnregistered = 1;

// One registered record.
struct TransObjectEntry {
  uint32_t id;
  const MdClassDef* type;
  void* record;     // the caller's record, or the registry's copy of it
  int32_t created;  // host clock, seconds since 1970 UTC
  int32_t ref_count;
  uint32_t flags;
};

// Answer of the look-ups: `missing` 1, type and record null, for an unknown id.
struct TransObjectRef {
  const MdClassDef* type;
  void* record;
  int32_t missing;
};

class CTransObjectFactory {
 public:
  // Drops every entry without destroying its record, and the service.
  virtual void Release() = 0;
  // A new entry with the next id (0 first), reference count 1. With `copy`
  // the entry holds a new record made by the type's create and filled by its
  // assign; otherwise `record` itself. kTransObjectNoId when the type is null
  // or the copy cannot be made.
  virtual uint32_t Register(const MdClassDef* type, void* record, bool copy) = 0;
  // Drops one reference and marks the entry unregistered; the entry goes at
  // count 0. 1 for an unknown id, otherwise 0.
  virtual int Unregister(uint32_t id) = 0;
  // The entry's type and a new empty record of it (the caller owns it).
  virtual TransObjectRef NewRecord(uint32_t id) = 0;
  // The entry's type and record; adds one reference.
  virtual TransObjectRef Acquire(uint32_t id) = 0;
  // Unregister without marking the entry.
  virtual int Unref(uint32_t id) = 0;
  // The entry's reference count, 0 for an unknown id.
  virtual int GetRefCount(uint32_t id) = 0;
  // A new array of copies of every entry in ascending id order (an array of
  // none when empty, null only when memory runs out); the number goes to
  // *count. Free it with FreeBuffer.
  virtual TransObjectEntry* GetEntries(int* count) = 0;
  virtual void FreeBuffer(void* block) = 0;
  virtual CHalcorRoot* GetRoot() = 0;

 protected:
  virtual ~CTransObjectFactory() {}
};
