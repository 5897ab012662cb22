#pragma once
// The one clock of the business data: the current time as a time value, the
// local wall-clock time of the zone's standard offset stored as if it were
// UTC (a UTC breakdown of the value shows the local clock). Daylight saving
// is never applied, so the value never jumps twice a year.

#include <cstdint>

namespace base {

// The current UTC seconds minus the zone's standard bias (base::TimeZoneBiasSeconds),
// cut to 32 bits as the records store it. Safe to call from any thread.
int32_t LocalNow();

}  // namespace base
