#pragma once
// Conversions from the platform's time types to time values. These give true
// calendar values (seconds since 1970 in UTC), not shifted ones.

#include <cstdint>
#include <ctime>

namespace base {

// A file time (as stat gives it) as a time value; 0 when it lies outside
// [0, INT32_MAX].
int32_t FileTimeToLocalTime(const struct timespec& file_time);

// A count of 100-nanosecond units in milliseconds.
uint64_t FileTimeToMilliseconds(uint64_t hundred_ns);

// Local standard-time fields (tm_year counted from 1900, tm_mon 0-11, the
// daylight flag ignored) as a time value: 0 for a year before 1900, -1 when
// the value lies outside [0, INT32_MAX].
int32_t SystemTimeToTime(const struct tm& fields);

}  // namespace base
