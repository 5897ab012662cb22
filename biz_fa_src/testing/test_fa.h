#pragma once
// A small business object for the runtime's own tests, definition "CTestFA":
//
//   state 0 --biz_fa_start--> 1 (ready; waits for biz_fa_end, add..modify, lookup)
//   1 --add..modify--> 2 (checking: check, oper_ok, oper_fail; no event)
//   1 --lookup--> 1; 1 --biz_fa_end--> 4 (final)
//   2 --check--> 2; 2 --oper_ok--> 1; 2 --oper_fail--> 3 (only check leads on)
//   3 --check--> 1
//
// remove (5) is an event that no state takes; info (7) is a direct call.
// Each action records its call and answers what the test put in next[id];
// oper_ok and oper_fail answer from their result tables, and oper_fail's
// table leaves out state 3 on purpose (it answers -2 there).

#include <atomic>
#include <cstdint>
#include <vector>

#include "biz_fa_src/runtime/biz_fa_result.h"
#include "biz_fa_src/runtime/biz_fa_save_act.h"
#include "host/api/halcor_root.h"
#include "host/api/thread_factory.h"
#include "platform/thread_id.h"

namespace zel_test {

enum TestFAMethod : int32_t {
  kStart = 1,
  kEnd,
  kAdd,
  kModify,
  kRemove,
  kCheck,
  kInfo,
  kOperOk,
  kOperFail,
  kLookup,
};

// clang-format off
inline constexpr BizFAMethod kTestFAMethods[] = {
    {1, "biz_fa_start", FA_METHOD_EVENT}, {2, "biz_fa_end", FA_METHOD_EVENT}, {3, "add", FA_METHOD_EVENT},
    {4, "modify", FA_METHOD_EVENT},       {5, "remove", FA_METHOD_EVENT},     {6, "check", FA_METHOD_ACTION},
    {7, "info", FA_METHOD_SYNC},          {8, "oper_ok", FA_METHOD_ACTION},   {9, "oper_fail", FA_METHOD_ACTION},
    {10, "lookup", FA_METHOD_EVENT},
};
inline constexpr BizFAState kTestFAStates[] = {{0, FA_STATE_START}, {1, 0}, {2, 0}, {3, 0}, {4, FA_STATE_FINAL}};
inline constexpr BizFATransition kTestFATransitions[] = {
    {0, 1, 1, 1},
    {1, 2, 2, 4}, {1, 3, 4, 2}, {1, 10, 10, 1},
    {2, 6, 6, 2}, {2, 8, 8, 1}, {2, 9, 9, 3},
    {3, 6, 6, 1},
};
inline constexpr BizFAResultStep kTestFAOkSteps[] = {{1, 0}};
inline constexpr BizFAResultStep kTestFAFailSteps[] = {{1, 0}};
// clang-format on
inline constexpr BizFADef kTestFADef = {"CTestFA",          9, 1,       2,        kTestFAMethods, 10, kTestFAStates, 5,
                                        kTestFATransitions, 8, kOperOk, kOperFail};
inline constexpr BizFAResultMethod kTestFAResults[] = {{kOperOk, kTestFAOkSteps, 1}, {kOperFail, kTestFAFailSteps, 1}};

class CTestFA final : public CBizFASaveAct {
 public:
  CTestFA(CBizFABase* parent, int32_t log_flags, std::atomic<bool>* destroyed = nullptr)
      : CBizFASaveAct(parent, &kTestFADef, log_flags), runner_(&kTestFADef, kActions), destroyed_(destroyed) {
    BindRunner();
  }

  CBizFARunner* GetRunner() override { return &runner_; }
  int32_t OnBizMsg(CBizFABaseInterface*, int32_t event_id, intptr_t, intptr_t) override {
    last_event.store(event_id);
    return 0;
  }

  // Public changing calls: the last result code.
  int32_t add() { return Changing(kAdd); }
  int32_t modify() { return Changing(kModify); }
  int32_t remove() { return Changing(kRemove); }
  // A getter event and a direct call: the frame's result slot.
  intptr_t lookup() {
    BizFAArgs args;
    return CallEvent(kLookup, &args);
  }
  intptr_t info() {
    BizFAArgs args;
    return CallDirect(kInfo, &args);
  }

  int32_t next[11] = {};
  std::atomic<int32_t> last_event{0};    // the event OnBizMsg got last
  std::atomic<int32_t> start_thread{0};  // the thread biz_fa_start ran on
  char start_thread_name[64] = {};       // its name at the time
  std::vector<int32_t> called;
  // Run by lookup's action, with its result kept: a call into the busy object.
  bool nested_run = false;
  int32_t nested_result = 0;
  bool nested_answer = true;
  // Released by biz_fa_end's action: an object dropping its own last
  // reference inside a call.
  CBizFABase* release_on_end = nullptr;

 private:
  ~CTestFA() override {
    runner_.Reset();
    if (destroyed_ != nullptr) destroyed_->store(true);
  }

  // The thread factory forgets a thread once it ended: its name is taken now.
  void RecordStartThread() {
    const int32_t id = platform::CurrentThreadId();
    CThreadFactory* threads = GetFrame()->GetRoot()->GetThreadFactory();
    if (!threads->GetThreadName(static_cast<uint32_t>(id), start_thread_name)) start_thread_name[0] = '\0';
    start_thread.store(id);
  }

  int32_t Changing(int32_t method) {
    BizFAArgs args;
    return CallChanging(method, &args);
  }

  template <int32_t M>
  int32_t Act(BizFAArgs* args) {
    called.push_back(M);
    if (M == kStart) RecordStartThread();
    if (M == kEnd && release_on_end != nullptr) release_on_end->Release();
    if (M == kAdd || M == kModify) return kCheck;
    if (M == kOperOk) return BizFAResultNext(kTestFAResults[0], runner_.GetNextState());
    if (M == kOperFail) return BizFAResultNext(kTestFAResults[1], runner_.GetNextState());
    if (M == kInfo && args != nullptr) args->result = 77;
    if (M == kLookup) {
      if (args != nullptr) args->result = 5;
      if (nested_run) {
        nested_answer = runner_.Run(kLookup, nullptr);
        nested_result = add();
      }
    }
    if (M == kCheck && next[kCheck] == kOperOk) SetLastResult(0);
    if (M == kCheck && next[kCheck] == kOperFail) SetLastResult(8);
    return next[M];
  }

  static constexpr BizFAAction kActions[] = {
      &BizFAActionOf<&CTestFA::Act<1>>,  &BizFAActionOf<&CTestFA::Act<2>>, &BizFAActionOf<&CTestFA::Act<3>>,
      &BizFAActionOf<&CTestFA::Act<4>>,  &BizFAActionOf<&CTestFA::Act<5>>, &BizFAActionOf<&CTestFA::Act<6>>,
      &BizFAActionOf<&CTestFA::Act<7>>,  &BizFAActionOf<&CTestFA::Act<8>>, &BizFAActionOf<&CTestFA::Act<9>>,
      &BizFAActionOf<&CTestFA::Act<10>>,
  };

  CBizFARunner runner_;
  std::atomic<bool>* destroyed_;
};

}  // namespace zel_test
