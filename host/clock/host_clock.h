#pragma once
// The root's clock: once a second it refreshes the current time, the UTC and
// local broken-down times (local: standard time, base::LocalStandardFields)
// and up to six time texts, but only the values that somebody asked for.
// Each value is published by swapping the address of its newest copy into a
// cell; readers never lock. A copy is rewritten 8 seconds after it was
// published.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

#include "host/api/host_tm.h"

class HostClock {
 public:
  // Source of UTC seconds; tests replace it to drive the clock.
  using TimeSource = int64_t (*)();

  HostClock();
  // Stops the ticking thread.
  ~HostClock();
  HostClock(const HostClock&) = delete;
  HostClock& operator=(const HostClock&) = delete;

  const std::atomic<int32_t>* GetNowTime();
  const std::atomic<const HostTm*>* GetNowTm();
  const std::atomic<const HostTm*>* GetNowTm2();
  // Null for an unknown format or set, and when the cell was handed out before.
  const std::atomic<const char*>* GetNowText(int format_id, uint8_t set);

  // One tick: reads the time source and republishes every requested value.
  void OnClockTick();
  // Replaces the time source (null restores time()); the next tick uses it.
  void SetTimeSource(TimeSource source);
  // Stops the ticking thread; the values stay readable.
  void Stop();

  enum Requested : uint32_t {
    kNowTime = 1,
    kSet1 = 2,
    kSet2 = 4,
    kText1First = 8,   // 8, 16, 32: the three text forms of the first set
    kText2First = 64,  // 64, 128, 256: the three text forms of the second set
  };

 private:
  bool EnsureRunning();
  void Run();
  int32_t ReadSource() const;
  void BreakDown(int set, int32_t now, HostTm* out) const;
  const std::atomic<const HostTm*>* PublishSet(int set);
  void FormatText(int slot, const HostTm& tm, char* out) const;

  std::atomic<int32_t> now_{0};
  std::atomic<const HostTm*> tm_cells_[2];
  HostTm tm_rings_[2][8];
  std::atomic<const char*> text_cells_[6];
  static constexpr size_t kTextSize = 24;  // the longest form takes 19 and its terminator
  char text_rings_[6][8][kTextSize];
  std::atomic<uint32_t> requested_{0};
  std::atomic<TimeSource> source_{nullptr};

  std::mutex mutex_;  // guards start, stop and every write of the rings
  std::condition_variable stop_cv_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};
