/*
 * Drives one object's state machine from its static tables. RunEvent claims the run word, and Loop
 * then finds the transition, runs the action and moves the state, again and again, while actions
 * name a next internal method. Ids from outside or from actions pass through KindOf, which answers
 * 0 beyond the table, before they index anything. Failures are raised as traces on the owner,
 * which calls Describe to turn the raw numbers into names and states.
 */
#include "biz_fa_src/runtime/biz_fa_runner.h"

#include "biz_fa_src/runtime/biz_fa_base.h"
#include "host/api/service_lock.h"

CBizFARunner::CBizFARunner(const BizFADef* def, const BizFAAction* actions) : def_(def), actions_(actions) {}

void CBizFARunner::SetOwner(CBizFABase* owner, CServiceLock* lock) {
  owner_ = owner;
  lock_ = lock;
}

void CBizFARunner::Reset() {
  def_ = nullptr;
  owner_ = nullptr;
  actions_ = nullptr;
  state_.store(0);
  next_state_ = 0;
  current_method_.store(0);
  last_method_ = 0;
  invoker_method_ = 0;
  invoker_args_ = nullptr;
  run_word_.store(kReset);
}

BizFARunResult CBizFARunner::RunEvent(int32_t method, BizFAArgs* args) {
  if (owner_ == nullptr) return BizFARunResult::kRefused;
  int32_t idle = kIdle;
  // Claims the runner in one step: a nested call finds kRunning here and a reset runner kReset,
  // and both leave without touching the run in progress.
  if (!run_word_.compare_exchange_strong(idle, kRunning)) return BizFARunResult::kRefused;
  BizFARunResult result = BizFARunResult::kRefused;
  // An id outside the table has kind 0 and is refused here too, so Loop starts only with an id
  // that can index the action table.
  if ((KindOf(method) & FA_METHOD_EVENT) == 0) {
    Trace(BIZ_FA_EXECUTE_INTERNAL, method, reinterpret_cast<intptr_t>(args));
  } else {
    current_method_.exchange(method);
    result = Loop(method, args);
    current_method_.exchange(0);
  }
  // A reset during the run (the owner was destroyed by an action) stays.
  int32_t running = kRunning;
  run_word_.compare_exchange_strong(running, kIdle);
  return result;
}

BizFARunResult CBizFARunner::Loop(int32_t method, BizFAArgs* args) {
  const intptr_t extra = reinterpret_cast<intptr_t>(args);
  bool first = true;
  for (;;) {
    const BizFATransition* match = FindTransition(state_.load(), method);
    if (match == nullptr) {
      Trace(BIZ_FA_ILLEGAL_EVENT, method, extra);
      // Once the first action has run, a missing transition is a failure rather than a refusal,
      // because the state may already have moved.
      return first ? BizFARunResult::kRefused : BizFARunResult::kFailed;
    }
    if (first) {
      invoker_method_ = method;
      invoker_args_ = args;
      first = false;
    }
    Trace(BIZ_FA_CALL, method, extra);
    // Set before the action runs: a result method asks for the state it leads into while state_
    // still holds the one being left.
    next_state_ = match->next_state;
    const int32_t next = actions_[method - 1](owner_, args);
    current_method_.exchange(next);
    last_method_ = method;
    // Raised before the state moves, so the call and return traces of one method report the same
    // state.
    Trace(BIZ_FA_RETURN, method, extra);
    // The move happens whatever the action answered, so the failure traces below report the state
    // entered. The old state is kept for trace 5.
    const int32_t previous = state_.exchange(next_state_);
    if (next == -1 || next == -2) {
      Trace(BIZ_FA_INVALID_RETURN, next, extra);
      return BizFARunResult::kFailed;
    }
    if (next != 0) {
      // Also catches numbers outside the table: an answer of 42 has kind 0 and never reaches
      // actions_[41].
      if ((KindOf(next) & FA_METHOD_ACTION) == 0) {
        Trace(BIZ_FA_RETURN_NOT_INTERNAL, next, extra);
        return BizFARunResult::kFailed;
      }
      method = next;
      continue;
    }
    const int32_t state = state_.load();
    // Stopping is right only where an outside event can still come in, or at the end; a state that
    // takes only internal actions would be stuck.
    if ((FlagsOf(state) & FA_STATE_FINAL) != 0 || WaitsForEvent(state)) return BizFARunResult::kDone;
    Trace(BIZ_FA_STOP_AT_INTERNAL, last_method_, previous);
    return BizFARunResult::kFailed;
  }
}

