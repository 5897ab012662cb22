// The timers of all windows. One toolkit timer wakes the loop at the earliest
// due time; a timer that is due is fired from a queued call, so it runs after
// everything posted before it and never inside the code that set it. One
// timer fires per queued call, so posts and timers interleave.

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/ticks.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_window.h"

namespace ui::timers {
namespace {

// One running timer, known by its window's serial and its id together; Set removes the old entry
// first, so a pair occurs at most once.
struct Entry {
  uint64_t serial;
  uintptr_t id;
  int ms;
  int64_t due;
  // Breaks ties between equal due times; a fresh number is taken at each set and each firing.
  uint64_t order;
};

struct Queue {
  std::vector<Entry> entries;
  uint64_t next_order = 0;
  int holds = 0;
  // True while a Check is posted and has not yet run, so that no second one is queued beside it.
  bool check_queued = false;
  // Turns null when the application deletes the timer, and Reschedule then makes a new one.
  QPointer<QTimer> wake;
};

Queue& Q() {
  static Queue queue;
  return queue;
}

int64_t Now() { return static_cast<int64_t>(platform::TickCountMs()); }

std::vector<Entry>::iterator Find(uint64_t serial, uintptr_t id) {
  auto& e = Q().entries;
  return std::find_if(e.begin(), e.end(), [&](const Entry& x) { return x.serial == serial && x.id == id; });
}

std::vector<Entry>::iterator Earliest() {
  auto& e = Q().entries;
  return std::min_element(e.begin(), e.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
}

void Check();

void Reschedule() {
  Queue& q = Q();
  if (q.holds > 0 || q.entries.empty()) return;
  int64_t wait = Earliest()->due - Now();
  if (wait <= 0) {
    if (!q.check_queued) q.check_queued = PostToUiThread(&Check);
    return;
  }
  if (q.wake == nullptr) {
    q.wake = new QTimer(QCoreApplication::instance());  // the application deletes it
    q.wake->setSingleShot(true);
    QObject::connect(q.wake, &QTimer::timeout, [] { Reschedule(); });
  }
  // A wait beyond 1 << 30 ms (about 12 days) is run in legs: the timeout calls Reschedule, which
  // works out the rest.
  q.wake->start(static_cast<int>(std::min<int64_t>(wait, 1 << 30)));
}

void Fire(std::vector<Entry>::iterator it) {
  // Copied first, since the handler may set or kill timers and so invalidate the iterator.
  uint64_t serial = it->serial;
  uintptr_t id = it->id;
  // The next due time counts from now, not from the missed one: a 100 ms timer that runs 250 ms
  // late fires once, then again 100 ms later.
  it->due = Now() + it->ms;
  // A new order number puts this timer behind others due at the same moment, so several 0 ms
  // timers take turns.
  it->order = ++Q().next_order;
  CUiWindow* window = UiWindowImpl::FromSerial(serial);
  if (window == nullptr) {
    // The window is gone, so all its timers go with it.
    KillAll(serial);
    return;
  }
  UiWindowImpl::CallOnTimer(*window, id);
}

void Check() {
  Queue& q = Q();
  // Cleared before firing, so that a Set made by the handler can post the next Check.
  q.check_queued = false;
  if (q.holds > 0 || q.entries.empty()) return;
  auto it = Earliest();
  if (it->due <= Now()) Fire(it);
  Reschedule();
}

}  // namespace

void Set(uint64_t serial, uintptr_t id, int ms) {
  Queue& q = Q();
  ms = std::max(ms, 0);
  auto it = Find(serial, id);
  if (it != q.entries.end()) q.entries.erase(it);
  q.entries.push_back(Entry{serial, id, ms, Now() + ms, ++q.next_order});
  Reschedule();
}

// The wake timer is left running; if it comes too early, Reschedule just waits again.
void Kill(uint64_t serial, uintptr_t id) {
  auto it = Find(serial, id);
  if (it != Q().entries.end()) Q().entries.erase(it);
}

void KillAll(uint64_t serial) {
  auto& e = Q().entries;
  e.erase(std::remove_if(e.begin(), e.end(), [&](const Entry& x) { return x.serial == serial; }), e.end());
}

// Fires without looking at the due time or at holds; the timer's period then starts afresh.
bool FireNow(uint64_t serial, uintptr_t id) {
  auto it = Find(serial, id);
  if (it == Q().entries.end()) return false;
  Fire(it);
  Reschedule();
  return true;
}

int IntervalOf(uint64_t serial, uintptr_t id) {
  auto it = Find(serial, id);
  return it != Q().entries.end() ? it->ms : -1;
}

void HoldBegin() { ++Q().holds; }

// Holds nest, and Reschedule does nothing until the last one ends. A surplus call leaves the count
// at 0.
void HoldEnd() {
  if (Q().holds > 0) --Q().holds;
  Reschedule();
}

bool AnyDue() {
  Queue& q = Q();
  return q.holds == 0 && !q.entries.empty() && Earliest()->due <= Now();
}

}  // namespace ui::timers
