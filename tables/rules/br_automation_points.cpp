/*
 * Turns schedules into a set of occurrence points and takes the excluded ones out again.
 * ComputeSchedulePoints hands each schedule to the generator for its period, and the generators
 * insert into one shared std::set, which sorts the points and drops repeats between schedules.
 * Hour, day and weekday schedules walk in fixed steps from their start, while month and year
 * schedules build calendar dates and test them against the window. Exclusion comes last, by a
 * binary search that needs the spans sorted and disjoint, so they are merged first.
 */
#include "tables/rules/br_automation_points.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "base/time/time_calc.h"

namespace tables {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

struct tm FieldsOf(int64_t value) {
  const time_t t = static_cast<time_t>(value);
  struct tm fields = {};
  gmtime_r(&t, &fields);
  return fields;
}

// Integer division truncates toward zero, so a negative value that is no multiple needs one step
// less: -1 with step 3600 has quotient 0 and must give -3600, not 0.
int64_t FloorTo(int64_t value, int64_t step) {
  const int64_t q = value / step;
  return (value % step != 0 && value < 0 ? q - 1 : q) * step;
}

// The first value of t_from + k * step (k >= 0) that is not below `from`.
int64_t FirstStepFrom(int64_t t_from, int64_t from, int64_t step) {
  // Without this exit a window that starts before the schedule would make the difference below
  // negative.
  if (from <= t_from) return t_from;
  // Rounds the distance up to whole steps. With t_from 100 and step 3600, from 3700 gives 3700
  // itself, and from 3701 gives 7300.
  return t_from + (from - t_from + step - 1) / step * step;
}

// Adds `point` when it lies in [from, to). A failed date conversion (-1)
// and the zero value are never points.
void AddInWindow(int32_t point, int32_t from, int32_t to, std::set<int32_t>* points) {
  // Zero is also MonthPoint's answer for a month without the wanted day, and a window starting at
  // 0 would otherwise let it in.
  if (point == 0 || point == -1) return;
  if (point >= from && point < to) points->insert(point);
}

// Hourly or daily: every step from t_from, rounded down to the step.
void AddStepPoints(const BRAWorkTime& work, int64_t step, int32_t from, int32_t to, std::set<int32_t>* points) {
  const int64_t end = std::min<int64_t>(work.t_to, to);
  // The counter is 64 bits wide, so the last step past an end near INT32_MAX cannot overflow.
  for (int64_t c = FirstStepFrom(work.t_from, from, step); c < end; c += step) {
    // Rounding follows the window test, so a point may lie before `from` or t_from: a start at
    // 10:30 yields 10:00 when hourly.
    points->insert(static_cast<int32_t>(FloorTo(c, step)));
  }
}

// A weekly schedule whose period_assgin is outside 0 to 6 matches no day.
bool DayFits(const BRAWorkTime& work, int weekday) {
  if (work.period == BRA_PERIOD_WEEK) return weekday == work.period_assgin;
  return weekday != 0 && weekday != 6;
}

// Working days or one weekday: every day from t_from whose weekday fits.
void AddWeekdayPoints(const BRAWorkTime& work, int32_t from, int32_t to, std::set<int32_t>* points) {
  const int64_t end = std::min<int64_t>(work.t_to, to);
  for (int64_t c = FirstStepFrom(work.t_from, from, kDay); c < end; c += kDay) {
    if (DayFits(work, FieldsOf(c).tm_wday)) points->insert(static_cast<int32_t>(FloorTo(c, kDay)));
  }
}

// `day_index` counts from 0: for February 2015, 27 gives the 28th, 28 gives 0 (no such day) and 31
// gives the 28th as the last day.
int32_t MonthPoint(int year, int month, int32_t day_index) {
  const int32_t days = base::DaysInMonth(year, month);
  // Must come before the length test, which 31 would fail in every month.
  if (day_index == 31) return base::MakeTime(year, month, days, 0, 0, 0);
  if (day_index >= days) return 0;
  return base::MakeTime(year, month, day_index + 1, 0, 0, 0);
}

void AddMonthPoints(const BRAWorkTime& work, int32_t from, int32_t to, std::set<int32_t>* points) {
  const struct tm first = FieldsOf(work.t_from);
  const struct tm last = FieldsOf(work.t_to);
  const int first_year = first.tm_year + 1900;
  const int last_year = last.tm_year + 1900;
  for (int year = first_year; year <= last_year; ++year) {
    // Only the first and last year are cut. From 2015-12-20 to 2016-04-02 this visits December,
    // then January to April.
    const int month_from = year == first_year ? first.tm_mon + 1 : 1;
    const int month_to = year == last_year ? last.tm_mon + 1 : 12;
    for (int month = month_from; month <= month_to; ++month) {
      AddInWindow(MonthPoint(year, month, work.period_assgin), from, to, points);
    }
  }
}

void AddYearPoints(const BRAWorkTime& work, int32_t from, int32_t to, std::set<int32_t>* points) {
  const int last_year = FieldsOf(work.t_to).tm_year + 1900;
  for (int year = FieldsOf(work.t_from).tm_year + 1900; year <= last_year; ++year) {
    AddInWindow(base::MakeTime(year, work.period_assgin + 1, work.period_assgin_other + 1, 0, 0, 0), from, to, points);
  }
}

void AddAssignedPoint(const BRAWorkTime& work, int32_t from, int32_t to, std::set<int32_t>* points) {
  // Here period_assgin is the time value itself, not an index.
  const int32_t point = work.period_assgin;
  if (point >= from && point < to && point >= work.t_from && point < work.t_to) points->insert(point);
}

void AddSchedulePoints(const BRAWorkTime& work, int32_t from, int32_t to, std::set<int32_t>* points) {
  switch (work.period) {
    case BRA_PERIOD_HOUR: return AddStepPoints(work, kHour, from, to, points);
    case BRA_PERIOD_DAY: return AddStepPoints(work, kDay, from, to, points);
    case BRA_PERIOD_WORK_DAY:
    case BRA_PERIOD_WEEK: return AddWeekdayPoints(work, from, to, points);
    case BRA_PERIOD_MONTH: return AddMonthPoints(work, from, to, points);
    case BRA_PERIOD_YEAR: return AddYearPoints(work, from, to, points);
    case BRA_PERIOD_ASSIGN_TIME: return AddAssignedPoint(work, from, to, points);
    default: return;
  }
}

// True when a span of `merged` (sorted, disjoint) holds `point`: only the
// span with the greatest start not above the point can.
bool IsExcluded(const std::vector<BRAExcludeTime>& merged, int32_t point) {
  // With spans [10, 30) and [40, 60), point 30 finds the first span and stays, 40 finds the second
  // and is excluded, and 5 has no span before it.
  auto after = std::upper_bound(merged.begin(), merged.end(), point,
                                [](int32_t p, const BRAExcludeTime& span) { return p < span.t_from; });
  return after != merged.begin() && point < std::prev(after)->t_to;
}

}  // namespace

