#pragma once
// For the tests of the tables: a change callback that records every call.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"
#include "md_model/md_def.h"

namespace zel_test {

// One call of the change callback: the operation, the type's name, the
// record's id (of a DelEntity: its et_type, with the ids in `ids`) and the
// record's address.
struct TableChange {
  int operation;
  std::string type;
  int32_t id;
  std::vector<int32_t> ids;
  const void* record;
};

inline std::vector<TableChange>& TableChanges() {
  static std::vector<TableChange> changes;
  return changes;
}

// The callback to hand to a table; every record begins with its id.
inline bool RecordTableChange(int operation, const MdClassDef* type, const void* record) {
  TableChange change{operation, type->name, 0, {}, record};
  if (std::strcmp(type->name, "DelEntity") == 0) {
    const auto* removed = static_cast<const DelEntity*>(record);
    change.id = removed->et_type;
    change.ids = removed->vec_id;
  } else {
    std::memcpy(&change.id, record, sizeof(change.id));
  }
  TableChanges().push_back(change);
  return true;
}

// The same for a journal that cannot write its line: records, answers false.
inline bool RefuseTableChange(int operation, const MdClassDef* type, const void* record) {
  RecordTableChange(operation, type, record);
  return false;
}

}  // namespace zel_test
