#include "base/time/local_now.h"

#include <gtest/gtest.h>

#include <ctime>

#include "base/testing/scoped_time_zone.h"

namespace base {
namespace {

// The shift LocalNow adds to the UTC clock, read within one second of the
// UTC clock so that it comes out exact.
int64_t ShiftOfLocalNow() {
  for (;;) {
    const int64_t before = time(nullptr);
    const int64_t value = LocalNow();
    if (time(nullptr) == before) return value - before;
  }
}

TEST(LocalNow, AddsTheStandardOffsetOfTheZone) {
  const struct {
    const char* zone;
    int64_t shift;
  } cases[] = {
      {"Asia/Shanghai", 8 * 3600},
      {"America/New_York", -5 * 3600},
      {"UTC", 0},
  };
  for (const auto& c : cases) {
    zel_test::ScopedTimeZone zone(c.zone);
    EXPECT_EQ(ShiftOfLocalNow(), c.shift) << c.zone;
  }
}

TEST(LocalNow, IgnoresDaylightSavingInForce) {
  // Standard time UTC+8, daylight time UTC+9 from 1 January to the end of
  // 31 December: daylight saving is in force whenever the test runs.
  zel_test::ScopedTimeZone zone("XST-8XDT-9,J1/0,J365/25");
  const time_t now = time(nullptr);
  struct tm local = {};
  localtime_r(&now, &local);
  ASSERT_EQ(local.tm_isdst, 1);
  EXPECT_EQ(ShiftOfLocalNow(), 8 * 3600);
}

}  // namespace
}  // namespace base
