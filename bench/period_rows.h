#pragma once
// The period sums of the quick statistics as a plain reference makes them:
// one pass over the bills into days, the days folded into periods (mode 1
// day, 2 month, 3 quarter, 4 half-year, 5 year), each row formatted as the
// sum lists show it; and the amount and time texts the bill lists show.

#include <QString>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "base/time/time_calc.h"
#include "md/accounting_db_def.h"
#include "ui/windows/ui_text.h"

namespace zel_bench {

using TextRow = std::vector<QString>;

struct PeriodSum {
  double income = 0;
  double expense = 0;
  int count[2] = {0, 0};
};

inline std::tm UtcFields(int32_t value) {
  const time_t seconds = value;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  return parts;
}

// "YYYY-MM-DD hh:mm" of `value` broken down as UTC, as the bill lists show a time.
inline QString MinuteText(int32_t value) {
  const std::tm f = UtcFields(value);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
                f.tm_min);
  return ui::UiText::ToQt(text);
}

inline QString Amount(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2lf", value);
  return ui::UiText::ToQt(text);
}

inline QString PeriodLabel(int mode, int32_t start) {
  static const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
  static const char* const kQuarters[] = {"一季度", "二季度", "三季度", "四季度"};
  const std::tm f = UtcFields(start);
  const int year = f.tm_year + 1900;
  char text[64];
  switch (mode) {
    case 1:
      std::snprintf(text, sizeof text, "%04d-%02d-%02d 【%s】", year, f.tm_mon + 1, f.tm_mday, kWeekdays[f.tm_wday]);
      break;
    case 2: std::snprintf(text, sizeof text, "%04d年 %02d月", year, f.tm_mon + 1); break;
    case 3: std::snprintf(text, sizeof text, "%04d年 【%s】", year, kQuarters[f.tm_mon / 3]); break;
    case 4: std::snprintf(text, sizeof text, "%04d年 【%s】", year, f.tm_mon < 6 ? "上半年" : "下半年"); break;
    default: std::snprintf(text, sizeof text, "%04d年", year); break;
  }
  return ui::UiText::ToQt(text);
}

inline int32_t PeriodOf(int mode, int32_t day) {
  switch (mode) {
    case 1: return day;
    case 2: return base::MonthStart(day);
    case 3: return base::QuarterStart(day);
    case 4: return base::HalfYearStart(day);
    default: return base::YearStart(day);
  }
}

// The day a bill's time falls on, as the period sums count it.
inline int32_t DayOf(int32_t t_time) { return t_time / 86400 * 86400; }

inline void AddToSum(PeriodSum* sum, double money) {
  if (money > 0) {
    sum->income += money;
    ++sum->count[0];
  } else {
    sum->expense += money;
    ++sum->count[1];
  }
}

// The row of the period of `mode` starting at `start`, formatted.
inline TextRow PeriodRow(int mode, int32_t start, const PeriodSum& sum) {
  char counts[32];
  std::snprintf(counts, sizeof counts, "%d / %d", sum.count[0], sum.count[1]);
  return {PeriodLabel(mode, start), sum.income > 0.001 ? Amount(sum.income) : QString(),
          sum.expense < -0.001 ? Amount(std::fabs(sum.expense)) : QString(), Amount(sum.income + sum.expense),
          ui::UiText::ToQt(counts)};
}

// The period rows of `mode` (1 to 5): one pass over the bills into days,
// the days folded into periods, each row formatted.
inline std::vector<TextRow> PeriodRows(int mode, const std::vector<TB_BillRecord>& bills) {
  std::map<int32_t, PeriodSum> days;
  // Bills come mostly in time order: the day of the last bill is tried first.
  auto last = days.end();
  for (const TB_BillRecord& bill : bills) {
    const int32_t start = DayOf(bill.t_time);
    if (last == days.end() || last->first != start) last = days.try_emplace(start).first;
    AddToSum(&last->second, bill.money);
  }
  std::map<int32_t, PeriodSum> periods;
  for (const auto& [start, day] : days) {
    PeriodSum& period = periods[PeriodOf(mode, start)];
    period.income += day.income;
    period.expense += day.expense;
    period.count[0] += day.count[0];
    period.count[1] += day.count[1];
  }
  std::vector<TextRow> rows;
  rows.reserve(periods.size());
  for (const auto& [start, sum] : periods) rows.push_back(PeriodRow(mode, start, sum));
  return rows;
}

}  // namespace zel_bench
