#pragma once
// One open text table: the file mapped whole, its field list and an index
// of its record lines sorted by id.
//
// States:
//   closed   -- Open ok --> open (read-only, or writable with ZORA_OPEN_WRITE)
//   open     -- Close --> closed
//   open     -- field change / Compact --> rebuilding --> open on the new
//               file; on any failure open on the unchanged old file
// Record changes go straight into the mapped file: a line that does not
// grow is overwritten in place and padded with '*'; a longer one is
// appended and the old line marked dead. Deleted lines stay until a
// rebuild. Every operation holds the object's recursive lock, registered
// with the host's lock factory as "CBRTFTableBase".

#include <memory>
#include <string>
#include <vector>

#include "base/mapped/mem_map_file.h"
#include "host/api/service_lock.h"
#include "zora/cbrtf_table_interface.h"

class CHalcorRoot;

class CBRTFTableBase : public CBRTFTableInterface {
 public:
  // A closed table whose lock is registered with the root's lock factory
  // (none when `root` is null). The root is not owned.
  explicit CBRTFTableBase(CHalcorRoot* root);
  // Closes the table (cutting the file to its used size).
  ~CBRTFTableBase() override;
  CBRTFTableBase(const CBRTFTableBase&) = delete;
  CBRTFTableBase& operator=(const CBRTFTableBase&) = delete;

  // Opens the table file at `path` (at most 255 bytes). ZORA_OPEN_CREATE
  // makes a missing file; ZORA_OPEN_WRITE maps it writable. False, closed,
  // when the object is already open, the file is missing or cannot be
  // created or mapped (also when another table holds it), or it declares
  // no fields (unless it is empty and opened writable).
  bool Open(const char* path, int32_t open_flags) override;
  // Unmaps the file and forgets fields and index; false when closed.
  bool Close() override;
  // Frees the first `count` texts of a GetRecordValues array.
  void FreeRecordArray(char** array, int32_t count) override;
  // Frees one block handed out by the table.
  void FreeRecord(void* block) override;
  bool IsWritable() override;
  // The file name without folder and extension; empty while closed.
  const char* GetName() override;

  // Field-list changes. Each refuses (false, nothing changed) on a
  // read-only table, an empty, non-identifier or taken name, a wrong type
  // or size, or a missing following/named field; otherwise it rewrites the
  // file through a temporary file and reopens it. A failed rewrite leaves
  // the table open on its unchanged file with its old field list.
  bool DefineFromMetaType(const MdClassDef* type) override;
  bool AppendDynamicField(int32_t type, const char* name, int32_t size) override;
  bool AppendFixedField(int32_t type, const char* name) override;
  // Appends one field per usable descriptor whose name is not yet a field
  // (fixed texts become strings, single chars bytes; arrays of other types,
  // texts of count 0, strings, enumerations and records are skipped).
  bool AppendFieldsFromMeta(const MdFieldDef* fields, int32_t count) override;
  bool InsertDynamicField(const char* following, int32_t type, const char* name, int32_t size) override;
  bool InsertFixedField(const char* following, int32_t type, const char* name) override;
  // Renames a field and rewrites the file at once.
  bool RenameField(const char* name, const char* new_name) override;
  bool DeleteField(const char* name) override;
  // The field of exactly that name, or null. Valid until the next change.
  const ZORAFieldEntry* FindField(const char* name) override;
  // Replaces *list by the field list; answers the field count.
  int32_t GetFields(std::vector<ZORAFieldEntry>* list) override;

