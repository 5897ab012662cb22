#pragma once
// The fields of a category or project that the trees of the display
// functions show, taken from either record.

#include <cstdint>
#include <string>
#include <vector>

#include "md/accounting_dto.h"

namespace dis_func {

struct TreeRecord {
  int32_t id = 0;
  int32_t parent_id = 0;
  int32_t depth = 0;  // the level once ordered (hierarchy_order.h)
  int32_t position = 0;
  int32_t type = 0;  // BT_TYPE_INCOME or BT_TYPE_EXPENSE; 0 for a project
  int32_t color = -1;
  int32_t entity_flag = 0;
  std::string name;
};

TreeRecord TreeRecordOf(const BillType& category);
TreeRecord TreeRecordOf(const ProjectInfo& project);

// The records of `list` for which `take` answers true, as tree records.
template <class Record, class Take>
std::vector<TreeRecord> TreeRecordsOf(const std::vector<Record>& list, Take take) {
  std::vector<TreeRecord> records;
  for (const Record& record : list)
    if (take(record)) records.push_back(TreeRecordOf(record));
  return records;
}

}  // namespace dis_func
