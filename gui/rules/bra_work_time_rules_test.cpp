// The schedule read from the controls' values and its list texts.

#include "gui/rules/bra_work_time_rules.h"

#include <gtest/gtest.h>

#include "base/time/time_calc.h"

namespace {

using bra_rules::WorkTimeInput;

// Runs ReadWorkTime over a table of accepted inputs. Controls that a period hides are given
// leftover values, such as assign 5 for the daily case and day 3 for the weekly one, to check that
// they are stored as 0.
TEST(BraWorkTimeRules, ReadsOneScheduleForEachPeriod) {
  const int32_t ten = base::MakeTime(2026, 3, 1, 10, 0, 0);
  const int32_t noon = base::MakeTime(2026, 3, 1, 12, 0, 0);
  // 08:17 on another day differs from both `ten` and `noon`, so an assigned schedule that took its
  // span from the other two pickers would fail.
  const int32_t minute = base::MakeTime(2026, 3, 5, 8, 17, 0);
  const struct {
    // The inner braces follow the field order of WorkTimeInput: period, assign, day, from, to,
    // assigned.
    WorkTimeInput in;
    int32_t assign, other, from, to;
  } kCases[] = {
      {{1, 5, 3, ten, noon, minute}, 0, 0, ten, noon + 1},            // daily: no assignment kept
      {{3, 2, 3, ten, noon, minute}, 2, 0, ten, noon + 1},            // weekly on Tuesday
      {{4, 30, 3, ten, noon, minute}, 30, 0, ten, noon + 1},          // "31日(并非每月都有)"
      {{4, 31, 3, ten, noon, minute}, 31, 0, ten, noon + 1},          // "每月最后一天"
      {{5, 1, 28, ten, noon, minute}, 1, 28, ten, noon + 1},          // yearly on 2-29
      {{6, 4, 3, ten, noon, minute}, minute, 0, minute, minute + 1},  // assigned minute
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.in.period);
    BRAWorkTime work{};
    ASSERT_EQ(bra_rules::ReadWorkTime(c.in, &work), nullptr);
    EXPECT_EQ(work.period, c.in.period);
    EXPECT_EQ(work.period_assgin, c.assign);
    EXPECT_EQ(work.period_assgin_other, c.other);
    EXPECT_EQ(work.t_from, c.from);
    EXPECT_EQ(work.t_to, c.to);
  }
}

TEST(BraWorkTimeRules, RefusesAMissingPeriodOrChoiceAndAReversedSpan) {
  const int32_t ten = base::MakeTime(2026, 3, 1, 10, 0, 0);
  BRAWorkTime work{};
  // A marker value: the check at the end shows that none of the refusals wrote to `work`.
  work.t_from = 7;
  EXPECT_STREQ(bra_rules::ReadWorkTime({-1, 0, 0, ten, ten + 3600, 0}, &work), "错误的周期");
  // The end stays below the start even after the added second, so the span itself is refused.
  EXPECT_STREQ(bra_rules::ReadWorkTime({1, 0, 0, ten, ten - 3600, 0}, &work), "错误的有效时间段");
  // A weekday, day of the month, month or day of a year left unchosen: a
  // schedule that could never fire.
  EXPECT_STREQ(bra_rules::ReadWorkTime({3, -1, 0, ten, ten + 3600, 0}, &work), "错误的周期");
  EXPECT_STREQ(bra_rules::ReadWorkTime({4, -1, 0, ten, ten + 3600, 0}, &work), "错误的周期");
  // The month is chosen here and the day is not, so the refusal comes from the day combo alone.
  EXPECT_STREQ(bra_rules::ReadWorkTime({5, 1, -1, ten, ten + 3600, 0}, &work), "错误的周期");
  EXPECT_EQ(work.t_from, 7);  // a refused schedule changes nothing
}

TEST(BraWorkTimeRules, ComboItemsFollowThePeriodAndTheYear) {
  EXPECT_EQ(bra_rules::AssignItems(3).front(), "星期日");
  const auto month = bra_rules::AssignItems(4);
  ASSERT_EQ(month.size(), 32u);
  // Indexes 30 and 31 are neighbours with different meanings: the 31st, which some months lack,
  // and the last day of whatever month it is.
  EXPECT_EQ(month[30], "31日(并非每月都有)");
  EXPECT_EQ(month[31], "每月最后一天");
  EXPECT_EQ(bra_rules::AssignItems(5).size(), 12u);
  EXPECT_TRUE(bra_rules::AssignItems(1).empty());
  // Month index 1 is February, so the year decides between 29 and 28 items.
  EXPECT_EQ(bra_rules::DayItems(5, 1, 2024).size(), 29u);
  EXPECT_EQ(bra_rules::DayItems(5, 1, 2025).size(), 28u);
  EXPECT_EQ(bra_rules::DayItems(5, 0, 2025).size(), 31u);
  EXPECT_TRUE(bra_rules::DayItems(4, 1, 2025).empty());
}

TEST(BraWorkTimeRules, RowTextsShowTheLastIncludedMinute) {
  BRAWorkTime work{};
  work.period = BRA_PERIOD_MONTH;
  work.period_assgin = 31;
  work.t_from = base::MakeTime(2026, 1, 1, 10, 0, 0);
  // One second past noon, the form in which ReadWorkTime stores an end of 12:00:00.
  work.t_to = base::MakeTime(2026, 1, 1, 12, 0, 1);
  EXPECT_EQ(bra_rules::RowTexts(work),
            (std::vector<std::string>{"每月", "最后一天", "2026-01-01 10:00", "2026-01-01 12:00"}));
  work.period = BRA_PERIOD_ASSIGN_TIME;
  // The assigned column is read from period_assgin. t_from and t_to stay set, so the empty strings
  // expected below show that they are not printed.
  work.period_assgin = work.t_from;
  EXPECT_EQ(bra_rules::RowTexts(work), (std::vector<std::string>{"指定时间", "2026-01-01 10:00:00", "", ""}));
  work.period = BRA_PERIOD_YEAR;
  // Month and day are zero-based indexes: 1 and 28 read as 02月29日.
  work.period_assgin = 1;
  work.period_assgin_other = 28;
  EXPECT_EQ(bra_rules::RowTexts(work)[1], "02月29日");
}

}  // namespace
