#pragma once
// What the cell callbacks share: the request of one cell, the pool item of
// a list and the lookups over its records.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "md_model/md_def.h"

class CDataListCtrl;

namespace ui {
struct UiNmLvDispInfo;
}

namespace dis_func {

// The request when it asks for the cell's text (its buffer emptied), else
// null.
ui::UiNmLvDispInfo* TextRequest(void* request);
// Copies `text` into the request's buffer: at most its capacity less one
// byte, ending on a whole GBK character, terminated.
void WriteCell(ui::UiNmLvDispInfo* info, const char* text);
// Points the request at `text`, a terminated text that outlives the
// notification (a field of a pool record); nothing is copied.
void PointCell(ui::UiNmLvDispInfo* info, const char* text);
// Writes the amount as "%.2lf".
void WriteAmount(ui::UiNmLvDispInfo* info, double amount);

// The data of the pool item of `type` named after the list's state key,
// when the list listens to it; else null (also without a pool).
void* ListItemData(CDataListCtrl* list, const MdClassDef* type);

// Element `row` of `records`, or null past its end.
template <class Vector>
auto RowOf(Vector& records, int row) -> decltype(&records[0]) {
  if (row < 0 || static_cast<size_t>(row) >= records.size()) return nullptr;
  return &records[static_cast<size_t>(row)];
}

// The record of `records` whose id is `id`, null when none.
template <class Record>
const Record* RecordWithId(const std::vector<Record>& records, int32_t id) {
  for (const Record& record : records)
    if (record.id == id) return &record;
  return nullptr;
}

// The ids of `records`, in their order: the rows' records after a refill.
template <class Record>
std::vector<int32_t> IdsOf(const std::vector<Record>& records) {
  std::vector<int32_t> ids;
  ids.reserve(records.size());
  for (const Record& record : records) ids.push_back(static_cast<int32_t>(record.id));
  return ids;
}

// Amounts above this count as income, below its negation as expense.
constexpr double kAmountThreshold = 0.001;

}  // namespace dis_func
