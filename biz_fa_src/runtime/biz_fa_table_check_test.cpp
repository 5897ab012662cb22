// The table validator: a sound definition passes; each kind of fault is
// named.

#include "biz_fa_src/runtime/biz_fa_table_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "biz_fa_src/testing/test_fa.h"

namespace {

using zel_test::kTestFADef;

// A writable copy of the test definition.
struct DefCopy {
  // Copied from the shared test tables, so a test can damage an entry without affecting the other
  // tests.
  std::vector<BizFAMethod> methods{std::begin(zel_test::kTestFAMethods), std::end(zel_test::kTestFAMethods)};
  std::vector<BizFAState> states{std::begin(zel_test::kTestFAStates), std::end(zel_test::kTestFAStates)};
  std::vector<BizFATransition> transitions{std::begin(zel_test::kTestFATransitions),
                                           std::end(zel_test::kTestFATransitions)};
  // Lists state 3 beside state 1, which makes this copy sound. `results` points at this array
  // inside the same object, so a copied DefCopy would still refer to the steps of its source.
  BizFAResultStep fail_steps[2] = {{1, 0}, {3, 0}};
  std::vector<BizFAResultMethod> results{{zel_test::kOperOk, zel_test::kTestFAOkSteps, 1},
                                         {zel_test::kOperFail, fail_steps, 2}};

  bool Check(std::string* problem) {
    // Takes over the remaining fields, such as the start and end method. The pointers and counts
    // are set at each call, so they follow edits made to the vectors since construction.
    BizFADef def = kTestFADef;
    def.methods = methods.data();
    def.method_count = static_cast<int32_t>(methods.size());
    def.states = states.data();
    def.state_count = static_cast<int32_t>(states.size());
    def.transitions = transitions.data();
    def.transition_count = static_cast<int32_t>(transitions.size());
    return CheckBizFATables(def, results.data(), static_cast<int32_t>(results.size()), problem);
  }
};

TEST(BizFATableCheck, SoundTablesPassAndAMissingResultTargetIsNamed) {
  DefCopy sound;
  std::string problem;
  EXPECT_TRUE(sound.Check(&problem)) << problem;
  // The test object's own oper_fail table leaves out state 3 on purpose.
  EXPECT_FALSE(CheckBizFATables(kTestFADef, zel_test::kTestFAResults, 2, &problem));
  // Methods, states and transitions pass here, so the text comes from the result check; 9 is the
  // id of kOperFail.
  EXPECT_EQ(problem, "result method 9 does not list target state 3");
}

// One way to break a sound definition, with the exact problem text it must lead to.
struct Fault {
  const char* expected;
  std::function<void(DefCopy&)> spoil;
};

TEST(BizFATableCheck, EachFaultIsFound) {
  // Both edits of transition 4 give the same text because only first_method is printed: 6..5 is
  // reversed, and 11 is past the last method. After the swap of entries 2 and 3 the text names 3,
  // the first entry that sorts below its predecessor. Making method 1 an action leaves its kind
  // valid, so it is the start check that refuses it.
  const Fault faults[] = {
      {"method entry 3 has id 5", [](DefCopy& d) { d.methods[3].id = 5; }},
      {"method 6 has kind 3", [](DefCopy& d) { d.methods[5].kind = 3; }},
      {"start method 1 is not the event biz_fa_start (1)", [](DefCopy& d) { d.methods[0].kind = FA_METHOD_ACTION; }},
      {"end method 2 is not the event biz_fa_end (2)", [](DefCopy& d) { d.methods[1].name = "stop"; }},
      {"state entry 2 has id 3", [](DefCopy& d) { d.states[2].id = 3; }},
      {"state 4 has flags 0", [](DefCopy& d) { d.states[4].flags = 0; }},
      {"state 1 has flags 2", [](DefCopy& d) { d.states[1].flags = FA_STATE_FINAL; }},
      {"transition 3 is out of order (state 1)", [](DefCopy& d) { std::swap(d.transitions[2], d.transitions[3]); }},
      {"transition 1 is out of order (state 0)", [](DefCopy& d) { std::swap(d.transitions[0], d.transitions[1]); }},
      {"transition 2 overlaps the one before (state 1)", [](DefCopy& d) { d.transitions[1].last_method = 3; }},
      {"transition 4 has the range 6..", [](DefCopy& d) { d.transitions[4].last_method = 5; }},
      {"transition 4 has the range 6..", [](DefCopy& d) { d.transitions[4].last_method = 11; }},
      {"transition 7 names a state outside the table (3)", [](DefCopy& d) { d.transitions[7].next_state = 5; }},
      {"result method 7 is not an internal action", [](DefCopy& d) { d.results[1].method = zel_test::kInfo; }},
      {"result method 9 leads to 3, not an internal action", [](DefCopy& d) { d.fail_steps[1].next_method = 3; }},
  };
  for (const Fault& fault : faults) {
    // A fresh copy for each fault is needed because the check stops at the first problem, so a
    // fault left over could hide the next.
    DefCopy copy;
    fault.spoil(copy);
    std::string problem;
    EXPECT_FALSE(copy.Check(&problem)) << fault.expected;
    EXPECT_EQ(problem, fault.expected);
  }
}

// CheckResult relies on this difference: 0 is the answer for a listed state, here 3, and -2 means
// that the state has no step, here 4.
TEST(BizFAResult, NextMethodOfAListedStateAndMinusTwoOtherwise) {
  const BizFAResultStep steps[] = {{3, 0}, {7, 16}};
  const BizFAResultMethod ok{8, steps, 2};
  EXPECT_EQ(BizFAResultNext(ok, 3), 0);
  EXPECT_EQ(BizFAResultNext(ok, 7), 16);
  EXPECT_EQ(BizFAResultNext(ok, 4), -2);
}

}  // namespace
