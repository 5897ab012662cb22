// The timer service: one-shot and periodic firings, removal and deactivation,
// the listings and a prompt release.

#include "host/api/vexo_timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include "host/api/halcor_root.h"
#include "host/clock/vexo_timer_impl.h"
#include "host/testing/test_root.h"

namespace {

using Clock = std::chrono::steady_clock;

// What a callback saw: how often it ran and the second of each run.
struct Firings {
  // The timer's thread writes the lists while the test's thread reads them.
  std::mutex mutex;
  std::vector<int64_t> seconds;
  // Steady time for measuring delays, for which the whole seconds above are too coarse.
  std::vector<Clock::time_point> moments;
  size_t Count() {
    std::lock_guard<std::mutex> hold(mutex);
    return seconds.size();
  }
};

// The arguments carry the addresses of a Firings and of the host clock's cell, so the second is
// read from the same clock the service plans by. A null cell selects the system clock.
void Record(intptr_t firings, intptr_t clock, intptr_t) {
  auto* seen = reinterpret_cast<Firings*>(firings);
  auto* now = reinterpret_cast<const std::atomic<int32_t>*>(clock);
  std::lock_guard<std::mutex> hold(seen->mutex);
  seen->seconds.push_back(now != nullptr ? now->load() : std::time(nullptr));
  seen->moments.push_back(Clock::now());
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class VexoTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = zel_test::TestRoot();
    ASSERT_NE(root_, nullptr);
    // Each test has a service of its own, so ids start at 1 and no other test's timers are in the
    // listings.
    timer_ = new CVexoTimerImpl(root_);
    clock_ = root_->GetNowTime();
  }
  void TearDown() override {
    if (timer_ != nullptr) timer_->Release();
  }
  int64_t Now() const { return clock_ != nullptr ? clock_->load() : std::time(nullptr); }
  intptr_t ClockArg() const { return reinterpret_cast<intptr_t>(clock_); }

  CHalcorRoot* root_ = nullptr;
  CVexoTimer* timer_ = nullptr;
  const std::atomic<int32_t>* clock_ = nullptr;
};

TEST_F(VexoTimerTest, RootHandsOutOneTimer) {
  CVexoTimer* timer = root_->GetTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(root_->GetTimer(), timer);
  EXPECT_EQ(timer->GetRoot(), root_);
}

TEST_F(VexoTimerTest, OneShotFiresOnceAndNotAgain) {
  Firings firings;
  Clock::time_point added = Clock::now();
  int id = timer_->AddOnceTimer("once", &Record, static_cast<int>(Now() + 2), reinterpret_cast<intptr_t>(&firings),
                                ClockArg(), 0);
  EXPECT_GT(id, 0);
  while (firings.Count() == 0 && Clock::now() - added < std::chrono::seconds(4)) Sleep(20);
  ASSERT_EQ(firings.Count(), 1u);
  // The due second begins at most two seconds after the add and the thread looks every 500 ms,
  // which leaves 100 ms of slack.
  EXPECT_LT(firings.moments[0] - added, std::chrono::milliseconds(2600));
  // A change right after the firing rebuilds the schedule in the same second.
  EXPECT_GT(timer_->AddOnceTimer("later", &Record, static_cast<int>(Now() + 600), 0, 0, 0), id);
  // About three passes, enough for the thread to take the new plan and show a repeated firing if
  // there were one.
  Sleep(1500);
  EXPECT_EQ(firings.Count(), 1u);
  // The fired entry stays registered.
  TimerEntry* entry = timer_->GetTimer(id);
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->name, "once");
  EXPECT_EQ(entry->flags, kTimerOnce | kTimerAddedOnce);
  timer_->FreeBuffer(entry);
}

