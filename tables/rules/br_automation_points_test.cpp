// Occurrence points of the automatic bill rules: every period kind, the
// window and schedule bounds, merged exclusions, and the preview window
// end; the point table runs under two time zones with the same results.

#include "tables/rules/br_automation_points.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "base/testing/scoped_time_zone.h"
#include "base/time/time_format.h"
#include "base/time/time_parse.h"

namespace {

// The texts give a date alone or with a clock time, and a date alone means its midnight.
int32_t T(const char* text) { return base::ParseDateTime(text); }

// "YYYY-MM-DD hh:mm" of each point.
std::vector<std::string> Texts(const std::set<int32_t>& points) {
  // A set iterates in ascending order, so each expected list must be written in ascending order
  // too.
  std::vector<std::string> texts;
  for (int32_t point : points) texts.push_back(base::FormatDateTime(point, false).substr(0, 16));
  return texts;
}

// What `assign` means depends on the period: a weekday for weekly, a day counted from 0 for
// monthly, a month counted from 0 for yearly with `other` as its day from 0. Hourly, daily and
// working-day schedules ignore both.
BRAWorkTime Work(int32_t period, const char* from, const char* to, int32_t assign = 0, int32_t other = 0) {
  BRAWorkTime work;
  work.t_from = T(from);
  work.t_to = T(to);
  work.period = period;
  work.period_assgin = assign;
  work.period_assgin_other = other;
  return work;
}

BRAExcludeTime Span(int32_t from, int32_t to) {
  BRAExcludeTime span;
  span.t_from = from;
  span.t_to = to;
  return span;
}

// Schedules and spans are functions rather than values, so their texts are parsed anew in each
// run, under the time zone then set. Stored values would be parsed once, under the first zone
// only.
struct PointCase {
  const char* name;
  std::vector<BRAWorkTime> (*schedules)();
  std::vector<BRAExcludeTime> (*excluded)();
  const char* from;  // window; null from is 0
  const char* to;
  std::vector<std::string> want;
};

std::vector<BRAExcludeTime> NoSpans() { return {}; }

const std::vector<PointCase>& PointCases() {
  // In the first case the walk visits 10:30 on 2, 3 and 4 March and stops because 10:30 on the 5th
  // is past t_to. Each is then rounded to midnight, so the first point lies before the window
  // start.
  static const std::vector<PointCase> cases = {
      {"daily, rounded down after the window test",
       [] { return std::vector<BRAWorkTime>{Work(BRA_PERIOD_DAY, "2015-03-02 10:30", "2015-03-05")}; },
       NoSpans,
       "2015-03-02 10:30",
       "2030-01-01",
       {"2015-03-02 00:00", "2015-03-03 00:00", "2015-03-04 00:00"}},
      {"daily, cut by the window end",
       [] { return std::vector<BRAWorkTime>{Work(BRA_PERIOD_DAY, "2015-03-02", "2015-03-09")}; },
       NoSpans,
       "2015-03-03 12:00",
       "2015-03-05",
       {"2015-03-04 00:00"}},
      {"hourly",
       [] { return std::vector<BRAWorkTime>{Work(BRA_PERIOD_HOUR, "2015-03-02 10:30", "2015-03-02 13:00")}; },
       NoSpans,
       nullptr,
       "2030-01-01",
       {"2015-03-02 10:00", "2015-03-02 11:00", "2015-03-02 12:00"}},
      {"working days skip Saturday and Sunday",
       [] { return std::vector<BRAWorkTime>{Work(BRA_PERIOD_WORK_DAY, "2015-03-06 09:00", "2015-03-11")}; },
       NoSpans,
       nullptr,
       "2030-01-01",
       {"2015-03-06 00:00", "2015-03-09 00:00", "2015-03-10 00:00"}},
      {"weekly on Sunday",
       [] { return std::vector<BRAWorkTime>{Work(BRA_PERIOD_WEEK, "2015-03-01", "2015-03-22", 0)}; },
       NoSpans,
       nullptr,
       "2030-01-01",
       {"2015-03-01 00:00", "2015-03-08 00:00", "2015-03-15 00:00"}},
      {"monthly on the 31st skips shorter months; calendar months bound it",
       [] { return std::vector<BRAWorkTime>{Work(BRA_PERIOD_MONTH, "2015-01-31 12:00", "2015-07-15", 30)}; },
       NoSpans,
       nullptr,
       "2030-01-01",
       {"2015-01-31 00:00", "2015-03-31 00:00", "2015-05-31 00:00", "2015-07-31 00:00"}},
      {"monthly on the last day",
       [] { return std::vector<BRAWorkTime>{Work(BRA_PERIOD_MONTH, "2015-12-20", "2016-04-02", 31)}; },
       NoSpans,
       nullptr,
       "2030-01-01",
       {"2015-12-31 00:00", "2016-01-31 00:00", "2016-02-29 00:00", "2016-03-31 00:00", "2016-04-30 00:00"}},
      {"monthly points before t_from count only inside the window",
       [] { return std::vector<BRAWorkTime>{Work(BRA_PERIOD_MONTH, "2015-01-20", "2015-03-01", 4)}; },
       NoSpans,
       "2015-01-20",
       "2030-01-01",
       {"2015-02-05 00:00", "2015-03-05 00:00"}},
      {"yearly on 29 February gives 1 March in common years",
       [] { return std::vector<BRAWorkTime>{Work(BRA_PERIOD_YEAR, "2015-06-01", "2017-01-02", 1, 28)}; },
       NoSpans,
       nullptr,
       "2030-01-01",
       {"2015-03-01 00:00", "2016-02-29 00:00", "2017-03-01 00:00"}},
      {"assigned time inside schedule and window",
       [] {
         // The schedule lasts one second, the shortest that can hold its own start. The assigned
         // time is set afterwards because it must equal the parsed t_from.
         BRAWorkTime once = Work(BRA_PERIOD_ASSIGN_TIME, "2015-05-05 08:15", "2015-05-05 08:15:01");
         once.period_assgin = once.t_from;
         return std::vector<BRAWorkTime>{once};
       },
       NoSpans,
       nullptr,
       "2030-01-01",
       {"2015-05-05 08:15"}},
      {"assigned time equal to the window end",
       [] {
         // The point lies in the schedule as before, and only the window end, which is exclusive,
         // keeps it out.
         BRAWorkTime once = Work(BRA_PERIOD_ASSIGN_TIME, "2015-05-05 08:15", "2015-05-05 08:15:01");
         once.period_assgin = once.t_from;
         return std::vector<BRAWorkTime>{once};
       },
       NoSpans,
       nullptr,
       "2015-05-05 08:15",
       {}},
      {"assigned time equal to t_to",
       [] {
         // Here the window is wide open, and the exclusive t_to of the schedule keeps the point
         // out.
         BRAWorkTime once = Work(BRA_PERIOD_ASSIGN_TIME, "2015-05-05 08:00", "2015-05-05 08:15");
         once.period_assgin = once.t_to;
         return std::vector<BRAWorkTime>{once};
       },
       NoSpans,
       nullptr,
       "2030-01-01",
       {}},
      {"schedules unite without repeats; unknown periods add nothing",
       [] {
         // The weekly schedule gives Monday 2 and 9 March, the working days give Friday 6 and
         // Monday 9, and the 9th appears once in the result. Period 7 matches no known kind.
         return std::vector<BRAWorkTime>{Work(BRA_PERIOD_WEEK, "2015-03-01", "2015-03-11", 1),
                                         Work(BRA_PERIOD_WORK_DAY, "2015-03-06", "2015-03-10"),
                                         Work(7, "2015-03-01", "2015-03-11")};
       },
       NoSpans,
       nullptr,
       "2030-01-01",
       {"2015-03-02 00:00", "2015-03-06 00:00", "2015-03-09 00:00"}},
      {"exclusions, unsorted and overlapping; a span's end is kept, its start removed",
       [] { return std::vector<BRAWorkTime>{Work(BRA_PERIOD_DAY, "2015-03-01", "2015-03-11")}; },
       [] {
         // These merge into [3 March, 6 March) and [8 March, 9 March), which removes the 3rd, 4th,
         // 5th and 8th. The 6th and the 9th are span ends and stay.
         return std::vector<BRAExcludeTime>{Span(T("2015-03-08"), T("2015-03-09")),
                                            Span(T("2015-03-04"), T("2015-03-06")),
                                            Span(T("2015-03-03"), T("2015-03-05"))};
       },
       nullptr,
       "2030-01-01",
       {"2015-03-01 00:00", "2015-03-02 00:00", "2015-03-06 00:00", "2015-03-07 00:00", "2015-03-09 00:00",
        "2015-03-10 00:00"}},
  };
  return cases;
}

// The parameter is the name of the time zone in which the whole table of cases runs.
class RulePoints : public testing::TestWithParam<const char*> {};

TEST_P(RulePoints, EveryPeriodKindGivesTheSameLocalPointsInEveryZone) {
  // Set before the loop, since the case functions and T parse their texts inside it.
  zel_test::ScopedTimeZone zone(GetParam());
  for (const PointCase& c : PointCases()) {
    // The leftover 42 must vanish: if the call did not clear the set, it would show up as an extra
    // point in 1970 in every case.
    std::set<int32_t> points{42};
    const int count =
        tables::ComputeSchedulePoints(c.schedules(), c.excluded(), c.from ? T(c.from) : 0, T(c.to), &points);
    EXPECT_EQ(Texts(points), c.want) << c.name;
    // The returned number is checked on its own, because the text comparison sees only the set.
    EXPECT_EQ(count, static_cast<int>(c.want.size())) << c.name;
  }
}

// New York changes to daylight saving time on 8 March 2015, inside several of the cases, while
// Shanghai has no change that year. Arithmetic that used the process's zone would shift points in
// one run and not in the other.
INSTANTIATE_TEST_SUITE_P(Zones, RulePoints, testing::Values("Asia/Shanghai", "America/New_York"));

TEST(RuleExcludeSpans, OverlappingAndTouchingSpansMerge) {
  // The cases are a span inside another, two that touch in reverse order, a chain and an empty
  // list. In the chain, [10, 20) grows to 22 through [15, 22), which then reaches [21, 30), while
  // [40, 60) stays apart.
  struct {
    std::vector<BRAExcludeTime> in;
    std::vector<std::pair<int32_t, int32_t>> want;
  } cases[] = {
      {{Span(10, 50), Span(20, 30)}, {{10, 50}}},
      {{Span(20, 30), Span(10, 20)}, {{10, 30}}},
      {{Span(40, 60), Span(10, 20), Span(21, 30), Span(15, 22)}, {{10, 30}, {40, 60}}},
      {{}, {}},
  };
  // The loop variable is not const because the merge rewrites `in` in place.
  for (auto& c : cases) {
    tables::MergeExcludeSpans(&c.in);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const BRAExcludeTime& span : c.in) got.emplace_back(span.t_from, span.t_to);
    EXPECT_EQ(got, c.want);
  }
}

