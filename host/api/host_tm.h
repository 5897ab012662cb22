#pragma once
// A broken-down time with the nine 32-bit fields of the C library's tm, in
// its order, as the host clock publishes it.

#include <cstdint>

struct HostTm {
  int32_t tm_sec;
  int32_t tm_min;
  int32_t tm_hour;
  int32_t tm_mday;
  int32_t tm_mon;   // 0-11
  int32_t tm_year;  // years since 1900
  int32_t tm_wday;
  int32_t tm_yday;
  int32_t tm_isdst;
};
