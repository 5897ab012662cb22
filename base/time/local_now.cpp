/*
 * Reads the UTC clock and subtracts the zone's bias in 64 bits before narrowing.
 */
#include "base/time/local_now.h"

#include <ctime>

#include "base/time/time_zone.h"

namespace base {

int32_t LocalNow() {
  const int64_t now = static_cast<int64_t>(time(nullptr));
  return static_cast<int32_t>(now - TimeZoneBiasSeconds());
}

}  // namespace base
