#pragma once
// The static tables that describe a business object's state machine: its
// methods, its states and the transitions between them, and the argument
// frame of one public call. Method ids run 1, 2, 3 ... in table order and
// state ids 0, 1, 2 ..., so an id indexes its table directly.

#include <array>
#include <cstdint>

class CBizFABase;

// Kinds of a method (bits).
enum : int32_t {
  FA_METHOD_EVENT = 1,   // public event, accepted by Run from outside the machine
  FA_METHOD_ACTION = 2,  // internal action, only named by the action that ran before it
  FA_METHOD_SYNC = 4,    // direct call: runs under the object lock, no state change
};

// Flags of a state (bits).
enum : int32_t {
  FA_STATE_START = 1,  // state 0 of every definition
  FA_STATE_FINAL = 2,  // the last state of every definition
};

// The trace codes the runner raises (6 exists, nothing raises it).
enum BizFATraceCode : int32_t {
  BIZ_FA_ILLEGAL_EVENT = 1,
  BIZ_FA_INVALID_RETURN = 2,
  BIZ_FA_EXECUTE_INTERNAL = 3,
  BIZ_FA_RETURN_NOT_INTERNAL = 4,
  BIZ_FA_STOP_AT_INTERNAL = 5,
  BIZ_FA_OVERLAPPED = 6,
  BIZ_FA_CALL = 7,
  BIZ_FA_RETURN = 8,
};

struct BizFAMethod {
  int32_t id;
  const char* name;
  int32_t kind;
};

struct BizFAState {
  int32_t id;
  int32_t flags;
};

// The states 0 to Count - 1 of a definition: 0 starts, the last is final.
template <int32_t Count>
constexpr std::array<BizFAState, Count> SequentialStates() {
  static_assert(Count >= 2);
  std::array<BizFAState, Count> states{};
  for (int32_t id = 0; id < Count; ++id)
    states[id] = {id, id == 0 ? FA_STATE_START : id == Count - 1 ? FA_STATE_FINAL : 0};
  return states;
}

// In `state`, every method whose id lies in first..last (inclusive) leads to
// `next_state`. A table is sorted by state, then by first method, and the
// ranges of one state do not overlap.
struct BizFATransition {
  int32_t state;
  int32_t first_method;
  int32_t last_method;
  int32_t next_state;
};

struct BizFADef {
  const char* name;  // lock names, log file names and traces use it
  int32_t class_id;
  int32_t start_method;  // biz_fa_start, 1
  int32_t end_method;    // biz_fa_end, 2
  const BizFAMethod* methods;
  int32_t method_count;
  const BizFAState* states;
  int32_t state_count;
  const BizFATransition* transitions;
  int32_t transition_count;
  // The result methods that follow a concluded operation: oper_ok after
  // kBizResultOk (biz_fa_base.h), oper_fail after any other (0 where the object
  // has none).
  int32_t ok_method;
  int32_t fail_method;
};

// The argument frame of one public call: the result slot (0 before the run;
// an action that produces a value writes it there). An object's calls with
// arguments derive their own frame from it, arguments in parameter order.
struct BizFAArgs {
  intptr_t result = 0;
};

// One entry of an action table (one per method, in method-id order): runs
// the method's work on `owner` and answers the next method to run (an
// internal action), 0 to stop, or -1/-2 when it went wrong.
using BizFAAction = int32_t (*)(CBizFABase* owner, BizFAArgs* args);

namespace biz_fa_detail {
template <typename Member>
struct MemberOwner;
template <typename Owner>
struct MemberOwner<int32_t (Owner::*)(BizFAArgs*)> {
  using Type = Owner;
};
}  // namespace biz_fa_detail

// The action-table entry of a member `int32_t Owner::Method(BizFAArgs*)`,
// written `&BizFAActionOf<&Owner::Method>`.
template <auto Method>
int32_t BizFAActionOf(CBizFABase* owner, BizFAArgs* args) {
  using Owner = typename biz_fa_detail::MemberOwner<decltype(Method)>::Type;
  return (static_cast<Owner*>(owner)->*Method)(args);
}
