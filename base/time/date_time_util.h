#pragma once
// The date and time helpers as one stateless class, made on the stack around
// a call. Each member does what the free function of the same name in
// time_calc.h or time_format.h does; the members found only here are noted.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

class CDateTimeUtil {
 public:
  CDateTimeUtil() = default;
  CDateTimeUtil(const CDateTimeUtil&) = delete;
  CDateTimeUtil& operator=(const CDateTimeUtil&) = delete;

  std::string FormatDateTime(int32_t value, bool local) const;
  char* FormatDateTimeInto(char* buffer, size_t size, int32_t value) const;
  std::string FormatDate(int32_t value) const;
  int FormatDateInto(char* buffer, size_t size, int32_t value) const;
  std::string FormatTime(int32_t value) const;
  int FormatTimeInto(char* buffer, size_t size, int32_t value) const;
  // "YYYY-MM-DD hh:mm" of `value` (0: now), UTC breakdown.
  std::string FormatDateTimeHM(int32_t value) const;
  // "YYYY-MM-DD hh.mm.ss" of `value` (negative counts as 0) for file names,
  // broken down as local time when `local` is set, else as UTC.
  std::string FormatDateTimeDots(int32_t value, bool local) const;
  // "YYYY-MM-DD hh:mm:ss" of the fields as they stand.
  std::string FormatTm(const struct tm& fields) const;

  int32_t MakeTime(int year, int month, int day, int hour, int minute, int second) const;
  bool IsSameDay(int32_t a, int32_t b) const;
  int32_t WeekStart(int32_t value) const;
  int32_t WeekEnd(int32_t value) const;
  int32_t MonthStart(int32_t value) const;
  int32_t MonthEnd(int32_t value) const;
  int32_t MonthStartOf(int year, int month) const;
  int32_t MonthEndOf(int year, int month) const;
  int32_t QuarterStart(int32_t value) const;
  int32_t QuarterEnd(int32_t value) const;
  int32_t HalfYearStart(int32_t value) const;
  int32_t HalfYearEnd(int32_t value) const;
  int32_t YearStart(int32_t value) const;
  int32_t YearEnd(int32_t value) const;
  int32_t DaysInMonth(int year, int month) const;
  // First and last second of the current UTC day (true calendar values).
  int32_t TodayStart() const;
  int32_t TodayEnd() const;
};
