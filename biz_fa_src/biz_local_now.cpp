/*
 * Gives the system clock as 32-bit seconds, either UTC or shifted by the zone bias.
 */
#include "biz_fa_src/biz_local_now.h"

#include <ctime>

#include "base/time_zone.h"

int32_t BizLocalNow() {
  return static_cast<int32_t>(static_cast<int64_t>(time(nullptr)) - base::TimeZoneBiasSeconds());
}

int32_t BizUtcNow() { return static_cast<int32_t>(time(nullptr)); }
