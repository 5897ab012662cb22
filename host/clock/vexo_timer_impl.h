#pragma once
// The timer service: the entries in id order, the schedule of the coming hour
// in due order, and the thread "CVexoTimer::__Thread_Timer" that fires it.
//
// States: running from construction (the thread is started and rebuilds the
// schedule at once) until Release, which stops the thread within one pass and
// destroys the object.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "host/api/service_lock.h"
#include "host/api/thread_factory.h"
#include "host/api/vexo_timer.h"

class CVexoTimerImpl : public CVexoTimer {
 public:
  // Starts the timer thread through the root's thread factory (or directly
  // when there is no root).
  explicit CVexoTimerImpl(CHalcorRoot* root);
  CVexoTimerImpl(const CVexoTimerImpl&) = delete;
  CVexoTimerImpl& operator=(const CVexoTimerImpl&) = delete;

  void Release() override;
  bool AddTimer(TimerEntry* entry) override;
  int AddOnceTimer(const char* name, TimerCallback callback, int due, intptr_t param1, intptr_t param2,
                   intptr_t param3) override;
  bool RemoveTimer(int id) override;
  bool ActivateTimer(int id) override;
  bool DeactivateTimer(int id) override;
  TimerEntry* GetTimer(int id) override;
  TimerEntry* GetTimers(int* count) override;
  TimerEntry* GetOnceTimers(int* count) override;
  TimerEntry* GetPeriodicTimers(int* count) override;
  TimerEntry* GetExcludedTimers(int* count) override;
  void FreeBuffer(void* block) override;
  CHalcorRoot* GetRoot() override { return root_; }

 private:
  // An entry with the service's own serial number, which is never reused
  // (ids are: the last entry's id + 1), so that an occurrence fired once is
  // never fired again by a later rebuild within the same second.
  struct Slot {
    TimerEntry entry;
    uint64_t serial;
  };
  struct TimerOccurrence {
    int64_t due;
    uint64_t serial;
    TimerEntry entry;
  };

  ~CVexoTimerImpl() override;

  static uint32_t ThreadTimer(intptr_t timer);
  void RunThread();
  // Plans the firings of the coming hour; caller holds the lock.
  void Rebuild();
  void PlanEntry(const Slot& slot, int64_t now);
  int64_t Now() const;
  int NextId() const;
  // Position of the entry with `id` in slots_, or -1.
  int FindSlot(int id) const;
  bool SetActive(int id, uint8_t active);
  TimerEntry* CopyMatching(uint32_t flag, int* count);
  // Fires the due front of `list`; `fired` maps serials to their last fired due.
  void FireDue(std::vector<TimerOccurrence>& list, std::map<uint64_t, int64_t>& fired);
  // Sleeps up to 500 ms; false once the stop flag is set.
  bool SleepPass();

  CServiceLock lock_;
  CHalcorRoot* root_;
  const std::atomic<int32_t>* now_ = nullptr;
  std::vector<Slot> slots_;
  std::vector<TimerOccurrence> schedule_;
  int64_t rebuild_time_ = 0;
  uint64_t rebuild_count_ = 0;
  uint64_t next_serial_ = 1;

  std::mutex stop_mutex_;
  std::condition_variable stop_cv_;
  bool stop_ = false;
  CThreadObject* thread_ = nullptr;
  std::unique_ptr<CThreadObject> own_thread_;  // when started without a factory
};
