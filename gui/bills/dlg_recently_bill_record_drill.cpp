// CDlgRecentlyBillRecord: the drill-down from a sum row to the bills of its
// period, listed by CDlgPopBRList.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "base/time/time_calc.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/bills/dlg_pop_br_list.h"
#include "gui/bills/dlg_recently_bill_record.h"
#include "tables/views/quick_summary_ranges.h"
#include "ui/lists/ui_list_view.h"

namespace {

// A strict order on t_time alone. It is the request's one order function, and the binary searches
// of SelectPeriodBills depend on rows ordered this way.
bool EarlierTime(const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time < b.t_time; }

// Needs ids in ascending order; PeriodRequest sorts both of its sets for this.
template <class Sorted>
bool Contains(const Sorted& ids, int32_t id) {
  return std::binary_search(ids.begin(), ids.end(), id);
}

// The first second after the period of list type `list_type` that starts at
// `start`; INT32_MAX past the time field's end.
int32_t PeriodEnd(int32_t list_type, int32_t start) {
  // Holds the period's last second, inclusive; -1 stands for no period. Being 64 bits wide, it can
  // take the + 1 below without overflow near the end of the time field.
  int64_t last = -1;
  switch (list_type) {
    case CDlgRecentlyBillRecord::kListDay: last = int64_t{start} + 86399; break;
    case CDlgRecentlyBillRecord::kListMonth: last = base::MonthEnd(start); break;
    case CDlgRecentlyBillRecord::kListQuarter: last = base::QuarterEnd(start); break;
    case CDlgRecentlyBillRecord::kListHalfYear: last = base::HalfYearEnd(start); break;
    case CDlgRecentlyBillRecord::kListYear: last = base::YearEnd(start); break;
    default: break;
  }
  if (last < 0) return start;  // an unknown kind or no calendar: an empty range
  return static_cast<int32_t>(std::min<int64_t>(last + 1, INT32_MAX));
}

// The period start of row `row` of the sum item (Vec, `key`); -1 when the
// row is not there.
template <class Vec, class Row>
int64_t RowStart(const char* key, int row, int32_t Row::*start) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  const auto* sums = pool != nullptr ? static_cast<const Vec*>(pool->GetData(MdClassOf<Vec>(), key)) : nullptr;
  // The list's row number is used directly as the index into the published sums, so the list must
  // show them in the order of the vector.
  if (sums == nullptr || row < 0 || static_cast<size_t>(row) >= sums->vec_summary.size()) return -1;
  return sums->vec_summary[static_cast<size_t>(row)].*start;
}

// Each list type must name the summary class its list is filled with: the class is part of the
// pool lookup, and the item found is cast to it unchecked.
int64_t PeriodStartOfRow(const CDataListCtrl& list, int row) {
  const char* key = list.GetStateKey();
  switch (list.GetListType()) {
    case CDlgRecentlyBillRecord::kListDay: return RowStart<VEC_DaySummaryBase>(key, row, &DaySummaryBase::t_day);
    case CDlgRecentlyBillRecord::kListMonth:
      return RowStart<VEC_MonthSummaryBase>(key, row, &MonthSummaryBase::t_month);
    case CDlgRecentlyBillRecord::kListQuarter:
      return RowStart<VEC_QuarterSummaryBase>(key, row, &QuarterSummaryBase::t_quarter);
    case CDlgRecentlyBillRecord::kListHalfYear:
      return RowStart<VEC_HalfYearSummaryBase>(key, row, &HalfYearSummaryBase::t_half_year);
    case CDlgRecentlyBillRecord::kListYear: return RowStart<VEC_YearSummaryBase>(key, row, &YearSummaryBase::t_year);
    default: return -1;
  }
}

}  // namespace

// Two binary searches bound the period, then a single pass applies the other conditions. Matches
// are appended without clearing `selected`, so rows already in it count towards max_cnt.
void CDlgRecentlyBillRecord::SelectPeriodBills(const BRRequestFilter& request, const std::vector<TB_BillRecord>& rows,
                                               std::vector<TB_BillRecord>* selected) {
  const auto by_time = [](const TB_BillRecord& bill, int32_t t) { return bill.t_time < t; };
  const auto first = std::lower_bound(rows.begin(), rows.end(), request.t_from, by_time);
  // Searching on from `first` keeps the range valid when t_to is not after t_from: `last` is then
  // `first`, and nothing is selected. A bill exactly at t_to is left out.
  const auto last = std::lower_bound(first, rows.end(), request.t_to, by_time);
  for (auto it = first; it != last && static_cast<int64_t>(selected->size()) < request.max_cnt; ++it) {
    const TB_BillRecord& bill = *it;
    if (request.person != 0 && bill.person != request.person) continue;
    if (request.accounting_account != 0 && bill.accounting_account != request.accounting_account) continue;
    // An empty set lets every category through, and the next line does the same for projects.
    // PeriodRequest therefore converts a condition's sets before they get here.
    if (!request.vec_bill_type.empty() && !Contains(request.vec_bill_type, bill.bill_type)) continue;
    if (!request.vec_project.empty() && !Contains(request.vec_project, bill.project)) continue;
    selected->push_back(bill);
  }
}

