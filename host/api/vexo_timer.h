#pragma once
// The host's timer service: one-shot timers (a callback at a given second)
// and periodic timers (a callback every period between a start and an end
// time). Callbacks run one after another on the service's own thread, with
// no lock held, so a callback may add or remove timers.

#include <cstdint>

class CHalcorRoot;

// Called on the timer thread with the entry's three values; pointer-sized so
// that they can carry addresses.
using TimerCallback = void (*)(intptr_t param1, intptr_t param2, intptr_t param3);

// Bits of TimerEntry::flags.
enum : uint32_t {
  kTimerPeriodic = 1,
  kTimerOnce = 2,
  kTimerAddedOnce = 4,  // set by AddOnceTimer; no meaning to the service
  kTimerExcluded = 8,   // kept but never scheduled
};

// One registered timer. Times are seconds since 1970, UTC.
struct TimerEntry {
  int32_t id;      // assigned by the service: last entry's id + 1, or 1
  char name[32];   // NUL-terminated, not empty
  uint8_t active;  // an entry whose active is 0 does not fire
  TimerCallback callback;
  int32_t start;  // periodic: first firing time
  int32_t end;    // periodic: firings happen strictly before it
  int32_t due;    // one-shot: the firing time; periodic: the period in seconds
  intptr_t param1;
  intptr_t param2;
  intptr_t param3;
  uint32_t flags;
};

class CVexoTimer {
 public:
  // Stops the timer thread (waiting for a callback in progress to return)
  // and destroys the service.
  virtual void Release() = 0;
  // Registers a copy of *entry and writes its new id into entry->id. False,
  // with nothing registered, for a null entry or an empty name.
  virtual bool AddTimer(TimerEntry* entry) = 0;
  // Registers an active one-shot timer due at `due` (name cut to 31
  // characters) and answers its id; 0 for a null or empty name.
  virtual int AddOnceTimer(const char* name, TimerCallback callback, int due, intptr_t param1, intptr_t param2,
                           intptr_t param3) = 0;
  // Removes the entry; false when no entry has that id.
  virtual bool RemoveTimer(int id) = 0;
  // Sets `active` to 1; true only when the entry exists and was inactive.
  virtual bool ActivateTimer(int id) = 0;
  // Sets `active` to 0; true only when the entry exists and was active.
  virtual bool DeactivateTimer(int id) = 0;
  // A new copy of the entry (free it with FreeBuffer), or null.
  virtual TimerEntry* GetTimer(int id) = 0;
  // New arrays of copies, in id order (null when none match); the number goes
  // to *count. Free them with FreeBuffer.
  virtual TimerEntry* GetTimers(int* count) = 0;
  virtual TimerEntry* GetOnceTimers(int* count) = 0;      // flag kTimerOnce
  virtual TimerEntry* GetPeriodicTimers(int* count) = 0;  // flag kTimerPeriodic
  virtual TimerEntry* GetExcludedTimers(int* count) = 0;  // flag kTimerExcluded
  virtual void FreeBuffer(void* block) = 0;
  virtual CHalcorRoot* GetRoot() = 0;

 protected:
  virtual ~CVexoTimer() {}
};
