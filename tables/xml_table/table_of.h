#pragma once
// The shape every XML table of a finance set shares: one file holding one
// root record {total, vector of records}, kept whole in memory and
// rewritten whole by every change. Member tables derive from CTableOf and
// publish the operations they have.
//
// Rules common to the members:
// - A new id is the largest id present plus one (the scan starts from 0), so
//   the first record gets 1, unless the caller names a larger id that other
//   records of the set still name (next_id.h): the new id lies above it too.
//   Past INT32_MAX there is none: the add answers kTableBadParam and changes
//   nothing.
// - Names compare byte for byte over the fixed field up to its zero.
// - Records keep their file order; new ones go to the end; a delete closes
//   the gap.
// - `total` is what the file held; a delete sets it to the record count.
// - A change runs in this order: check (kTableNameTaken, kTableNotFound or
//   kTableForbidden leave everything as it was), change callback, change
//   memory, save. A callback answering false (the journal line was not written)
//   answers kTableFileError and changes nothing. A failed save answers
//   kTableFileError and puts the records and `total` back as they were before
//   the change: a change refused is neither shown nor written by a later save
//   (its journal line stays; journals replay bills only).
//
// Lookups scan in table order and answer the first match; their pointers
// stay valid until the next Open or change of the table.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/api/vexo_xml.h"
#include "md/accounting_db_def.h"
#include "tables/xml_table/next_id.h"
#include "tables/xml_table/table_change_callback.h"
#include "tables/xml_table/table_document.h"
#include "tables/xml_table/table_result.h"

class CHalcorRoot;

// True when the fixed text field holds exactly `name`.
template <size_t N>
bool SameName(const char (&field)[N], const char* name) {
  return std::strncmp(field, name, N) == 0;
}

template <class Record, class Root, std::vector<Record> Root::*kRecords>
class CTableOf {
 public:
  CTableOf(const CTableOf&) = delete;
  CTableOf& operator=(const CTableOf&) = delete;

  // Loads the table from `path`, which is kept for every later save even
  // when the load fails. False for a missing or unreadable file or one of
  // another root type; the records are then as they were. A file that
  // exists but does not load is damaged: every later save answers
  // kTableFileError and leaves it as it is.
  [[nodiscard]] bool Open(const char* path) {
    path_ = path;
    Root loaded;
    if (!document_.Open(path, MdClassOf<Root>(), &loaded)) return false;
    root_ = std::move(loaded);
    return true;
  }

  // The stored record with `id`, or null.
  const Record* FindById(int32_t id) const { return At(IndexById(id)); }
  // The first stored record named `name`, or null.
  const Record* FindByName(const char* name) const { return At(IndexByName(name)); }
  // The id of the first record named `name`, 0 when none.
  int32_t GetIdByName(const char* name) const {
    const Record* record = FindByName(name);
    return record != nullptr ? record->id : 0;
  }
  // Replaces `out` with copies of all records in table order; their number.
  int GetAll(std::vector<Record>& out) const {
    out = Records();
    return static_cast<int>(out.size());
  }
  // The number of records.
  int Count() const { return static_cast<int>(Records().size()); }
  // True when the last Open found the file damaged.
  bool IsDamaged() const { return document_.IsDamaged(); }

 protected:
  // `owner` is the table's class name, `entity_type` its DelEntity kind.
  CTableOf(CHalcorRoot* root, const char* owner, TableChangeCallback callback, int entity_type)
      : document_(root, owner), callback_(callback), entity_type_(entity_type) {}
  ~CTableOf() = default;

  std::vector<Record>& Records() { return root_.*kRecords; }
  const std::vector<Record>& Records() const { return root_.*kRecords; }

  const Record* At(ptrdiff_t index) const { return index < 0 ? nullptr : &Records()[static_cast<size_t>(index)]; }
  ptrdiff_t IndexById(int32_t id) const {
    for (size_t i = 0; i < Records().size(); ++i) {
      if (Records()[i].id == id) return static_cast<ptrdiff_t>(i);
    }
    return -1;
  }
  ptrdiff_t IndexByName(const char* name) const {
    for (size_t i = 0; i < Records().size(); ++i) {
      if (SameName(Records()[i].name, name)) return static_cast<ptrdiff_t>(i);
    }
    return -1;
  }
  // The id a new record gets, above `largest_named` too; 0 when none is left.
  int32_t NextId(int32_t largest_named = 0) const {
    int32_t largest = 0;
    for (const Record& record : Records()) largest = record.id > largest ? record.id : largest;
    return tables::IdAfter(largest, largest_named);
  }

