#pragma once
// Period sums of bills for the quick statistics: a day table built from
// the bills, folded into months, quarters, half-years or years.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"

namespace tables {

// Replaces `days` with one entry per day (t_time / 86400 * 86400) holding
// bills of `records` that `filter` counts, ascending by day: amounts above
// 0 add to d_income and count[0], the others (0 included) to d_expense and
// count[1]. A bill counts when it lies in [t_from, t_to) (a zero bound is
// open), matches person and accounting_account unless they are 0, and its
// category and project are both in the filter's ascending id sets (an
// empty set counts nothing). bt_range, project_range and the root ids are
// not read: the sets already hold what is wanted.
void BuildDayTable(const std::vector<TB_BillRecord>& records, const QuickSummaryFilter& filter,
                   std::vector<DaySummaryBase>* days);

// Adds the bills of `records` from index `from` on that `filter` counts to
// `days`, the table BuildDayTable made of the records before `from` with
// the same filter, keeping it ascending by day. Each day's sums take the
// bills in the same order as a whole build, so the result is the table
// BuildDayTable makes of all of `records`, to the bit.
void ExtendDayTable(const std::vector<TB_BillRecord>& records, size_t from, const QuickSummaryFilter& filter,
                    std::vector<DaySummaryBase>* days);

// Whether two filters count the same bills (every field equal).
bool SameSummaryFilter(const QuickSummaryFilter& a, const QuickSummaryFilter& b);

// Replace `out` with the day entries summed per calendar period (the month,
// quarter, half-year or year of each day read as UTC), keyed by the
// period's first second (base::MonthStartOf of its first month), ascending.
void FoldDaysByMonth(const std::vector<DaySummaryBase>& days, std::vector<MonthSummaryBase>* out);
void FoldDaysByQuarter(const std::vector<DaySummaryBase>& days, std::vector<QuarterSummaryBase>* out);
void FoldDaysByHalfYear(const std::vector<DaySummaryBase>& days, std::vector<HalfYearSummaryBase>* out);
void FoldDaysByYear(const std::vector<DaySummaryBase>& days, std::vector<YearSummaryBase>* out);

}  // namespace tables