TEST_F(VexoTimerTest, PeriodicFiresEachSecondOfItsWindowOnly) {
  Firings firings;
  TimerEntry entry = {};
  std::snprintf(entry.name, sizeof(entry.name), "tick");
  entry.active = 1;
  entry.callback = &Record;
  entry.start = static_cast<int32_t>(Now() + 1);
  // The end is exclusive: with now at 1000 the window runs from 1001 to 1004 and the firings fall
  // on 1001, 1002 and 1003.
  entry.end = entry.start + 3;
  entry.due = 1;
  entry.param1 = reinterpret_cast<intptr_t>(&firings);
  entry.param2 = ClockArg();
  entry.flags = kTimerPeriodic;
  ASSERT_TRUE(timer_->AddTimer(&entry));
  EXPECT_EQ(entry.id, 1);
  // Lasts more than a second past the end of the window, so that a firing at the end itself would
  // be counted.
  Sleep(5500);
  std::lock_guard<std::mutex> hold(firings.mutex);
  // One firing for each second of the window and none after it. A firing
  // runs on the timer's thread, which a busy machine can hold back past its
  // second, so the second a callback sees may be one later than its due one.
  ASSERT_EQ(firings.seconds.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const int64_t due = entry.start + static_cast<int64_t>(k);
    EXPECT_GE(firings.seconds[k], due) << "firing " << k;
    EXPECT_LE(firings.seconds[k], due + 1) << "firing " << k;
  }
}

TEST_F(VexoTimerTest, RemovedOrDeactivatedTimersNeverFire) {
  Firings firings;
  intptr_t seen = reinterpret_cast<intptr_t>(&firings);
  // One second ahead leaves time to remove the one and pause the other before either comes due.
  int due = static_cast<int>(Now() + 1);
  int removed = timer_->AddOnceTimer("removed", &Record, due, seen, ClockArg(), 0);
  int paused = timer_->AddOnceTimer("paused", &Record, due, seen, ClockArg(), 0);
  EXPECT_TRUE(timer_->RemoveTimer(removed));
  EXPECT_FALSE(timer_->RemoveTimer(removed));
  EXPECT_FALSE(timer_->ActivateTimer(paused));  // already active
  EXPECT_TRUE(timer_->DeactivateTimer(paused));
  EXPECT_FALSE(timer_->DeactivateTimer(paused));
  EXPECT_FALSE(timer_->ActivateTimer(999));
  EXPECT_EQ(timer_->GetTimer(999), nullptr);
  Sleep(2500);
  EXPECT_EQ(firings.Count(), 0u);
}

TEST_F(VexoTimerTest, ListingsFollowTheFlags) {
  Firings firings;
  TimerEntry excluded = {};
  std::snprintf(excluded.name, sizeof(excluded.name), "excluded");
  excluded.active = 1;
  excluded.callback = &Record;
  excluded.due = static_cast<int>(Now() + 1);
  excluded.param1 = reinterpret_cast<intptr_t>(&firings);
  // Carries both flags, so the entry is listed among the one-shots and among the excluded.
  excluded.flags = kTimerOnce | kTimerExcluded;
  TimerEntry nameless = excluded;
  nameless.name[0] = '\0';
  EXPECT_FALSE(timer_->AddTimer(&nameless));
  EXPECT_EQ(timer_->AddOnceTimer("", &Record, 0, 0, 0, 0), 0);
  ASSERT_TRUE(timer_->AddTimer(&excluded));
  // Id 2 shows that the two refused entries used up no id. A due of 0 lies in the past, so no
  // firing is planned and the zero arguments are never used.
  EXPECT_EQ(timer_->AddOnceTimer("a name longer than thirty-one characters", &Record, 0, 0, 0, 0), 2);

  int count = -1;
  TimerEntry* all = timer_->GetTimers(&count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(all[0].id, 1);
  // The field keeps 31 characters and the terminator.
  EXPECT_STREQ(all[1].name, "a name longer than thirty-one c");
  timer_->FreeBuffer(all);
  TimerEntry* listed = timer_->GetExcludedTimers(&count);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(listed->name, "excluded");
  timer_->FreeBuffer(listed);
  timer_->FreeBuffer(timer_->GetOnceTimers(&count));
  EXPECT_EQ(count, 2);
  // No entry matches, so there is no buffer to free.
  EXPECT_EQ(timer_->GetPeriodicTimers(&count), nullptr);
  EXPECT_EQ(count, 0);
  // The excluded entry is active and comes due within this sleep, so only its flag keeps it from
  // firing.
  Sleep(2000);
  EXPECT_EQ(firings.Count(), 0u);
}

TEST_F(VexoTimerTest, ReleaseReturnsWithinOneSecond) {
  // Gives the thread time to enter its wait, so that Release meets it asleep.
  Sleep(100);
  Clock::time_point begin = Clock::now();
  timer_->Release();
  timer_ = nullptr;
  // Twice the 500 ms that one pass sleeps at most.
  EXPECT_LT(Clock::now() - begin, std::chrono::seconds(1));
}

}  // namespace
