/*
 * Forwards most date and time calls to the free functions in base, keeping no state, so calls may
 * come in any order. A few formatters are put together here instead: they break a value down with
 * TimeFields, or take a ready struct tm, then pass it through FieldsOfTm to DateTimeText. The
 * bounds of today are also worked out here, straight from the UTC clock with no time-zone bias.
 */
#include "base/time/date_time_util.h"

#include "base/time/date_time_text.h"
#include "base/time/time_calc.h"
#include "base/time/time_format.h"

namespace {

// 64-bit, so that the sums and limits formed with it below cannot overflow 32 bits.
constexpr int64_t kDay = 86400;

}  // namespace

std::string CDateTimeUtil::FormatDateTime(int32_t value, bool local) const {
  return base::FormatDateTime(value, local);
}

char* CDateTimeUtil::FormatDateTimeInto(char* buffer, size_t size, int32_t value) const {
  return base::FormatDateTimeInto(buffer, size, value);
}

std::string CDateTimeUtil::FormatDate(int32_t value) const { return base::FormatDate(value); }

int CDateTimeUtil::FormatDateInto(char* buffer, size_t size, int32_t value) const {
  return base::FormatDateInto(buffer, size, value);
}

std::string CDateTimeUtil::FormatTime(int32_t value) const { return base::FormatTime(value); }

int CDateTimeUtil::FormatTimeInto(char* buffer, size_t size, int32_t value) const {
  return base::FormatTimeInto(buffer, size, value);
}

std::string CDateTimeUtil::FormatDateTimeHM(int32_t value) const {
  // Only 0 is replaced by the current time; a negative value goes through and prints a date before
  // 1970.
  return base::DateTimeText(base::DateTimeForm::kDateTimeHM, base::FieldsOfTm(base::TimeFields(value, false, true)));
}

std::string CDateTimeUtil::FormatDateTimeDots(int32_t value, bool local) const {
  // Zero is not taken as now here: without `local`, 0 and every negative value print 1970-01-01
  // 00.00.00.
  const struct tm fields = base::TimeFields(value < 0 ? 0 : value, local, false);
  return base::DateTimeText(base::DateTimeForm::kDateTimeDots, base::FieldsOfTm(fields));
}

std::string CDateTimeUtil::FormatTm(const struct tm& f) const {
  return base::DateTimeText(base::DateTimeForm::kDateTime, base::FieldsOfTm(f));
}

int32_t CDateTimeUtil::MakeTime(int year, int month, int day, int hour, int minute, int second) const {
  return base::MakeTime(year, month, day, hour, minute, second);
}

bool CDateTimeUtil::IsSameDay(int32_t a, int32_t b) const { return base::IsSameDay(a, b); }
int32_t CDateTimeUtil::WeekStart(int32_t value) const { return base::WeekStart(value); }
int32_t CDateTimeUtil::WeekEnd(int32_t value) const { return base::WeekEnd(value); }
int32_t CDateTimeUtil::MonthStart(int32_t value) const { return base::MonthStart(value); }
int32_t CDateTimeUtil::MonthEnd(int32_t value) const { return base::MonthEnd(value); }
int32_t CDateTimeUtil::MonthStartOf(int year, int month) const { return base::MonthStartOf(year, month); }
int32_t CDateTimeUtil::MonthEndOf(int year, int month) const { return base::MonthEndOf(year, month); }
int32_t CDateTimeUtil::QuarterStart(int32_t value) const { return base::QuarterStart(value); }
int32_t CDateTimeUtil::QuarterEnd(int32_t value) const { return base::QuarterEnd(value); }
int32_t CDateTimeUtil::HalfYearStart(int32_t value) const { return base::HalfYearStart(value); }
int32_t CDateTimeUtil::HalfYearEnd(int32_t value) const { return base::HalfYearEnd(value); }
int32_t CDateTimeUtil::YearStart(int32_t value) const { return base::YearStart(value); }
int32_t CDateTimeUtil::YearEnd(int32_t value) const { return base::YearEnd(value); }
int32_t CDateTimeUtil::DaysInMonth(int year, int month) const { return base::DaysInMonth(year, month); }

int32_t CDateTimeUtil::TodayStart() const {
  // The integer division drops the seconds since midnight: 1273129689 (2010-05-06 07:08:09) gives
  // 14735 days, or 1273104000.
  const int64_t start = static_cast<int64_t>(time(nullptr)) / kDay * kDay;
  return start > INT32_MAX ? -1 : static_cast<int32_t>(start);
}

int32_t CDateTimeUtil::TodayEnd() const {
  const int32_t start = TodayStart();
  // The limit is tested before narrowing. On 2038-01-19 the day starts at 2147472000, which fits,
  // but its last second does not, so the end is -1 while the start is valid.
  return start == -1 || start > INT32_MAX - (kDay - 1) ? -1 : static_cast<int32_t>(start + kDay - 1);
}
