#include "tables/views/bill_record_select.h"

#include <algorithm>
#include <utility>

namespace tables {
namespace {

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

// Walks `records` in id order, forward or backward, appending the matches
// until max_cnt of them are found.
void Walk(const std::vector<TB_BillRecord>& records, const BRRequestFilter& filter, std::vector<TB_BillRecord>* out) {
  const size_t wanted = filter.max_cnt > 0 ? static_cast<size_t>(filter.max_cnt) : 0;
  const size_t count = records.size();
  for (size_t step = 0; step < count && out->size() < wanted; ++step) {
    const TB_BillRecord& record = records[filter.b_back_range ? count - 1 - step : step];
    if (MeetsRequest(filter, record)) out->push_back(record);
  }
}

// The walk over ordered rows, without ordering them all: the first max_cnt
// matching rows of the walk are kept in a heap whose top is the last of
// them, so a row that comes after it costs one comparison. Rows are visited
// from the end of the id order whose row the walk meets first, where the
// bills that a time ordering puts first usually lie, so most rows lose at
// once; the rows kept do not depend on it. Ties under the ordering
// functions keep id order, as a stable ordering would.
void WalkOrdered(const std::vector<TB_BillRecord>& records, const BRRequestFilter& filter,
                 std::vector<TB_BillRecord>* out) {
  const size_t wanted = filter.max_cnt > 0 ? static_cast<size_t>(filter.max_cnt) : 0;
  if (wanted == 0) return;
  // Rows lie in id order in `records`, so their addresses break ties.
  auto before = [&](const TB_BillRecord* a, const TB_BillRecord* b) {
    if (OrderedBefore(filter.vec_order_fn, *a, *b)) return true;
    if (OrderedBefore(filter.vec_order_fn, *b, *a)) return false;
    return a < b;
  };
  // True when the walk meets `a` before `b`.
  auto earlier = [&](const TB_BillRecord* a, const TB_BillRecord* b) {
    return filter.b_back_range ? before(b, a) : before(a, b);
  };
  std::vector<const TB_BillRecord*> kept;
  const size_t count = records.size();
  kept.reserve(std::min(wanted, count));
  const bool from_back = count > 1 && earlier(&records[count - 1], &records[0]);
  for (size_t step = 0; step < count; ++step) {
    const TB_BillRecord* row = &records[from_back ? count - 1 - step : step];
    if (!MeetsRequest(filter, *row)) continue;
    if (kept.size() < wanted) {
      kept.push_back(row);
      std::push_heap(kept.begin(), kept.end(), earlier);
    } else if (earlier(row, kept.front())) {
      std::pop_heap(kept.begin(), kept.end(), earlier);
      kept.back() = row;
      std::push_heap(kept.begin(), kept.end(), earlier);
    }
  }
  std::sort_heap(kept.begin(), kept.end(), earlier);
  for (const TB_BillRecord* row : kept) out->push_back(*row);
}

}  // namespace

bool MeetsRequest(const BRRequestFilter& filter, const TB_BillRecord& record) {
  if (filter.t_from != 0 && record.t_time < filter.t_from) return false;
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
  out->clear();
  if (filter.select_fn) {
    std::vector<TB_BillRecord> rows(records);
    std::stable_sort(rows.begin(), rows.end(), [&](const TB_BillRecord& a, const TB_BillRecord& b) {
      return OrderedBefore(filter.vec_order_fn, a, b);
    });
    filter.select_fn(filter, rows, out);
  } else if (!filter.vec_order_fn.empty()) {
    WalkOrdered(records, filter, out);
  } else {
    Walk(records, filter, out);
  }
  if (filter.b_back_range) std::reverse(out->begin(), out->end());
  return static_cast<int32_t>(out->size());
}

namespace {

using OrderFn = bool (*)(const TB_BillRecord&, const TB_BillRecord&);

}  // namespace

bool ComparableRequest(const BRRequestFilter& filter) {
  if (filter.select_fn) return false;
  return std::all_of(filter.vec_order_fn.begin(), filter.vec_order_fn.end(),
                     [](const BROrderFn& fn) { return !fn || fn.target<OrderFn>() != nullptr; });
}

bool SameRequest(const BRRequestFilter& a, const BRRequestFilter& b) {
  if (a.t_from != b.t_from || a.t_to != b.t_to || a.person != b.person ||
      a.accounting_account != b.accounting_account || a.br_automation != b.br_automation || a.max_cnt != b.max_cnt ||
      a.b_back_range != b.b_back_range || a.vec_project != b.vec_project || a.vec_bill_type != b.vec_bill_type ||
      a.vec_order_fn.size() != b.vec_order_fn.size()) {
    return false;
  }
  for (size_t i = 0; i < a.vec_order_fn.size(); ++i) {
    const OrderFn* fa = a.vec_order_fn[i].target<OrderFn>();
    const OrderFn* fb = b.vec_order_fn[i].target<OrderFn>();
    if ((fa == nullptr) != (fb == nullptr) || (fa != nullptr && *fa != *fb)) return false;
  }
  return true;
}

void ExtendSelection(const std::vector<TB_BillRecord>& records, size_t from, const BRRequestFilter& filter,
                     std::vector<TB_BillRecord>* answer) {
  const size_t wanted = filter.max_cnt > 0 ? static_cast<size_t>(filter.max_cnt) : 0;
  // The order of a walk over all rows: the ordering functions (none: id
  // order), ties by id, as the walk breaks them by position; backwards with
  // b_back_range. The answer holds the first `wanted` matching rows of it.
  auto earlier = [&](const TB_BillRecord& a, const TB_BillRecord& b) {
    const TB_BillRecord& x = filter.b_back_range ? b : a;
    const TB_BillRecord& y = filter.b_back_range ? a : b;
    if (OrderedBefore(filter.vec_order_fn, x, y)) return true;
    if (OrderedBefore(filter.vec_order_fn, y, x)) return false;
    return x.id < y.id;
  };
  std::vector<TB_BillRecord> added;
  for (size_t i = from; i < records.size(); ++i)
    if (MeetsRequest(filter, records[i])) added.push_back(records[i]);
  if (added.empty()) return;
  std::sort(added.begin(), added.end(), earlier);
  // Only the appended rows are ordered; the answer, in walk order, is
  // merged with them and cut at `wanted`.
  if (filter.b_back_range) std::reverse(answer->begin(), answer->end());
  std::vector<TB_BillRecord> merged;
  merged.reserve(std::min(wanted, answer->size() + added.size()));
  auto old_row = answer->cbegin();
  auto new_row = added.cbegin();
  while (merged.size() < wanted && (old_row != answer->cend() || new_row != added.cend())) {
    const bool take_new = old_row == answer->cend() || (new_row != added.cend() && earlier(*new_row, *old_row));
    merged.push_back(take_new ? *new_row++ : *old_row++);
  }
  if (filter.b_back_range) std::reverse(merged.begin(), merged.end());
  *answer = std::move(merged);
}

}  // namespace tables
