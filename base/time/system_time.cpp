/*
 * Converts file times and broken-down local fields to calendar seconds, dropping fractions and
 * leaving the field arithmetic to LocalFieldsToCalendarTime.
 */
#include "base/time/system_time.h"

#include "base/time/time_calc.h"

namespace base {

int32_t FileTimeToLocalTime(const struct timespec& file_time) {
  if (file_time.tv_sec < 0 || file_time.tv_sec > INT32_MAX) return 0;
  return static_cast<int32_t>(file_time.tv_sec);
}

uint64_t FileTimeToMilliseconds(uint64_t hundred_ns) { return hundred_ns / 10000; }

int32_t SystemTimeToTime(const struct tm& fields) {
  // Only the year is tested here; other out-of-range fields carry over in the conversion.
  if (fields.tm_year < 0) return 0;
  return LocalFieldsToCalendarTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                                   fields.tm_min, fields.tm_sec);
}

}  // namespace base
