#pragma once
// Runs a test under another time zone: sets TZ for the object's life and
// makes the time functions read it (base::ReloadTimeZone), then puts back the
// TZ the process had (or its absence) and reads that again.

#include <cstdlib>
#include <string>

#include "base/time/time_zone.h"

namespace zel_test {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* old = std::getenv("TZ");
    had_zone_ = old != nullptr;
    if (had_zone_) old_zone_ = old;
    setenv("TZ", zone, 1);
    base::ReloadTimeZone();
  }
  ~ScopedTimeZone() {
    if (had_zone_)
      setenv("TZ", old_zone_.c_str(), 1);
    else
      unsetenv("TZ");
    base::ReloadTimeZone();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool had_zone_ = false;
  std::string old_zone_;
};

}  // namespace zel_test
