/*
 * Checks what the clock hands out and publishes by giving it a settable time source and ticking by
 * hand, so that the expected texts are fixed strings. A cell is fetched once and read again after
 * later ticks, since publishing changes what the cell holds and not its address. The last test
 * runs in real time against the root's clock and compares it with the date program.
 */
#include "host/clock/host_clock.h"

#include <gtest/gtest.h>

#include <string>

#include "base/testing/scoped_time_zone.h"
#include "host/testing/test_root.h"
#include "platform/ticks.h"
#include "tools/testing/test_support.h"

namespace {

// The time source is a plain function pointer and can carry no state, so the fake second is a
// global. It is atomic because the clock's own thread may read it too.
std::atomic<int64_t> g_fake_now{0};
int64_t FakeNow() { return g_fake_now; }

TEST(HostClock, TextsAreHandedOutOnceAndUnknownFormatsAreRefused) {
  HostClock clock;
  // Formats 63 and 67 lie just outside the accepted 64 to 66, and set 2 just above sets 0 and 1.
  EXPECT_EQ(clock.GetNowText(67, 0), nullptr);
  EXPECT_EQ(clock.GetNowText(63, 0), nullptr);
  EXPECT_EQ(clock.GetNowText(64, 2), nullptr);
  EXPECT_NE(clock.GetNowText(64, 0), nullptr);
  EXPECT_EQ(clock.GetNowText(64, 0), nullptr);
  EXPECT_NE(clock.GetNowText(64, 1), nullptr);  // the other set has its own cell
}

TEST(HostClock, TickPublishesRequestedValuesAtRingEntryOfTheTime) {
  HostClock clock;
  g_fake_now = 1236236889;  // 2009-03-05 07:08:09 UTC
  clock.SetTimeSource(&FakeNow);
  const std::atomic<const HostTm*>* utc = clock.GetNowTm();
  ASSERT_NE(utc, nullptr);
  EXPECT_EQ(utc->load()->tm_hour, 7);  // published before the first tick

  // The rows of set 1 are eight hours ahead of those of set 0, so the test needs a local zone
  // whose standard time is UTC+8.
  struct Expect {
    int format;
    uint8_t set;
    const char* text;
  } cases[] = {{64, 0, "2009-03-05 07:08:09"}, {65, 0, "07:08:09"}, {66, 0, "03-05 07:08:09"},
               {64, 1, "2009-03-05 15:08:09"}, {65, 1, "15:08:09"}, {66, 1, "03-05 15:08:09"}};
  const std::atomic<const char*>* cells[6];
  for (int i = 0; i < 6; ++i) cells[i] = clock.GetNowText(cases[i].format, cases[i].set);
  // One tick ahead and one back take the cells through 07:08:10, so a text that was not
  // republished would show the wrong second.
  g_fake_now += 1;
  clock.OnClockTick();
  g_fake_now -= 1;
  clock.OnClockTick();
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(cells[i], nullptr);
    EXPECT_STREQ(cells[i]->load(), cases[i].text) << cases[i].format << "/" << int(cases[i].set);
  }
  const std::atomic<int32_t>* now = clock.GetNowTime();
  EXPECT_EQ(now->load(), 1236236889);
  const HostTm* newest = utc->load();
  const HostTm* local = clock.GetNowTm2()->load();
  clock.OnClockTick();
  // The same second lands in the same ring entry (t mod 8).
  EXPECT_EQ(utc->load(), newest);
  EXPECT_EQ(local->tm_hour, 15);
}

TEST(HostClock, LocalSetIgnoresDaylightSaving) {
  // Wall clocks in Berlin show 14:00 at the chosen moment; standard time is UTC+1, hence the 13
  // expected below.
  zel_test::ScopedTimeZone zone("Europe/Berlin");
  HostClock clock;
  g_fake_now = 1278072000;  // 2010-07-02 12:00:00 UTC, summer time in Berlin
  clock.SetTimeSource(&FakeNow);
  const std::atomic<const HostTm*>* local = clock.GetNowTm2();
  const std::atomic<const char*>* text = clock.GetNowText(HOST_TIME_TEXT_YMD_HMS, 1);
  ASSERT_NE(local, nullptr);
  ASSERT_NE(text, nullptr);
  clock.OnClockTick();
  EXPECT_EQ(local->load()->tm_hour, 13);
  EXPECT_EQ(local->load()->tm_isdst, 0);
  EXPECT_STREQ(text->load(), "2010-07-02 13:00:00");
}

TEST(HostClock, RootClockFollowsTheSystemTime) {
  CHalcorRoot* root = zel_test::TestRoot();
  ASSERT_NE(root, nullptr);
  const std::atomic<const char*>* text = root->GetNowText(64, 0);
  ASSERT_NE(text, nullptr);
  platform::SleepMs(2200);
  zel_test::TempDir dir;
  std::string date;
  ASSERT_EQ(zel_test::RunProgram({"/bin/date", "-u", "+%s"}, dir.path(), &date), 0);
  time_t system_now = std::atoll(date.c_str());
  std::string shown = text->load();
  bool close = false;
  // The clock may trail the system by up to one tick, so the second before is accepted as well.
  for (time_t t = system_now - 1; t <= system_now; ++t) {
    struct tm parts {};
    gmtime_r(&t, &parts);
    char expect[32];
    std::strftime(expect, sizeof(expect), "%F %T", &parts);
    close = close || shown == expect;
  }
  EXPECT_TRUE(close) << shown << " vs " << system_now;
  EXPECT_LE(std::abs(root->GetNowTime()->load() - static_cast<int32_t>(system_now)), 1);
}

}  // namespace