  // Gives `record` a new id (above `largest_named` too), appends it,
  // announces it and saves: kTableOk, kTableBadParam when no id is left, or
  // kTableFileError. The caller has checked the name.
  [[nodiscard]] int Append(Record* record, int32_t largest_named = 0) {
    const int32_t id = NextId(largest_named);
    if (id == 0) return kTableBadParam;
    record->id = id;
    if (!Announce(kTableChangeAdd, MdClassOf<Record>(), record)) return kTableFileError;
    Root before = root_;
    Records().push_back(*record);
    return SaveOrRestore(std::move(before));
  }
  // Add with the name unique in the whole table: kTableOk, kTableNameTaken,
  // kTableBadParam or kTableFileError.
  [[nodiscard]] int AddNamed(Record* record, int32_t largest_named = 0) {
    if (IndexByName(record->name) >= 0) return kTableNameTaken;
    return Append(record, largest_named);
  }
  // Replaces the stored record with the same id: kTableOk, kTableNotFound,
  // kTableNameTaken, kTableForbidden or kTableFileError. The name is checked
  // only when it changes, so duplicates from the file stay.
  [[nodiscard]] int ModifyNamed(const Record& record) {
    const ptrdiff_t index = IndexById(record.id);
    if (index < 0) return kTableNotFound;
    Record& stored = Records()[static_cast<size_t>(index)];
    if (!SameName(stored.name, record.name) && IndexByName(record.name) >= 0) return kTableNameTaken;
    if ((stored.entity_flag & FLAG_FORBID_UPDATE) != 0) return kTableForbidden;
    if (!Announce(kTableChangeModify, MdClassOf<Record>(), &record)) return kTableFileError;
    Root before = root_;
    stored = record;
    return SaveOrRestore(std::move(before));
  }
  // Removes the record at `index` (-1: kTableNotFound) unless it forbids
  // deletion (kTableForbidden), announces it, sets `total` and saves: kTableOk
  // or kTableFileError.
  [[nodiscard]] int DeleteAt(ptrdiff_t index) {
    if (index < 0) return kTableNotFound;
    const Record& stored = Records()[static_cast<size_t>(index)];
    if ((stored.entity_flag & FLAG_FORBID_DELETE) != 0) return kTableForbidden;
    DelEntity removed;
    removed.et_type = entity_type_;
    removed.vec_id.push_back(stored.id);
    if (!Announce(kTableChangeDelete, MdClassOf<DelEntity>(), &removed)) return kTableFileError;
    Root before = root_;
    Records().erase(Records().begin() + index);
    root_.total = static_cast<int32_t>(Records().size());
    return SaveOrRestore(std::move(before));
  }

  // Tells the callback of a change; true when there is none or it answered
  // true (false: the change must not be made).
  bool Announce(int operation, const MdClassDef* type, const void* record) const {
    return callback_ == nullptr || callback_(operation, type, record);
  }
  // The path and the bytes SaveResult would write now; false when the
  // bytes could not be made.
  bool SaveBytes(std::string* path, std::string* bytes) {
    *path = path_;
    return document_.SaveToBytes(MdClassOf<Root>(), &root_, kVexoXmlAttributeForm, bytes);
  }
  // Writes the whole root record to the path: kTableOk, or kTableFileError when
  // not written.
  [[nodiscard]] int SaveResult() {
    return document_.Save(path_.c_str(), MdClassOf<Root>(), &root_, kVexoXmlAttributeForm) ? kTableOk : kTableFileError;
  }
  // Saves a change made since `before` was copied from the root record:
  // kTableOk, or kTableFileError with the root record put back to `before` and
  // the file holding it (CTableDocument::SaveChange).
  [[nodiscard]] int SaveOrRestore(Root before) {
    if (document_.SaveChange(path_.c_str(), MdClassOf<Root>(), &root_, &before, kVexoXmlAttributeForm)) {
      return kTableOk;
    }
    root_ = std::move(before);
    return kTableFileError;
  }

  Root root_;

 private:
  std::string path_;
  CTableDocument document_;
  TableChangeCallback callback_;
  int entity_type_;
};
