/*
 * Counts broken-down fields as seconds and finds the bounds of weeks, months and longer periods.
 * Fields become a day number in DaysFromCivil and seconds in FieldsAsUtc; adding the bias gives
 * the true calendar value for the range check, and taking it off again gives the shifted value.
 * Month and longer bounds break a value down with gmtime_r and rebuild it from the first of a
 * month, an end being one second before the next period's start. Weeks and day comparison work on
 * day numbers alone.
 */
#include "base/time/time_calc.h"

#include <ctime>

namespace base {
namespace {

constexpr int64_t kDay = 86400;

// Rounds towards minus infinity, where plain division rounds towards zero: second -1 belongs to
// day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 to the first of a month (1-12) of the proleptic
// Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int month) {
  // The year is counted from March, which puts the leap day last, so January and February belong
  // to the year before.
  year -= month <= 2;
  const int64_t era = FloorDiv(year, 400);
  const int64_t year_of_era = year - era * 400;
  // Days from 1 March to the month's first: April gives (153 + 2) / 5 = 31, January (1530 + 2) / 5
  // = 306.
  const int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

// The fields counted as UTC, normalised as mktime normalises them. The month
// is 64-bit so that the month after any int month can be asked for.
int64_t FieldsAsUtc(int year, int64_t month, int day, int hour, int minute, int second) {
  // Carries months into years: month 13 becomes January of the next year, month 0 December of the
  // year before.
  const int64_t month0 = month - 1;
  const int64_t days =
      DaysFromCivil(year + FloorDiv(month0, 12), static_cast<int>(month0 - FloorDiv(month0, 12) * 12) + 1);
  return (days + day - 1) * kDay + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}

int32_t ToTimeValue(int64_t value) { return value < INT32_MIN || value > INT32_MAX ? -1 : static_cast<int32_t>(value); }

// The UTC breakdown of `value`.
struct tm BreakDown(int32_t value) {
  const time_t t = value;
  struct tm fields = {};
  gmtime_r(&t, &fields);
  return fields;
}

// MakeTime on a 64-bit month.
int32_t ShiftedTime(int year, int64_t month, int day, int hour, int minute, int second) {
  // At UTC+8 the bias is -28800, so 1970-01-01 00:00:00 gives -28800 and is refused, while
  // 08:00:00 gives 0 and returns 28800.
  const int64_t calendar = FieldsAsUtc(year, month, day, hour, minute, second) + TimeZoneBiasSeconds();
  if (calendar < 0 || calendar > INT32_MAX) return -1;
  return ToTimeValue(calendar - TimeZoneBiasSeconds());
}

// One second before `next_start`, or -1 when that start failed.
int32_t EndBefore(int32_t next_start) { return next_start == -1 ? -1 : next_start - 1; }

}  // namespace

int32_t LocalFieldsToCalendarTime(int year, int month, int day, int hour, int minute, int second) {
  const int64_t calendar = FieldsAsUtc(year, month, day, hour, minute, second) + TimeZoneBiasSeconds();
  return calendar < 0 || calendar > INT32_MAX ? -1 : static_cast<int32_t>(calendar);
}

int32_t MakeTime(int year, int month, int day, int hour, int minute, int second) {
  return ShiftedTime(year, month, day, hour, minute, second);
}

bool IsSameDay(int32_t a, int32_t b) { return FloorDiv(a, kDay) == FloorDiv(b, kDay); }

int32_t WeekStart(int32_t value) {
  const int64_t days = FloorDiv(value, kDay);
  // days % 7 lies in -6 to 6, and adding 11 (4 + 7) keeps the sum positive: day -1 gives 10 % 7 =
  // 3, a Wednesday.
  const int64_t weekday = (days % 7 + 11) % 7;  // 1970-01-01 was a Thursday (4)
  return ToTimeValue((days - weekday) * kDay);
}

int32_t WeekEnd(int32_t value) {
  const int32_t start = WeekStart(value);
  return start == -1 ? -1 : ToTimeValue(int64_t{start} + 7 * kDay - 1);
}

int32_t MonthStart(int32_t value) {
  const struct tm f = BreakDown(value);
  return MonthStartOf(f.tm_year + 1900, f.tm_mon + 1);
}

int32_t MonthEnd(int32_t value) {
  const struct tm f = BreakDown(value);
  return MonthEndOf(f.tm_year + 1900, f.tm_mon + 1);
}

int32_t MonthStartOf(int year, int month) { return MakeTime(year, month, 1, 0, 0, 0); }

// The end fails whenever the next month's start does: January 2038 starts within range, but its
// end is -1.
int32_t MonthEndOf(int year, int month) { return EndBefore(ShiftedTime(year, int64_t{month} + 1, 1, 0, 0, 0)); }

int32_t QuarterStart(int32_t value) {
  const struct tm f = BreakDown(value);
  return MakeTime(f.tm_year + 1900, f.tm_mon / 3 * 3 + 1, 1, 0, 0, 0);
}

int32_t QuarterEnd(int32_t value) {
  const struct tm f = BreakDown(value);
  // For May, 4 / 3 * 3 + 4 = 7 asks for 1 July; for October to December it is 13, which carries
  // into January.
  return EndBefore(MakeTime(f.tm_year + 1900, f.tm_mon / 3 * 3 + 4, 1, 0, 0, 0));
}

int32_t HalfYearStart(int32_t value) {
  const struct tm f = BreakDown(value);
  return MakeTime(f.tm_year + 1900, f.tm_mon < 6 ? 1 : 7, 1, 0, 0, 0);
}

int32_t HalfYearEnd(int32_t value) {
  const struct tm f = BreakDown(value);
  return EndBefore(MakeTime(f.tm_year + 1900, f.tm_mon < 6 ? 7 : 13, 1, 0, 0, 0));
}

int32_t YearStart(int32_t value) { return MakeTime(BreakDown(value).tm_year + 1900, 1, 1, 0, 0, 0); }

int32_t YearEnd(int32_t value) { return EndBefore(MakeTime(BreakDown(value).tm_year + 1901, 1, 1, 0, 0, 0)); }

int32_t DaysInMonth(int year, int month) {
  // Counted on the calendar, so months outside the 32-bit range count too.
  return static_cast<int32_t>(FieldsAsUtc(year, int64_t{month} + 1, 1, 0, 0, 0) / kDay -
                              FieldsAsUtc(year, month, 1, 0, 0, 0) / kDay);
}

}  // namespace base
