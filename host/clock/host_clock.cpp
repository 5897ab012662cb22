/*
 * Keeps the current second, its broken-down UTC and local forms and six text forms up to date for
 * readers that poll atomic cells. The first getter call starts a thread that ticks once a second;
 * a tick refreshes just the forms requested so far. Broken-down times and texts go into rings of
 * eight entries, and a cell is switched to an entry once that is filled. The mutex serializes
 * ticks, first publication, start and stop; readers of the cells take no lock.
 */
#include "host/clock/host_clock.h"

#include <chrono>
#include <ctime>

#include "base/time/date_time_text.h"
#include "base/time/time_zone.h"
#include "platform/thread.h"
#include "platform/ticks.h"

namespace {

// The text form of each format id, from HOST_TIME_TEXT_YMD_HMS on.
constexpr base::DateTimeForm kTextForms[3] = {base::DateTimeForm::kDateTime, base::DateTimeForm::kClock,
                                              base::DateTimeForm::kMonthDayClock};

void CopyTm(const struct tm& in, HostTm* out) {
  HostTm value{in.tm_sec,  in.tm_min,  in.tm_hour, in.tm_mday, in.tm_mon,
               in.tm_year, in.tm_wday, in.tm_yday, in.tm_isdst};
  host::StoreHostTm(value, out);  // a late reader may still be copying the old one
}

}  // namespace

HostClock::HostClock() {
  for (auto& cell : tm_cells_) cell.store(nullptr);
  for (auto& cell : text_cells_) cell.store(nullptr);
}

HostClock::~HostClock() { Stop(); }

// The clamp to 0..INT32_MAX also keeps `now % 8` in OnClockTick a valid ring index.
int32_t HostClock::ReadSource() const {
  TimeSource source = source_.load();
  int64_t now = source != nullptr ? source() : static_cast<int64_t>(std::time(nullptr));
  if (now < 0) now = 0;
  if (now > INT32_MAX) now = INT32_MAX;
  return static_cast<int32_t>(now);
}

void HostClock::SetTimeSource(TimeSource source) { source_.store(source); }

void HostClock::BreakDown(int set, int32_t now, HostTm* out) const {
  time_t t = now;
  struct tm parts {};
  if (set == 0)
    gmtime_r(&t, &parts);
  else
    parts = base::LocalStandardFields(now);
  CopyTm(parts, out);
}

void HostClock::FormatText(int slot, const HostTm& tm, char* out) const {
  base::FormatDateTimeText(kTextForms[slot % 3], base::FieldsOfTm(tm), out, kTextSize);
}

bool HostClock::EnsureRunning() {
  // `now_` is set before the thread exists, so the first caller reads a real time at once. If the
  // thread cannot be created, `running_` stays false and a later call tries again.
  std::lock_guard<std::mutex> hold(mutex_);
  if (running_) return true;
  if (stopping_) return false;
  now_.store(ReadSource());
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (...) {
    return false;
  }
  running_ = true;
  return true;
}

void HostClock::Run() {
  platform::SetCurrentThreadName("HostClock");
  uint64_t next = platform::TickCountMs() + 1000;
  std::unique_lock<std::mutex> wait(mutex_);
  while (!stopping_) {
    uint64_t now = platform::TickCountMs();
    if (now < next) {
      stop_cv_.wait_for(wait, std::chrono::milliseconds(next - now));
      continue;
    }
    next += 1000;
    // With `next` raised to 6000, a tick at 5003 keeps the 1000 ms grid; one at 9000 moves `next`
    // to 10000 instead of firing a burst.
    if (next < now) next = now + 1000;  // skip ticks missed while suspended
    // OnClockTick locks the same non-recursive mutex.
    wait.unlock();
    OnClockTick();
    wait.lock();
  }
}

void HostClock::Stop() {
  std::unique_lock<std::mutex> hold(mutex_);
  stopping_ = true;
  stop_cv_.notify_all();
  // Run must retake the mutex to leave its wait and see `stopping_`, so joining with it held would
  // deadlock.
  hold.unlock();
  if (thread_.joinable()) thread_.join();
}

void HostClock::OnClockTick() {
  // Ticks come from the clock's thread and from tests; one at a time.
  std::lock_guard<std::mutex> hold(mutex_);
  int32_t now = ReadSource();
  now_.exchange(now);
  int pos = now % 8;
  uint32_t requested = requested_.load();
  for (int set = 0; set < 2; ++set) {
    if (!(requested & (set == 0 ? kSet1 : kSet2))) continue;
    BreakDown(set, now, &tm_rings_[set][pos]);
    tm_cells_[set].exchange(&tm_rings_[set][pos]);
  }
  for (int slot = 0; slot < 6; ++slot) {
    // GetNowText publishes the set before it requests the text, so this tick has already refreshed
    // the set's entry at `pos`.
    if (!(requested & (kText1First << slot))) continue;
    int set = slot / 3;
    FormatText(slot, tm_rings_[set][pos], text_rings_[slot][pos]);
    text_cells_[slot].exchange(text_rings_[slot][pos]);
  }
}

const std::atomic<int32_t>* HostClock::GetNowTime() {
  if (!EnsureRunning()) return nullptr;
  requested_.fetch_or(kNowTime);
  return &now_;
}

const std::atomic<const HostTm*>* HostClock::PublishSet(int set) {
  if (!EnsureRunning()) return nullptr;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // Filling an empty cell here spares the caller a null pointer until the next tick.
    if (tm_cells_[set].load() == nullptr) {
      BreakDown(set, ReadSource(), &tm_rings_[set][0]);
      tm_cells_[set].exchange(&tm_rings_[set][0]);
    }
  }
  requested_.fetch_or(set == 0 ? kSet1 : kSet2);
  return &tm_cells_[set];
}

const std::atomic<const HostTm*>* HostClock::GetNowTm() { return PublishSet(0); }

const std::atomic<const HostTm*>* HostClock::GetNowTm2() { return PublishSet(1); }

const std::atomic<const char*>* HostClock::GetNowText(int format_id, uint8_t set) {
  if (format_id < HOST_TIME_TEXT_YMD_HMS || format_id > HOST_TIME_TEXT_MD_HMS || set > 1) return nullptr;
  // Set 1 with format offset 2 gives slot 5; `5 / 3` and `5 % 3` recover both.
  int slot = set * 3 + (format_id - HOST_TIME_TEXT_YMD_HMS);
  // Must precede the lock below, since PublishSet takes the mutex itself.
  const std::atomic<const HostTm*>* tm_cell = PublishSet(set);
  if (tm_cell == nullptr) return nullptr;
  std::lock_guard<std::mutex> hold(mutex_);
  if (text_cells_[slot].load() != nullptr) return nullptr;  // handed out once
  FormatText(slot, *tm_cell->load(), text_rings_[slot][0]);
  text_cells_[slot].exchange(text_rings_[slot][0]);
  requested_.fetch_or(kText1First << slot);
  return &text_cells_[slot];
}
