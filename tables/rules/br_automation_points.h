#pragma once
// The occurrence points of an automatic bill rule: the times at which its
// schedules want a bill, minus its excluded spans. Times are local time
// values (a UTC breakdown shows the local clock), so a value rounded down to
// a multiple of 86400 is local midnight and the results do not depend on the
// process's time zone.

#include <cstdint>
#include <set>
#include <vector>

#include "md/accounting_db_def.h"

namespace tables {

// Replaces `points` with the points of `schedules` in the window [from, to)
// that no span of `excluded` holds ([t_from, t_to) each; any order, may
// overlap); answers their number. Per schedule, valid in [t_from, t_to):
// - hour, day: every t_from + k * step (3600 or 86400) below t_to and `to`
//   and not below `from`, each rounded down to a multiple of the step;
// - working day, week: the same walk by days, keeping the days that are
//   Monday to Friday, or the weekday period_assgin (0 Sunday);
// - month: in every calendar month from that of t_from to that of t_to,
//   day period_assgin + 1 at 00:00, or the last day when period_assgin is
//   31; a month without that day has no point;
// - year: in every year from that of t_from to that of t_to, month
//   period_assgin + 1, day period_assgin_other + 1 at 00:00 (a day past the
//   month's end runs on into the next month);
// - assigned time: period_assgin when it lies in the schedule and window;
// - any other period: nothing.
// Month and year points are bounded by the window and by the calendar
// months or years of the schedule, not by its exact times.
int ComputeSchedulePoints(const std::vector<BRAWorkTime>& schedules, const std::vector<BRAExcludeTime>& excluded,
                          int32_t from, int32_t to, std::set<int32_t>* points);

// Sorts `spans` by t_from and merges spans that overlap or touch.
void MergeExcludeSpans(std::vector<BRAExcludeTime>* spans);

// The smallest t_from of `schedules`; INT32_MAX when there is none.
int32_t EarliestScheduleStart(const std::vector<BRAWorkTime>& schedules);

// The end of the window in which a rule's points are previewed: the latest
// t_to of `schedules`, or, when there is none, the same clock time one year
// after `now` (INT32_MAX when that is past the range of time values).
int32_t PreviewWindowEnd(const std::vector<BRAWorkTime>& schedules, int32_t now);

}  // namespace tables