// For the March 2024 row under a condition from 03-02 09:00 to 03-02 23:59:59, the request runs
// from 03-02 09:00 up to, but not including, 03-03 00:00. An unlimited condition gives the whole
// month, 03-01 to 04-01.
BRRequestFilter CDlgRecentlyBillRecord::PeriodRequest(int32_t list_type, int32_t start,
                                                      const QuickSummaryFilter& condition) {
  BRRequestFilter request;
  request.vec_order_fn.assign(1, &EarlierTime);
  request.select_fn = &CDlgRecentlyBillRecord::SelectPeriodBills;
  // The row's sum counted only the bills inside the condition's range: the
  // period is cut to it on both sides (0 leaves a side open), its end day
  // to its last second included.
  request.t_from = condition.t_from != 0 ? std::max(start, condition.t_from) : start;
  const int32_t end = PeriodEnd(list_type, start);
  // The condition's end is the last second counted, while the request's end is the first second
  // left out, so the bound is converted before the two ends are compared.
  request.t_to = condition.t_to != 0 ? std::min(end, CZELUser::QuickSumEndBound(condition.t_to)) : end;
  request.person = condition.person;
  request.accounting_account = condition.accounting_account;
  // An empty set counted no bill in the row's sum; the request's would take every one.
  request.vec_project = tables::BillRequestIds(condition.vec_project);
  request.vec_bill_type = tables::BillRequestIds(condition.vec_bill_type);
  // SelectPeriodBills looks ids up by binary search, so both sets must be in ascending order
  // before the request is used.
  std::sort(request.vec_project.begin(), request.vec_project.end());
  std::sort(request.vec_bill_type.begin(), request.vec_bill_type.end());
  // No practical cap: the list should hold as many bills as the row's sum counted.
  request.max_cnt = INT32_MAX;
  return request;
}

// Splits `start` in UTC, like the condition text. An unknown list type gives an empty title.
std::string CDlgRecentlyBillRecord::PeriodTitle(int32_t list_type, int32_t start) {
  static const char* const kWeekdays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  static const char* const kQuarters[] = {"一季度", "二季度", "三季度", "四季度"};
  const time_t seconds = start;
  std::tm t{};
  gmtime_r(&seconds, &t);
  const int year = t.tm_year + 1900;
  char title[128] = "";
  switch (list_type) {
    case kListDay:
      std::snprintf(title, sizeof title, "%04d-%02d-%02d 【%s】当天的账单", year, t.tm_mon + 1, t.tm_mday,
                    kWeekdays[t.tm_wday]);
      break;
    case kListMonth: std::snprintf(title, sizeof title, "%04d-%02d 当月的账单", year, t.tm_mon + 1); break;
    // tm_mon counts from 0, so October is 9 and 9 / 3 = 3 picks the fourth name.
    case kListQuarter: std::snprintf(title, sizeof title, "%04d年 【%s】的账单", year, kQuarters[t.tm_mon / 3]); break;
    case kListHalfYear:
      std::snprintf(title, sizeof title, "%04d年, %s的账单", year, t.tm_mon < 6 ? "【上半年】" : "【下半年】");
      break;
    case kListYear: std::snprintf(title, sizeof title, "%04d年的账单", year); break;
    default: break;
  }
  return title;
}

void CDlgRecentlyBillRecord::DrillDown(CDataListCtrl* list) {
  // With no row selected GetNextItem gives -1, which RowStart turns down, so nothing opens.
  const int64_t start = PeriodStartOfRow(*list, list->GetNextItem(-1, ui::LVNI_SELECTED));
  if (start < 0) return;
  const int32_t list_type = list->GetListType();
  const auto period = static_cast<int32_t>(start);
  // Uses the condition last published, not the controls as they stand now, because the row's sum
  // was counted under that one.
  CDlgPopBRList bills(PeriodTitle(list_type, period), PeriodRequest(list_type, period, shown_filter_), this);
  bills.DoModal();
}
