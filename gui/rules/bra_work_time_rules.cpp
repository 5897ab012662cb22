/*
 * Turns schedule periods into combo items, control visibility and list texts, and turns control
 * values back into a BRAWorkTime. The functions share one period numbering, 0 to 6, which also
 * indexes the name tables. ReadWorkTime asks ControlsFor which choices count, so what is shown and
 * what is required stay in step. Spans are stored half open: ReadWorkTime adds a second to the
 * chosen end and RowTexts takes it off again.
 */
#include "gui/rules/bra_work_time_rules.h"

#include <cstdio>
#include <ctime>

#include "base/time/local_now.h"
#include "base/time/time_calc.h"

namespace bra_rules {

namespace {

constexpr int32_t kPeriodWeek = 3;
constexpr int32_t kPeriodMonth = 4;
constexpr int32_t kPeriodYear = 5;
constexpr int32_t kPeriodAssign = 6;

const char* const kWeekdays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

struct tm FieldsOf(int32_t value) {
  // gmtime_r applies no zone shift, which is right here because a time value already holds local
  // clock seconds.
  const time_t seconds = value;
  struct tm fields {};
  gmtime_r(&seconds, &fields);
  return fields;
}

// Both numbers are passed whatever the format; one with a single %d ignores `b`. The longest combo
// text, "29日(并非每月都有)", takes 25 bytes in UTF-8 and fits.
std::string Format(const char* format, int a, int b) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

const std::vector<std::string>& PeriodItems() {
  static const std::vector<std::string> items = {"每小时", "每天", "每工作日(1 ~ 5)", "每周",
                                                 "每月",   "每年", "指定时间执行"};
  return items;
}

const char* PeriodListName(int32_t period) {
  static const char* const kNames[] = {"每小时", "每天", "每工作日(1 ~ 5)", "每周", "每月", "每年", "指定时间"};
  return period >= 0 && period <= kPeriodAssign ? kNames[period] : "";
}

std::vector<std::string> AssignItems(int32_t period) {
  std::vector<std::string> items;
  if (period == kPeriodWeek) {
    items.assign(std::begin(kWeekdays), std::end(kWeekdays));
  } else if (period == kPeriodMonth) {
    // The item index is the day less one, so index 28 is the 29th. The last-day entry lands on
    // index 31, the value RowTexts tests for.
    for (int day = 1; day <= 28; ++day) items.push_back(Format("%d日", day, 0));
    for (int day = 29; day <= 31; ++day) items.push_back(Format("%d日(并非每月都有)", day, 0));
    items.push_back("每月最后一天");
  } else if (period == kPeriodYear) {
    for (int month = 1; month <= 12; ++month) items.push_back(Format("%d月", month, 0));
  }
  return items;
}

std::vector<std::string> DayItems(int32_t period, int32_t month_index, int year) {
  std::vector<std::string> items;
  if (period != kPeriodYear || month_index < 0 || month_index > 11) return items;
  const int32_t first = base::MonthStartOf(year, month_index + 1);
  const int32_t last = base::MonthEndOf(year, month_index + 1);
  // The + 1 counts the month's last second: for February 2024, 2505599 + 1 over 86400 gives 29. A
  // negative bound means no usable month, and 31 days are offered.
  const int days = first < 0 || last < 0 ? 31 : (last - first + 1) / 86400;
  for (int day = 1; day <= days; ++day) items.push_back(Format("%d日", day, 0));
  return items;
}

ShownControls ControlsFor(int32_t period) {
  const bool label = period >= kPeriodWeek && period <= kPeriodAssign;
  return {label, period >= kPeriodWeek && period <= kPeriodYear, period == kPeriodYear, period == kPeriodAssign};
}

std::string MinuteText(int32_t value) {
  const struct tm f = FieldsOf(value);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
                f.tm_min);
  return text;
}

std::string SecondText(int32_t value) {
  const struct tm f = FieldsOf(value);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday,
                f.tm_hour, f.tm_min, f.tm_sec);
  return text;
}

std::vector<std::string> RowTexts(const BRAWorkTime& work) {
  std::string assigned;
  // The range check guards the table lookup; a weekday outside 0 to 6 leaves the column empty.
  if (work.period == kPeriodWeek && work.period_assgin >= 0 && work.period_assgin < 7) {
    assigned = kWeekdays[work.period_assgin];
  } else if (work.period == kPeriodMonth) {
    assigned = work.period_assgin == 31 ? "最后一天" : Format("%d日", work.period_assgin + 1, 0);
  } else if (work.period == kPeriodYear) {
    assigned = Format("%02d月%02d日", work.period_assgin + 1, work.period_assgin_other + 1);
  } else if (work.period == kPeriodAssign) {
    assigned = SecondText(work.period_assgin);
  }
  if (work.period == kPeriodAssign) return {PeriodListName(work.period), assigned, "", ""};
  // t_to is one past the last included second. An end of 12:00:59 is stored as 12:01:00 and must
  // read 12:00, which the subtraction gives.
  return {PeriodListName(work.period), assigned, MinuteText(work.t_from), MinuteText(work.t_to - 1)};
}

const char* ReadWorkTime(const WorkTimeInput& in, BRAWorkTime* out) {
  if (in.period < 0 || in.period > kPeriodAssign) return "错误的周期";
  BRAWorkTime work{};
  work.period = static_cast<BraPeriod>(in.period);
  const ShownControls shown = ControlsFor(in.period);
  if ((shown.assign && in.assign < 0) || (shown.day && in.day < 0)) return "错误的周期";
  // A choice left over in a hidden combo is dropped: a daily schedule with assign 5 stores 0.
  work.period_assgin = shown.assign ? in.assign : 0;
  work.period_assgin_other = shown.day ? in.day : 0;
  if (in.period == kPeriodAssign) {
    work.t_from = in.assigned;
    work.period_assgin = in.assigned;
    // An assigned time becomes a span of one second, and the from and to values of the input are
    // ignored.
    work.t_to = in.assigned + 1;
  } else {
    work.t_from = in.from;
    work.t_to = in.to + 1;
  }
  // Because the end was raised by one, equal times pass: 100 to 100 is stored as 100 to 101. An
  // end of 99 is stored as 100 and refused.
  if (work.t_from >= work.t_to) return "错误的有效时间段";
  *out = work;
  return nullptr;
}

}  // namespace bra_rules
