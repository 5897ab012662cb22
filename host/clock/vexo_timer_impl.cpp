/*
 * Keeps the registered timers, plans their firings for the coming hour and calls the callbacks on
 * one thread of its own. A successful change to the entries replans under lock_ and raises
 * rebuild_count_; the thread looks at that count in its passes, copies the plan when it has moved,
 * and fires from the copy. The stop flag has its own mutex, so setting it does not wait for lock_.
 */
#include "host/clock/vexo_timer_impl.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/text/fixed_field.h"
#include "host/api/halcor_root.h"
#include "host/api/lock_factory.h"

namespace {

constexpr int64_t kPlanWindowSeconds = 3600;
// Half the window, so a plan is replaced long before it runs out: one made at second 0 reaches
// second 3599 and is renewed from second 1801 on.
constexpr int64_t kRebuildAfterSeconds = 1800;
constexpr int kPassMilliseconds = 500;

CLockFactory* LocksOf(CHalcorRoot* root) { return root != nullptr ? root->GetLockFactory() : nullptr; }

}  // namespace

// The thread is started last, because it rebuilds at once and needs lock_ and now_ ready.
CVexoTimerImpl::CVexoTimerImpl(CHalcorRoot* root) : lock_(LocksOf(root), "CVexoTimer", 5), root_(root) {
  if (root_ != nullptr) now_ = root_->GetNowTime();
  CThreadFactory* threads = root_ != nullptr ? root_->GetThreadFactory() : nullptr;
  intptr_t self = reinterpret_cast<intptr_t>(this);
  if (threads != nullptr) {
    thread_ = threads->CreateThread("CVexoTimer::__Thread_Timer", &CVexoTimerImpl::ThreadTimer, self);
  } else {
    own_thread_ = platform::Thread::Start(&CVexoTimerImpl::ThreadTimer, self, "CVexoTimer::__Thread_Timer");
    thread_ = own_thread_.get();
  }
}

CVexoTimerImpl::~CVexoTimerImpl() = default;

// Must be called from a thread other than the timer's own, which it joins. The flag is set under
// the mutex so that the thread cannot miss the wake-up between its test and its wait, and the join
// comes before the delete because the thread uses this object until it ends.
void CVexoTimerImpl::Release() {
  {
    std::lock_guard<std::mutex> hold(stop_mutex_);
    stop_ = true;
  }
  stop_cv_.notify_all();
  if (thread_ != nullptr) thread_->Join();
  delete this;
}

int64_t CVexoTimerImpl::Now() const {
  // The host clock when it runs; the system clock otherwise.
  return now_ != nullptr ? now_->load() : static_cast<int64_t>(std::time(nullptr));
}

// Taking the last id plus one keeps slots_ sorted, which the binary search in FindSlot needs. With
// ids 1, 2 and 3, removing 3 makes the next id 3 again, while removing 2 makes it 4.
int CVexoTimerImpl::NextId() const { return slots_.empty() ? 1 : slots_.back().entry.id + 1; }

int CVexoTimerImpl::FindSlot(int id) const {
  auto at =
      std::lower_bound(slots_.begin(), slots_.end(), id, [](const Slot& slot, int key) { return slot.entry.id < key; });
  return at != slots_.end() && at->entry.id == id ? static_cast<int>(at - slots_.begin()) : -1;
}

// The caller's entry only receives its id; the service keeps a copy, so later changes to the
// caller's entry have no effect.
bool CVexoTimerImpl::AddTimer(TimerEntry* entry) {
  if (entry == nullptr || entry->name[0] == '\0') return false;
  CLockGuard hold(lock_);
  entry->id = NextId();
  Slot slot{*entry, next_serial_++};
  slot.entry.name[sizeof(slot.entry.name) - 1] = '\0';
  slots_.push_back(slot);
  Rebuild();
  return true;
}

int CVexoTimerImpl::AddOnceTimer(const char* name, TimerCallback callback, int due, intptr_t param1, intptr_t param2,
                                 intptr_t param3) {
  if (name == nullptr || name[0] == '\0') return 0;
  TimerEntry entry = {};
  base::CopyToField(entry.name, name);
  entry.active = 1;
  entry.callback = callback;
  entry.due = due;
  entry.param1 = param1;
  entry.param2 = param2;
  entry.param3 = param3;
  entry.flags = kTimerOnce | kTimerAddedOnce;
  return AddTimer(&entry) ? entry.id : 0;
}

bool CVexoTimerImpl::RemoveTimer(int id) {
  CLockGuard hold(lock_);
  int at = FindSlot(id);
  if (at < 0) return false;
  slots_.erase(slots_.begin() + at);
  Rebuild();
  return true;
}

bool CVexoTimerImpl::SetActive(int id, uint8_t active) {
  CLockGuard hold(lock_);
  int at = FindSlot(id);
  // Asking for the state the entry already has also answers false, and spares a rebuild.
  if (at < 0 || slots_[at].entry.active == active) return false;
  slots_[at].entry.active = active;
  Rebuild();
  return true;
}

bool CVexoTimerImpl::ActivateTimer(int id) { return SetActive(id, 1); }

bool CVexoTimerImpl::DeactivateTimer(int id) { return SetActive(id, 0); }

TimerEntry* CVexoTimerImpl::GetTimer(int id) {
  CLockGuard hold(lock_);
  int at = FindSlot(id);
  if (at < 0) return nullptr;
  // Allocated with malloc to match the free in FreeBuffer; the caller gets a snapshot that later
  // changes do not touch.
  auto* copy = static_cast<TimerEntry*>(std::malloc(sizeof(TimerEntry)));
  if (copy != nullptr) *copy = slots_[at].entry;
  return copy;
}

