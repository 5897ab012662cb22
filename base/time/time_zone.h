#pragma once
// The process's local time zone as the stored times use it: only its
// standard bias (the C library's `timezone`), never daylight saving. The
// bias is read once, when the process starts, so conversions never read the
// zone again; ReloadTimeZone reads it anew after TZ changed (tests set TZ
// through base/testing/scoped_time_zone.h, which calls it).

#include <cstdint>
#include <ctime>

namespace base {

// UTC minus local standard time, in seconds (-28800 for UTC+8).
int32_t TimeZoneBiasSeconds();

// Reads TZ and its zone's standard bias again (tzset); later conversions use
// the new bias. Meant for start-up and tests: a conversion running meanwhile
// on another thread sees the old bias or the new one.
void ReloadTimeZone();

// The local standard-time fields of the true calendar value `calendar`:
// calendar minus the bias, broken down as UTC (tm_isdst is 0).
struct tm LocalStandardFields(int64_t calendar);

}  // namespace base
