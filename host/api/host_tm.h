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

// The host clock's time text forms, the format ids of CHalcorRoot::GetNowText.
// The log configuration (log_config.h) uses the same numbers 64, 65 and 66
// for its own time texts, in another order: an id means a form only together
// with the service it is given to.
enum : int {
  HOST_TIME_TEXT_YMD_HMS = 64,  // "%04d-%02d-%02d %02d:%02d:%02d"
  HOST_TIME_TEXT_HMS = 65,      // "%02d:%02d:%02d"
  HOST_TIME_TEXT_MD_HMS = 66,   // "%02d-%02d %02d:%02d:%02d"
};