TimerEntry* CVexoTimerImpl::CopyMatching(uint32_t flag, int* count) {
  CLockGuard hold(lock_);
  std::vector<TimerEntry> matching;
  for (const Slot& slot : slots_) {
    if (flag == 0 || (slot.entry.flags & flag) != 0) matching.push_back(slot.entry);
  }
  TimerEntry* copy = nullptr;
  // Without a match nothing is allocated: the result is null and the count 0.
  if (!matching.empty()) copy = static_cast<TimerEntry*>(std::malloc(matching.size() * sizeof(TimerEntry)));
  if (copy != nullptr) std::memcpy(copy, matching.data(), matching.size() * sizeof(TimerEntry));
  if (count != nullptr) *count = copy != nullptr ? static_cast<int>(matching.size()) : 0;
  return copy;
}

TimerEntry* CVexoTimerImpl::GetTimers(int* count) { return CopyMatching(0, count); }
TimerEntry* CVexoTimerImpl::GetOnceTimers(int* count) { return CopyMatching(kTimerOnce, count); }
TimerEntry* CVexoTimerImpl::GetPeriodicTimers(int* count) { return CopyMatching(kTimerPeriodic, count); }
TimerEntry* CVexoTimerImpl::GetExcludedTimers(int* count) { return CopyMatching(kTimerExcluded, count); }

void CVexoTimerImpl::FreeBuffer(void* block) { std::free(block); }

void CVexoTimerImpl::PlanEntry(const Slot& slot, int64_t now) {
  const TimerEntry& entry = slot.entry;
  int64_t horizon = now + kPlanWindowSeconds;
  if ((entry.flags & kTimerOnce) != 0) {
    // A one-shot whose second has already passed is not planned, though it stays registered and
    // listed.
    if (now <= entry.due && entry.due < horizon) schedule_.push_back({entry.due, slot.serial, entry});
    return;
  }
  // A period below one second would plan without end.
  if ((entry.flags & kTimerPeriodic) == 0 || entry.due <= 0 || entry.start >= horizon) return;
  int64_t period = entry.due;
  // Rounds up to the first firing that is not before now. With start 100, period 30 and now 170, k
  // is (70 + 29) / 30 = 3 and the first firing is at 190; with now 160, k is 2 and 160 itself is
  // planned.
  int64_t k = now > entry.start ? (now - entry.start + period - 1) / period : 0;
  for (int64_t at = entry.start + k * period; at < horizon && at < entry.end; at += period) {
    schedule_.push_back({at, slot.serial, entry});
  }
}

void CVexoTimerImpl::Rebuild() {
  int64_t now = Now();
  schedule_.clear();
  for (const Slot& slot : slots_) {
    if ((slot.entry.flags & kTimerExcluded) != 0 || slot.entry.active == 0) continue;
    PlanEntry(slot, now);
  }
  // A stable sort, so that timers due in the same second fire in id order.
  std::stable_sort(schedule_.begin(), schedule_.end(),
                   [](const TimerOccurrence& a, const TimerOccurrence& b) { return a.due < b.due; });
  rebuild_time_ = now;
  ++rebuild_count_;
}

uint32_t CVexoTimerImpl::ThreadTimer(intptr_t timer) {
  reinterpret_cast<CVexoTimerImpl*>(timer)->RunThread();
  return 0;
}

bool CVexoTimerImpl::SleepPass() {
  std::unique_lock<std::mutex> hold(stop_mutex_);
  // The predicate is tested before waiting as well, so a stop requested during the callbacks ends
  // the pass without a sleep.
  stop_cv_.wait_for(hold, std::chrono::milliseconds(kPassMilliseconds), [this] { return stop_; });
  return !stop_;
}

void CVexoTimerImpl::FireDue(std::vector<TimerOccurrence>& list, std::map<uint64_t, int64_t>& fired) {
  int64_t now = Now();
  size_t taken = 0;
  for (; taken < list.size() && list[taken].due <= now; ++taken) {
    const TimerOccurrence& occurrence = list[taken];
    auto last = fired.find(occurrence.serial);
    // A rebuild within the firing second plans that firing again. Once serial 7 has fired for
    // second 1000, a plan made in second 1000 lists it anew, and 1000 <= 1000 skips it.
    if (last != fired.end() && occurrence.due <= last->second) continue;
    fired[occurrence.serial] = occurrence.due;
    const TimerEntry& entry = occurrence.entry;
    if (entry.callback != nullptr) entry.callback(entry.param1, entry.param2, entry.param3);
  }
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(taken));
  // A rebuild plans nothing before its own second, so older marks can go.
  for (auto it = fired.begin(); it != fired.end();) it = it->second < now ? fired.erase(it) : std::next(it);
}

void CVexoTimerImpl::RunThread() {
  std::vector<TimerOccurrence> list;
  std::map<uint64_t, int64_t> fired;
  int64_t last = -1;  // forces a rebuild in the first pass
  uint64_t seen = 0;
  do {
    {
      CLockGuard hold(lock_);
      // Changes are told apart by count, not time: two rebuilds can fall in
      // one second.
      if (last < 0 || Now() - last > kRebuildAfterSeconds) {
        Rebuild();
        list = schedule_;
      } else if (rebuild_count_ != seen) {
        list = schedule_;
      }
      // A caller's change has planned a full hour too, so it also puts off the next timed rebuild.
      last = rebuild_time_;
      seen = rebuild_count_;
    }
    // Runs without lock_, so a callback can add or remove timers; the thread takes up such a
    // change in its next pass.
    FireDue(list, fired);
  } while (SleepPass());
}