  // Record operations: see cbrtf_table_records.cpp for the rules.
  // The unescaped text of one field into `buffer`: at most size - 1 bytes
  // and a NUL. False for an unknown field or id, or a line of 4 MiB or more.
  bool GetFieldText(int32_t id, const char* name, char* buffer, int32_t size) override;
  bool GetFieldText(int32_t id, const char* name, std::string* text) override;
  // The smallest indexed id above `id`; 0 when none.
  int32_t NextId(int32_t id) override;
  // One new text per field value, freed with FreeRecordArray(array, field
  // count) and FreeRecord(array); null when the id has no entry.
  char** GetRecordValues(int32_t id) override;
  void* ReadRecordAlloc(int32_t id) override;
  // Fills the first record-size bytes of `buffer` from the record's line.
  bool ReadRecord(int32_t id, void* buffer, int32_t size) override;
  // Appends `count` consecutive record buffers, all or none; answers the
  // first new id or 0.
  int32_t AddRecords(const void* buffers, int32_t total_size, int32_t count) override;
  // Appends one record built from named value texts; answers its id or 0.
  int32_t AddRecord(const char* const* names, const char* const* values, int32_t count) override;
  bool UpdateRecord(int32_t id, const char* const* names, const char* const* values, int32_t count) override;
  bool WriteRecord(int32_t id, const void* buffer, int32_t size) override;
  // Updates every live record; false when any of them failed (the others
  // are still updated).
  bool UpdateAll(const char* const* names, const char* const* values, int32_t count) override;
  // Marks the record's line dead; its entry stays until the next open.
  bool DeleteRecord(int32_t id) override;
  // The table offers no delete-all: false, nothing changed.
  bool DeleteAll() override;
  int32_t ReservedA(int32_t first, int32_t second) override;
  // The records (deleted ones included) for which `predicate` answers
  // non-zero, as one block of *count records in id order; null when none.
  void* Select(ZORASelectPredicate predicate, int32_t* count) override;
  bool ReservedB() override;
  // Rewrites the file when it holds dead, dropped or out-of-order lines.
  bool Compact() override;
  bool ReservedC() override;
  bool ReservedD(int32_t value) override;
  // The information block, refreshed by each call.
  const ZORATableInfo* GetInfo() override;
  void ReservedE() override;

  // Escapes the NUL-terminated `text` into `out` (at most capacity bytes,
  // not terminated); answers the bytes written.
  static int32_t EscapeText(const char* text, char* out, int32_t capacity);
  // The field line of `field` into `buffer`; answers buffer.
  static char* FieldDeclLine(const ZORAFieldEntry* field, char* buffer, int32_t capacity);
  // Minimum in-record size of a type; 0 for a code above 8.
  static int32_t TypeSize(int32_t type);

  static constexpr int32_t kLineBufferSize = 4 * 1024 * 1024;

 private:
  ZORAIndexEntry* FindIndexEntry(int32_t id);
  int32_t FieldPosition(const char* name) const;
  bool CanAddField(const char* name) const;
  bool InsertField(int32_t position, const ZORAFieldEntry& field);
  bool Rebuild(const std::vector<ZORAFieldEntry>& fields, int32_t position, int32_t mode, int32_t new_fields);
  // True when the file at `path` opens as a table with `flags` (it is closed
  // again at once).
  static bool OpensAsTable(const std::string& path, int32_t flags);
  bool WriteRebuiltText(const std::vector<ZORAFieldEntry>& fields, int32_t position, int32_t mode, int32_t new_fields,
                        CMemMapFile* out);
  bool EnsureLineBuffer();
  int32_t CopyLine(const ZORAIndexEntry& entry, char* buffer) const;
  int32_t FormatLine(int32_t version, int32_t flag, int32_t id, const void* record);
  void ParseValues(void* record, const char* const* names, const char* const* values, int32_t count);
  void MarkLineDead(const ZORAIndexEntry& entry);

  CServiceLock lock_;
  char path_[256] = {};
  char name_[64] = {};
  int32_t open_flags_ = 0;
  int32_t record_size_ = 0;
  std::unique_ptr<char[]> line_buffer_;
  int32_t line_buffer_size_ = 0;
  CMemMapFile file_;
  std::vector<ZORAFieldEntry> fields_;
  std::vector<ZORAIndexEntry> index_;
  ZORATableInfo info_ = {};
  CHalcorRoot* root_;
};