// Leaves the run word and the states alone, so it also works while a run is in progress. The
// action's own answer is dropped; true only says that the body ran.
bool CBizFARunner::CallDirect(int32_t method, BizFAArgs* args) {
  if (owner_ == nullptr || (KindOf(method) & FA_METHOD_SYNC) == 0) return false;
  actions_[method - 1](owner_, args);
  return true;
}

const BizFATransition* CBizFARunner::FindTransition(int32_t state, int32_t method) const {
  const BizFATransition* begin = def_->transitions;
  const BizFATransition* end = begin + def_->transition_count;
  // First entry of the state (binary search), then a short scan of its ranges.
  while (begin < end) {
    const BizFATransition* mid = begin + (end - begin) / 2;
    if (mid->state < state)
      begin = mid + 1;
    else
      end = mid;
  }
  // The search has shrunk end down to begin, so the scan needs the table's real end again.
  end = def_->transitions + def_->transition_count;
  for (const BizFATransition* t = begin; t < end && t->state == state; ++t) {
    // The ranges are sorted, so one starting past the method ends the scan. With 3..4 and 10..10
    // in a state, method 5 passes the first range and stops at the second.
    if (t->first_method > method) return nullptr;
    if (t->last_method >= method) return t;
  }
  return nullptr;
}

bool CBizFARunner::WaitsForEvent(int32_t state) const {
  for (int32_t i = 0; i < def_->transition_count; ++i) {
    const BizFATransition& t = def_->transitions[i];
    if (t.state != state) continue;
    for (int32_t id = t.first_method; id <= t.last_method; ++id) {
      if ((KindOf(id) & FA_METHOD_EVENT) != 0) return true;
    }
  }
  return false;
}

int32_t CBizFARunner::KindOf(int32_t id) const {
  if (def_ == nullptr || id < 1 || id > def_->method_count) return 0;
  return def_->methods[id - 1].kind;
}

const char* CBizFARunner::NameOf(int32_t id) const {
  if (def_ == nullptr || id < 1 || id > def_->method_count) return "?";
  return def_->methods[id - 1].name;
}

int32_t CBizFARunner::FlagsOf(int32_t state) const {
  if (state < 0 || state >= def_->state_count) return 0;
  return def_->states[state].flags;
}

void CBizFARunner::Trace(int32_t code, int32_t method, intptr_t extra) {
  if (owner_ != nullptr) owner_->Trace(code, method, extra);
}

BizFATraceFacts CBizFARunner::Describe(int32_t code, int32_t method, intptr_t extra) const {
  BizFATraceFacts facts;
  facts.code = code;
  facts.state = state_.load();
  if (def_ == nullptr) return facts;
  facts.def_name = def_->name;
  facts.method = NameOf(method);
  facts.value = method;
  facts.last_method = NameOf(last_method_);
  // Holds a state for trace 5 only; the other traces of Loop and RunEvent pass the argument
  // frame's address here.
  facts.previous_state = static_cast<int32_t>(extra);
  facts.invoker = NameOf(invoker_method_);
  return facts;
}

int32_t CBizFARunner::GetLastMethod() {
  Lock();
  int32_t method = last_method_;
  Unlock();
  return method;
}

int32_t CBizFARunner::GetInvoker(BizFAArgs** args) {
  Lock();
  int32_t method = invoker_method_;
  if (args != nullptr) *args = invoker_args_;
  Unlock();
  return method;
}

int32_t CBizFARunner::GetNextState() {
  Lock();
  int32_t state = next_state_;
  Unlock();
  return state;
}

void CBizFARunner::Lock() {
  // No lock is bound before SetOwner, and the getters then read without one.
  if (lock_ != nullptr) lock_->Enter();
}

void CBizFARunner::Unlock() {
  if (lock_ != nullptr) lock_->Leave();
}
