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

#include "base/time_zone.h"  // TimeZoneBiasSeconds

namespace base {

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
