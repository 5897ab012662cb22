#pragma once
// The runner embedded in every business object: a public event enters the
// machine, the action of each method runs and names the next internal
// method, until the machine rests in a state that waits for an event or in
// its final state.
//
// Run word: 64 idle -> 65 while Run runs -> 64; 66 for good once Reset ran
// (the owner is being destroyed). A Run that finds the word other than 64
// (a nested call on the same thread, or a reset runner) is refused without
// a trace. The current state is never rolled back: after a failure the
// machine rests where the failing step left it.
//
// Run is called with the owner's lock held; the state and the current method
// may be read without it.

#include <atomic>
#include <cstdint>

#include "biz_fa_src/runtime/biz_fa_def.h"

class CServiceLock;

// How one Run ended.
enum class BizFARunResult {
  kDone,     // rests in a final state or one that waits for an event
  kFailed,   // an action ran, then the chain went wrong (traces 1, 2, 4, 5)
  kRefused,  // nothing ran: not an event (trace 3), or the state does not
             // take it (trace 1), or the runner is busy or reset
};

// What a trace line says, filled by the runner for its owner's writers.
struct BizFATraceFacts {
  int32_t code = 0;
  int32_t state = 0;             // the current state
  const char* def_name = "";     // the definition's name
  const char* method = "";       // the method named by the trace
  int32_t value = 0;             // code 2: the value returned
  const char* last_method = "";  // code 2: the method whose action ran last
  int32_t previous_state = 0;    // code 5: the state before the last step
  const char* invoker = "";      // code 6: the event that began the run
};

class CBizFARunner {
 public:
  static constexpr int32_t kIdle = 64;
  static constexpr int32_t kRunning = 65;
  static constexpr int32_t kReset = 66;

  // A runner on `def` and its action table (one entry per method), in state
  // 0, without an owner yet. Both tables must outlive the runner.
  CBizFARunner(const BizFADef* def, const BizFAAction* actions);
  ~CBizFARunner() { Reset(); }
  CBizFARunner(const CBizFARunner&) = delete;
  CBizFARunner& operator=(const CBizFARunner&) = delete;

  // Binds the owner whose actions run and whose Trace gets the traces; the
  // owner calls it last in its constructor, under its lock.
  void SetOwner(CBizFABase* owner, CServiceLock* lock);

  // Runs event `method` with `args` (may be null) until the machine rests;
  // true when it rests where it may.
  bool Run(int32_t method, BizFAArgs* args) { return RunEvent(method, args) == BizFARunResult::kDone; }
  // Run, telling a refused call from a failed one.
  BizFARunResult RunEvent(int32_t method, BizFAArgs* args);
  // Runs the body of direct method `method` (kind FA_METHOD_SYNC) with
  // `args`, without any change of state; false when it is no direct method.
  bool CallDirect(int32_t method, BizFAArgs* args);

  int32_t GetState() const { return state_.load(); }
  int32_t GetCurrentMethod() const { return current_method_.load(); }
  // The method whose action ran last (under the lock).
  int32_t GetLastMethod();
  // The event and frame that began the current or last run (under the lock).
  int32_t GetInvoker(BizFAArgs** args);
  // The state the transition being taken leads into (under the lock); the
  // result methods read it.
  int32_t GetNextState();
  const BizFADef* GetDef() const { return def_; }
  int32_t GetRunWord() const { return run_word_.load(); }
  void Lock();
  void Unlock();

  // The kind of method `id`; 0 for an id outside the table.
  int32_t KindOf(int32_t id) const;
  // The name of method `id`; "?" for an id outside the table.
  const char* NameOf(int32_t id) const;
  // The facts of trace `code` raised with (method, extra), as the runner
  // passes them to its owner's Trace.
  BizFATraceFacts Describe(int32_t code, int32_t method, intptr_t extra) const;

  // Forgets the tables, the owner and the states, and refuses every later
  // Run (run word 66).
  void Reset();

 private:
  BizFARunResult Loop(int32_t method, BizFAArgs* args);
  const BizFATransition* FindTransition(int32_t state, int32_t method) const;
  bool WaitsForEvent(int32_t state) const;
  int32_t FlagsOf(int32_t state) const;
  void Trace(int32_t code, int32_t method, intptr_t extra);

  const BizFADef* def_;
  CBizFABase* owner_ = nullptr;
  const BizFAAction* actions_;
  std::atomic<int32_t> state_{0};
  int32_t next_state_ = 0;
  std::atomic<int32_t> current_method_{0};
  int32_t last_method_ = 0;
  int32_t invoker_method_ = 0;
  BizFAArgs* invoker_args_ = nullptr;
  std::atomic<int32_t> run_word_{kIdle};
  CServiceLock* lock_ = nullptr;
};