TEST(RuleSchedules, EarliestStartAndPreviewWindowEnd) {
  // The second schedule starts earlier and the first ends later, so the two answers come from
  // different entries.
  const std::vector<BRAWorkTime> schedules = {Work(BRA_PERIOD_DAY, "2027-03-01", "2027-05-01"),
                                              Work(BRA_PERIOD_MONTH, "2027-01-10", "2027-04-01", 0)};
  EXPECT_EQ(tables::EarliestScheduleStart(schedules), T("2027-01-10"));
  EXPECT_EQ(tables::EarliestScheduleStart({}), INT32_MAX);
  // With schedules present `now` plays no part: one year on would be 2027-12-14.
  EXPECT_EQ(tables::PreviewWindowEnd(schedules, T("2026-12-14")), T("2027-05-01"));
  EXPECT_EQ(tables::PreviewWindowEnd({}, T("2026-12-14 17:05")), T("2027-12-14 17:05"));
  // 29 February 2025 does not exist, so the date runs on to 1 March with the clock time kept.
  EXPECT_EQ(tables::PreviewWindowEnd({}, T("2024-02-29 08:00")), T("2025-03-01 08:00"));
  // One year later is 2038-12-31, past January 2038, where signed 32-bit time values end, so the
  // largest value stands in for it.
  EXPECT_EQ(tables::PreviewWindowEnd({}, T("2037-12-31")), INT32_MAX);
}

}  // namespace
