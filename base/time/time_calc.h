#pragma once
// Period arithmetic on time values. A time value is a signed 32-bit count of
// seconds in the shifted local convention: the calendar value whose UTC
// breakdown (gmtime) shows the local wall-clock fields, so a day runs from
// value / 86400 * 86400 to the next local midnight. The time-zone bias is the
// standard one; daylight saving is never applied. Every function answers -1
// where the calendar conversion fails: when the true calendar value of the
// local fields lies before 1970-01-01 00:00:00 UTC or beyond INT32_MAX, or
// the shifted value does not fit 32 bits.

#include <cstdint>

#include "base/time/time_zone.h"  // TimeZoneBiasSeconds

namespace base {

// A civil date of the proleptic Gregorian calendar (month 1-12).
struct CivilDate {
  int64_t year;
  int month;
  int day;
};

// The date of day `days` since 1970-01-01, as gmtime breaks it down. In the
// header so that loops over many records inline it.
constexpr CivilDate CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t day_of_era = days - era * 146097;
  const int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  return CivilDate{year_of_era + era * 400 + (month <= 2 ? 1 : 0), month,
                   static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1)};
}

// The true calendar value of local standard-time fields (month 1-12;
// out-of-range fields carry over as mktime carries them), or -1 outside
// [0, INT32_MAX].
int32_t LocalFieldsToCalendarTime(int year, int month, int day, int hour, int minute, int second);

// The shifted value of the local fields: the fields counted as if they were
// UTC; -1 when the calendar conversion fails.
int32_t MakeTime(int year, int month, int day, int hour, int minute, int second);

// True when both values fall on the same day.
bool IsSameDay(int32_t a, int32_t b);

// Sunday 00:00:00 and Saturday 23:59:59 of the week of `value`.
int32_t WeekStart(int32_t value);
int32_t WeekEnd(int32_t value);

// First and last second of the month of `value`.
int32_t MonthStart(int32_t value);
int32_t MonthEnd(int32_t value);

// First and last second of a month (1-12) of a year.
int32_t MonthStartOf(int year, int month);
int32_t MonthEndOf(int year, int month);

// First and last second of the quarter, half-year and year of `value`.
int32_t QuarterStart(int32_t value);
int32_t QuarterEnd(int32_t value);
int32_t HalfYearStart(int32_t value);
int32_t HalfYearEnd(int32_t value);
int32_t YearStart(int32_t value);
int32_t YearEnd(int32_t value);

// Number of days of a month (1-12) of a year.
int32_t DaysInMonth(int year, int month);

}  // namespace base
