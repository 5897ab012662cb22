/*
 * Picks the bill rows that meet a filter out of a vector and copies them to the output. Rows are
 * walked in their given order or, when ordering functions are set, through a stably sorted list of
 * pointers, and the walk stops once enough matches are found. A custom select function replaces
 * that walk: it gets all rows, already ordered, and must apply the conditions and the count
 * itself.
 */
#include "tables/bill_record_select.h"

#include <algorithm>

namespace tables {
namespace {

// The set must be ascending, or the binary search can miss an id it holds.
bool InSet(const std::vector<int32_t>& set, int32_t id) { return std::binary_search(set.begin(), set.end(), id); }

// Orders by the first ordering function, rows equal under it by the next.
bool OrderedBefore(const std::vector<BROrderFn>& order, const TB_BillRecord& a, const TB_BillRecord& b) {
  for (const BROrderFn& less : order) {
    if (!less) continue;
    if (less(a, b)) return true;
    if (less(b, a)) return false;
  }
  return false;
}

// Walks rows [0, count) through `at`, forward or backward, appending the
// matches until max_cnt of them are found.
template <typename At>
void Walk(size_t count, At at, const BRRequestFilter& filter, std::vector<TB_BillRecord>* out) {
  // A negative max_cnt must become 0 here, as the cast alone would turn it into a huge limit.
  const size_t wanted = filter.max_cnt > 0 ? static_cast<size_t>(filter.max_cnt) : 0;
  for (size_t step = 0; step < count && out->size() < wanted; ++step) {
    const TB_BillRecord& record = at(filter.b_back_range ? count - 1 - step : step);
    if (MeetsRequest(filter, record)) out->push_back(record);
  }
}

}  // namespace

bool MeetsRequest(const BRRequestFilter& filter, const TB_BillRecord& record) {
  if (filter.t_from != 0 && record.t_time < filter.t_from) return false;
  // The range is half open: a bill at t_from matches, one at t_to does not.
  if (filter.t_to != 0 && record.t_time >= filter.t_to) return false;
  if (filter.person != 0 && record.person != filter.person) return false;
  if (filter.accounting_account != 0 && record.accounting_account != filter.accounting_account) return false;
  if (filter.br_automation != 0 &&
      ((record.entity_flag & FLAG_BY_AUTOMATION) == 0 || record.create_by != filter.br_automation)) {
    return false;
  }
  if (!filter.vec_bill_type.empty() && !InSet(filter.vec_bill_type, record.bill_type)) return false;
  if (!filter.vec_project.empty() && !InSet(filter.vec_project, record.project)) return false;
  return true;
}

int32_t SelectBillRecords(const std::vector<TB_BillRecord>& records, const BRRequestFilter& filter,
                          std::vector<TB_BillRecord>* out) {
  // Clearing comes first, so `out` must not be the vector passed as `records`.
  out->clear();
  if (filter.vec_order_fn.empty() && !filter.select_fn) {
    Walk(
        records.size(), [&](size_t i) -> const TB_BillRecord& { return records[i]; }, filter, out);
  } else {
    std::vector<const TB_BillRecord*> ordered(records.size());
    for (size_t i = 0; i < records.size(); ++i) ordered[i] = &records[i];
    if (!filter.vec_order_fn.empty()) {
      // Ties keep their order in `records`, so a backward walk takes the later of equal rows
      // first.
      std::stable_sort(ordered.begin(), ordered.end(), [&](const TB_BillRecord* a, const TB_BillRecord* b) {
        return OrderedBefore(filter.vec_order_fn, *a, *b);
      });
    }
    if (filter.select_fn) {
      std::vector<TB_BillRecord> rows;
      rows.reserve(ordered.size());
      for (const TB_BillRecord* row : ordered) rows.push_back(*row);
      filter.select_fn(filter, rows, out);
    } else {
      Walk(
          ordered.size(), [&](size_t i) -> const TB_BillRecord& { return *ordered[i]; }, filter, out);
    }
  }
  // A backward walk collects last to first: matches 2, 4, 7 with max_cnt 2 give 7, 4, turned here
  // into 4, 7. A select function's rows are reversed too.
  if (filter.b_back_range) std::reverse(out->begin(), out->end());
  return static_cast<int32_t>(out->size());
}

}  // namespace tables
