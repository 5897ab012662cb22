/*
 * Sums bill records into one entry per day, then folds those day entries into months, quarters,
 * half years or years. BuildDayTable is the step that reads records and applies the filter, so the
 * folds inherit its choice. Both steps find or make their target through EntryOf, which keeps each
 * table ascending by period start without a final sort.
 */
#include "tables/bill_record_summary.h"

#include <algorithm>
#include <ctime>

#include "base/time_calc.h"

namespace tables {
namespace {

constexpr int64_t kDaySeconds = 86400;

// Binary search needs `set` ascending. An empty set holds no id, so an empty type or project list
// lets no record count.
bool InSet(const std::vector<int32_t>& set, int32_t id) { return std::binary_search(set.begin(), set.end(), id); }

// The time range is half open: a record at t_from counts, one at t_to does not. Zero switches off
// a time, person or account test, but not the two set tests.
bool Counts(const QuickSummaryFilter& filter, const TB_BillRecord& record) {
  if (filter.t_from != 0 && record.t_time < filter.t_from) return false;
  if (filter.t_to != 0 && record.t_time >= filter.t_to) return false;
  if (filter.person != 0 && record.person != filter.person) return false;
  if (filter.accounting_account != 0 && record.accounting_account != filter.accounting_account) return false;
  return InSet(filter.vec_bill_type, record.bill_type) && InSet(filter.vec_project, record.project);
}

// The entry of period `start` in `out` (ascending by `start_field`), made
// when missing.
template <typename Summary>
Summary& EntryOf(std::vector<Summary>* out, int32_t Summary::*start_field, int32_t start) {
  auto at = std::lower_bound(out->begin(), out->end(), start,
                             [&](const Summary& entry, int32_t key) { return entry.*start_field < key; });
  // lower_bound stops at the first entry not before `start`, so inserting there keeps the order
  // the next search relies on. The returned reference lasts only until the next insertion.
  if (at == out->end() || (*at).*start_field != start) {
    Summary entry;
    entry.*start_field = start;
    at = out->insert(at, entry);
  }
  return *at;
}

template <typename Summary, typename From>
void AddSums(Summary* to, const From& from) {
  to->d_income += from.d_income;
  to->d_expense += from.d_expense;
  to->count[0] += from.count[0];
  to->count[1] += from.count[1];
}

// `first_month` maps a month 1-12 to the first month of its period.
template <typename Summary>
void FoldDays(const std::vector<DaySummaryBase>& days, int (*first_month)(int), int32_t Summary::*start_field,
              std::vector<Summary>* out) {
  out->clear();
  for (const DaySummaryBase& day : days) {
    const time_t value = day.t_day;
    struct tm fields = {};
    // UTC matches the day cut in BuildDayTable; local time could move a midnight into the
    // neighbouring month.
    gmtime_r(&value, &fields);
    const int32_t start = base::MonthStartOf(fields.tm_year + 1900, first_month(fields.tm_mon + 1));
    AddSums(&EntryOf(out, start_field, start), day);
  }
}

int SameMonth(int month) { return month; }
// Whole division groups the months by three: for May, (5 - 1) / 3 is 1, and 1 * 3 + 1 gives April.
int QuarterFirstMonth(int month) { return (month - 1) / 3 * 3 + 1; }
int HalfYearFirstMonth(int month) { return month <= 6 ? 1 : 7; }
int January(int) { return 1; }

}  // namespace

void BuildDayTable(const std::vector<TB_BillRecord>& records, const QuickSummaryFilter& filter,
                   std::vector<DaySummaryBase>* days) {
  days->clear();
  for (const TB_BillRecord& record : records) {
    if (!Counts(filter, record)) continue;
    // Division drops the time of day: 90000 / 86400 is 1, so the day starts at 86400.
    const int32_t day = static_cast<int32_t>(record.t_time / kDaySeconds * kDaySeconds);
    DaySummaryBase& entry = EntryOf(days, &DaySummaryBase::t_day, day);
    const double money = record.money;
    if (money > 0) {
      entry.d_income += money;
      ++entry.count[0];
    } else {
      // Expenses keep their minus sign in the sum. A zero amount also lands here and raises
      // count[1].
      entry.d_expense += money;
      ++entry.count[1];
    }
  }
}

void FoldDaysByMonth(const std::vector<DaySummaryBase>& days, std::vector<MonthSummaryBase>* out) {
  FoldDays(days, SameMonth, &MonthSummaryBase::t_month, out);
}

void FoldDaysByQuarter(const std::vector<DaySummaryBase>& days, std::vector<QuarterSummaryBase>* out) {
  FoldDays(days, QuarterFirstMonth, &QuarterSummaryBase::t_quarter, out);
}

void FoldDaysByHalfYear(const std::vector<DaySummaryBase>& days, std::vector<HalfYearSummaryBase>* out) {
  FoldDays(days, HalfYearFirstMonth, &HalfYearSummaryBase::t_half_year, out);
}

void FoldDaysByYear(const std::vector<DaySummaryBase>& days, std::vector<YearSummaryBase>* out) {
  FoldDays(days, January, &YearSummaryBase::t_year, out);
}

}  // namespace tables