int ComputeSchedulePoints(const std::vector<BRAWorkTime>& schedules, const std::vector<BRAExcludeTime>& excluded,
                          int32_t from, int32_t to, std::set<int32_t>* points) {
  points->clear();
  for (const BRAWorkTime& work : schedules) AddSchedulePoints(work, from, to, points);
  // Stored rules hold merged spans already; a merged copy keeps the search
  // right for any caller's spans.
  std::vector<BRAExcludeTime> merged = excluded;
  MergeExcludeSpans(&merged);
  for (auto it = points->begin(); it != points->end();) {
    // erase answers the next element, so the loop never advances an iterator it has just
    // invalidated.
    it = IsExcluded(merged, *it) ? points->erase(it) : std::next(it);
  }
  return static_cast<int>(points->size());
}

void MergeExcludeSpans(std::vector<BRAExcludeTime>* spans) {
  std::stable_sort(spans->begin(), spans->end(),
                   [](const BRAExcludeTime& a, const BRAExcludeTime& b) { return a.t_from < b.t_from; });
  std::vector<BRAExcludeTime> merged;
  for (const BRAExcludeTime& span : *spans) {
    if (!merged.empty() && span.t_from <= merged.back().t_to) {
      // The maximum keeps a wide span whole when a later one lies inside it: [10, 50) and [20, 30)
      // stay [10, 50).
      merged.back().t_to = std::max(merged.back().t_to, span.t_to);
    } else {
      merged.push_back(span);
    }
  }
  *spans = std::move(merged);
}

int32_t EarliestScheduleStart(const std::vector<BRAWorkTime>& schedules) {
  int32_t earliest = INT32_MAX;
  for (const BRAWorkTime& work : schedules) earliest = std::min(earliest, work.t_from);
  return earliest;
}

int32_t PreviewWindowEnd(const std::vector<BRAWorkTime>& schedules, int32_t now) {
  if (!schedules.empty()) {
    // Starting from a real t_to instead of 0 keeps the answer right when all ends are negative.
    int32_t latest = schedules.front().t_to;
    for (const BRAWorkTime& work : schedules) latest = std::max(latest, work.t_to);
    return latest;
  }
  const struct tm fields = FieldsOf(now);
  const int32_t end = base::MakeTime(fields.tm_year + 1900 + 1, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                                     fields.tm_min, fields.tm_sec);
  return end == -1 ? INT32_MAX : end;
}

}  // namespace tables
