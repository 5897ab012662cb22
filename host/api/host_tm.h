#pragma once
// A broken-down time with the nine 32-bit fields of the C library's tm, in
// its order, as the host clock publishes it.

#include <atomic>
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

namespace host {

// The clock rewrites a published set 8 seconds after publishing it while
// readers hold no lock, so both sides copy a set field by field through
// these (relaxed atomic accesses: a reader late by 8 seconds may see a mix
// of two seconds, never undefined behaviour).
inline constexpr int32_t HostTm::*kHostTmFields[] = {&HostTm::tm_sec,  &HostTm::tm_min,  &HostTm::tm_hour,
                                                     &HostTm::tm_mday, &HostTm::tm_mon,  &HostTm::tm_year,
                                                     &HostTm::tm_wday, &HostTm::tm_yday, &HostTm::tm_isdst};

inline void StoreHostTm(const HostTm& value, HostTm* published) {
  for (auto field : kHostTmFields)
    std::atomic_ref<int32_t>(published->*field).store(value.*field, std::memory_order_relaxed);
}

inline HostTm LoadHostTm(const HostTm* published) {
  HostTm value;
  HostTm* cell = const_cast<HostTm*>(published);  // only read, atomically
  for (auto field : kHostTmFields)
    value.*field = std::atomic_ref<int32_t>(cell->*field).load(std::memory_order_relaxed);
  return value;
}

}  // namespace host
