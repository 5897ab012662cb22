#pragma once
// The abstract text table: every operation of a table object, in the order
// callers rely on. CBRTFTableBase implements it; the table script engine
// calls tables only through it.
//
// Blocks a table hands out (record buffers, value arrays, selections) are
// the caller's and are given back with FreeRecord / FreeRecordArray.

#include <cstdint>
#include <string>
#include <vector>

#include "md_model/md_def.h"
#include "zora/zora_types.h"

// A selection predicate: non-zero when the record buffer passes.
using ZORASelectPredicate = int (*)(const void* record);

class CBRTFTableInterface {
 public:
  virtual ~CBRTFTableInterface() {}

  virtual bool Open(const char* path, int32_t open_flags) = 0;
  virtual bool Close() = 0;
  virtual void FreeRecordArray(char** array, int32_t count) = 0;
  virtual void FreeRecord(void* block) = 0;
  virtual bool IsWritable() = 0;
  virtual const char* GetName() = 0;
  virtual bool DefineFromMetaType(const MdClassDef* type) = 0;
  virtual bool AppendDynamicField(int32_t type, const char* name, int32_t size) = 0;
  virtual bool AppendFixedField(int32_t type, const char* name) = 0;
  virtual bool AppendFieldsFromMeta(const MdFieldDef* fields, int32_t count) = 0;
  virtual bool InsertDynamicField(const char* following, int32_t type, const char* name, int32_t size) = 0;
  virtual bool InsertFixedField(const char* following, int32_t type, const char* name) = 0;
  virtual bool RenameField(const char* name, const char* new_name) = 0;
  virtual bool DeleteField(const char* name) = 0;
  virtual const ZORAFieldEntry* FindField(const char* name) = 0;
  virtual int32_t GetFields(std::vector<ZORAFieldEntry>* list) = 0;
  virtual bool GetFieldText(int32_t id, const char* name, char* buffer, int32_t size) = 0;
  virtual bool GetFieldText(int32_t id, const char* name, std::string* text) = 0;
  virtual int32_t NextId(int32_t id) = 0;
  virtual char** GetRecordValues(int32_t id) = 0;
  virtual void* ReadRecordAlloc(int32_t id) = 0;
  virtual bool ReadRecord(int32_t id, void* buffer, int32_t size) = 0;
  virtual int32_t AddRecords(const void* buffers, int32_t total_size, int32_t count) = 0;
  virtual int32_t AddRecord(const char* const* names, const char* const* values, int32_t count) = 0;
  virtual bool UpdateRecord(int32_t id, const char* const* names, const char* const* values, int32_t count) = 0;
  virtual bool WriteRecord(int32_t id, const void* buffer, int32_t size) = 0;
  virtual bool UpdateAll(const char* const* names, const char* const* values, int32_t count) = 0;
  virtual bool DeleteRecord(int32_t id) = 0;
  virtual bool DeleteAll() = 0;
  virtual int32_t ReservedA(int32_t first, int32_t second) = 0;
  virtual void* Select(ZORASelectPredicate predicate, int32_t* count) = 0;
  virtual bool ReservedB() = 0;
  virtual bool Compact() = 0;
  virtual bool ReservedC() = 0;
  virtual bool ReservedD(int32_t value) = 0;
  virtual const ZORATableInfo* GetInfo() = 0;
  virtual void ReservedE() = 0;
};
