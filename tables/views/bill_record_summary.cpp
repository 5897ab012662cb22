#include "tables/views/bill_record_summary.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>

#include "base/time/time_calc.h"
#include "tables/views/id_set.h"

namespace tables {
namespace {

constexpr int64_t kDaySeconds = 86400;

// Every day a 32-bit time can fall on, truncated toward zero as the day
// key is: t_time / 86400 lies in [-kDaysEachSide, kDaysEachSide].
constexpr int32_t kDaysEachSide = INT32_MAX / kDaySeconds + 1;

// Each day's sums while a table is built, indexed by the day counted from
// the earliest a 32-bit time falls on, so a bill finds its day without a
// lookup and the days come out ascending. [0] holds the amounts above 0,
// [1] the others, chosen by index rather than by a branch: the sign of the
// next bill cannot be guessed.
struct DaySums {
  double sum[2];
  int32_t count[2];
};

// The filter's tests on a bill's own fields, an open time bound made a
// limit every bill is within, so each bound is one compare.
struct BillTest {
  int64_t from, to;  // t_time in [from, to)
  int32_t person, account;
  explicit BillTest(const QuickSummaryFilter& filter)
      : from(filter.t_from != 0 ? filter.t_from : INT64_MIN),
        to(filter.t_to != 0 ? filter.t_to : INT64_MAX),
        person(filter.person),
        account(filter.accounting_account) {}
  bool Passes(const TB_BillRecord& record) const {
    return record.t_time >= from && record.t_time < to && (person == 0 || record.person == person) &&
           (account == 0 || record.accounting_account == account);
  }
};

// The entry of period `start` in `out` (ascending by `start_field`), made
// when missing.
template <typename Summary>
Summary& EntryOf(std::vector<Summary>* out, int32_t Summary::*start_field, int32_t start) {
  auto at = std::lower_bound(out->begin(), out->end(), start,
                             [&](const Summary& entry, int32_t key) { return entry.*start_field < key; });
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
    gmtime_r(&value, &fields);
    const int32_t start = base::MonthStartOf(fields.tm_year + 1900, first_month(fields.tm_mon + 1));
    AddSums(&EntryOf(out, start_field, start), day);
  }
}

int SameMonth(int month) { return month; }
int QuarterFirstMonth(int month) { return (month - 1) / 3 * 3 + 1; }
int HalfYearFirstMonth(int month) { return month <= 6 ? 1 : 7; }
int January(int) { return 1; }

}  // namespace

namespace {

// Whether the filter counts `record`: its own fields, then its two id sets.
bool Counts(const BillTest& test, const IdSet& bill_types, const IdSet& projects, const TB_BillRecord& record) {
  return test.Passes(record) && bill_types.Has(record.bill_type) && projects.Has(record.project);
}

int32_t DayOf(const TB_BillRecord& record) { return static_cast<int32_t>(record.t_time / kDaySeconds * kDaySeconds); }

void AddBill(DaySummaryBase* entry, double money) {
  if (money > 0) {
    entry->d_income += money;
    ++entry->count[0];
  } else {
    entry->d_expense += money;
    ++entry->count[1];
  }
}

}  // namespace

void BuildDayTable(const std::vector<TB_BillRecord>& records, const QuickSummaryFilter& filter,
                   std::vector<DaySummaryBase>* days) {
  days->clear();
  const BillTest test(filter);
  const IdSet bill_types(filter.vec_bill_type);
  const IdSet projects(filter.vec_project);
  std::vector<DaySums> sums(static_cast<size_t>(2 * kDaysEachSide + 1));
  int32_t first = kDaysEachSide, last = -kDaysEachSide;
  for (const TB_BillRecord& record : records) {
    if (!Counts(test, bill_types, projects, record)) continue;
    const int32_t day = record.t_time / static_cast<int32_t>(kDaySeconds);
    DaySums& entry = sums[static_cast<size_t>(day + kDaysEachSide)];
    const size_t side = record.money > 0 ? 0 : 1;
    entry.sum[side] += record.money;
    ++entry.count[side];
    first = std::min(first, day);
    last = std::max(last, day);
  }
  for (int32_t day = first; day <= last; ++day) {
    const DaySums& entry = sums[static_cast<size_t>(day + kDaysEachSide)];
    if (entry.count[0] + entry.count[1] == 0) continue;
    DaySummaryBase& out = days->emplace_back();
    out.t_day = static_cast<int32_t>(day * kDaySeconds);
    out.d_income = entry.sum[0];
    out.d_expense = entry.sum[1];
    out.count[0] = entry.count[0];
    out.count[1] = entry.count[1];
  }
}

void ExtendDayTable(const std::vector<TB_BillRecord>& records, size_t from, const QuickSummaryFilter& filter,
                    std::vector<DaySummaryBase>* days) {
  const BillTest test(filter);
  const IdSet bill_types(filter.vec_bill_type);
  const IdSet projects(filter.vec_project);
  for (size_t i = from; i < records.size(); ++i) {
    const TB_BillRecord& record = records[i];
    if (Counts(test, bill_types, projects, record))
      AddBill(&EntryOf(days, &DaySummaryBase::t_day, DayOf(record)), record.money);
  }
}

bool SameSummaryFilter(const QuickSummaryFilter& a, const QuickSummaryFilter& b) {
  return a.t_from == b.t_from && a.t_to == b.t_to && a.person == b.person &&
         a.accounting_account == b.accounting_account && a.bt_range == b.bt_range &&
         a.project_range == b.project_range && a.bt_root_id == b.bt_root_id && a.prj_root_id == b.prj_root_id &&
         a.vec_project == b.vec_project && a.vec_bill_type == b.vec_bill_type;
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
