// The runner: a public event runs through its actions until the machine
// rests; refusals and broken chains raise their traces with the exact texts
// and leave the state where the chain stopped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biz_fa_src/runtime/biz_fa_table_check.h"
#include "biz_fa_src/runtime/ref_ptr.h"
#include "biz_fa_src/testing/biz_fa_test_env.h"
#include "biz_fa_src/testing/test_fa.h"

namespace {

using zel_test::CTestFA;
using Lines = std::vector<std::string>;

// Gives each test a fresh object in state 0 with log flags 0, so that only error traces reach the
// printed lines.
class BizFARunnerTest : public ::testing::Test {
 protected:
  BizFARunnerTest() {
    object_.Assign(new CTestFA(nullptr, 0));
    fa_ = object_.Get();
  }

  // Takes the lines away as it returns them, so each check sees only what was printed since the
  // last one.
  Lines Printed() { return env_.frame()->TakePrinted(); }
  CBizFARunner* runner() { return fa_->GetRunner(); }

  // Declared before object_, so it is built first and destroyed last; the object lives entirely
  // inside the environment.
  zel_test::BizFATestEnv env_;
  CRefPtr<CTestFA> object_;
  // Borrowed from object_, which holds the reference; it must be fetched again whenever object_ is
  // assigned.
  CTestFA* fa_ = nullptr;
};

TEST_F(BizFARunnerTest, EventRunsThroughItsActionsUntilTheMachineWaits) {
  ASSERT_TRUE(fa_->Start());
  EXPECT_EQ(runner()->GetState(), 1);
  // Sets what the action of check answers. The run is then add from state 1 to 2, check staying in
  // 2, and oper_ok back to 1.
  fa_->next[zel_test::kCheck] = zel_test::kOperOk;
  EXPECT_EQ(fa_->add(), 0);
  EXPECT_EQ(runner()->GetState(), 1);
  EXPECT_EQ(fa_->called, (std::vector<int32_t>{1, 3, 6, 8}));
  EXPECT_EQ(runner()->GetLastMethod(), zel_test::kOperOk);
  BizFAArgs* args = nullptr;
  // The invoker stays the event that began the run, although oper_ok was the last method to run.
  EXPECT_EQ(runner()->GetInvoker(&args), zel_test::kAdd);
  // Only compared with null, never read: the call that owned the frame has already returned.
  EXPECT_NE(args, nullptr);
  EXPECT_EQ(runner()->GetCurrentMethod(), 0);
  EXPECT_EQ(runner()->GetRunWord(), CBizFARunner::kIdle);
  // Calls of the machine never print with the flags of the client; errors do.
  EXPECT_TRUE(Printed().empty());
  // State 1 does not take the start event again; the refusal prints its trace and leaves the state
  // as it was.
  EXPECT_FALSE(fa_->Start());
  EXPECT_EQ(Printed(), Lines{"illegal event at state: 1, CTestFA::biz_fa_start\n"});
  EXPECT_EQ(runner()->GetState(), 1);
}

TEST_F(BizFARunnerTest, ConsoleFlagPrintsEveryCall) {
  // The log flags are fixed at construction, so another object is needed to change them.
  object_.Release();
  object_.Assign(new CTestFA(nullptr, CBizFASaveAct::kLogConsole));
  fa_ = object_.Get();
  fa_->next[zel_test::kCheck] = zel_test::kOperOk;
  ASSERT_TRUE(fa_->Start());
  EXPECT_EQ(fa_->add(), 0);
  // The number is the state in which the method was called: check and oper_ok both show 2 because
  // check does not leave it.
  EXPECT_EQ(Printed(), (Lines{"call: 0   CTestFA::biz_fa_start\n", "call: 1   CTestFA::add\n",
                              "call: 2   CTestFA::check\n", "call: 2   CTestFA::oper_ok\n"}));
}

TEST_F(BizFARunnerTest, RangeTakesEachOfItsEventsAndNothingBetweenRanges) {
  ASSERT_TRUE(fa_->Start());
  fa_->next[zel_test::kCheck] = zel_test::kOperOk;
  EXPECT_EQ(fa_->modify(), 0);
  EXPECT_EQ(fa_->lookup(), 5);
  // remove (5) lies between the ranges 3..4 and 10..10 of state 1.
  EXPECT_EQ(fa_->remove(), kBizResultRefused);
  EXPECT_EQ(fa_->GetLastResult(), kBizResultRefused);
  EXPECT_EQ(Printed(), Lines{"illegal event at state: 1, CTestFA::remove\n"});
  EXPECT_EQ(runner()->GetState(), 1);
  // The ids of start, modify, check, oper_ok and lookup; the refused remove (5) ran no action and
  // is absent.
  EXPECT_EQ(fa_->called, (std::vector<int32_t>{1, 4, 6, 8, 10}));
}

// Covers a refusal before any success and one right after it: the 0 of the earlier add must not
// show through, and a later add must work again.
TEST_F(BizFARunnerTest, RefusedPublicCallAnswersSixInsteadOfThePreviousSuccess) {
  EXPECT_EQ(fa_->add(), kBizResultRefused);  // not started: state 0 takes only biz_fa_start
  ASSERT_TRUE(fa_->Start());
  fa_->next[zel_test::kCheck] = zel_test::kOperOk;
  EXPECT_EQ(fa_->add(), 0);
  EXPECT_EQ(fa_->remove(), kBizResultRefused);
  EXPECT_EQ(fa_->add(), 0);
}

TEST_F(BizFARunnerTest, NonEventsThroughRunAreRefusedWithTraceThree) {
  ASSERT_TRUE(fa_->Start());
  // Discards whatever was printed so far, so the list below holds the four refusals alone.
  Printed();
  // An internal action, a direct method, an id above the table and a negative one: none has the
  // event bit, so all four end in the same trace. The two without a table entry print "?" as their
  // name.
  EXPECT_FALSE(runner()->Run(zel_test::kCheck, nullptr));
  EXPECT_FALSE(runner()->Run(zel_test::kInfo, nullptr));
  EXPECT_FALSE(runner()->Run(99, nullptr));
  EXPECT_FALSE(runner()->Run(-1, nullptr));
  EXPECT_EQ(Printed(), (Lines{"execute internal event at state: 1, CTestFA::check\n",
                              "execute internal event at state: 1, CTestFA::info\n",
                              "execute internal event at state: 1, CTestFA::?\n",
                              "execute internal event at state: 1, CTestFA::?\n"}));
  EXPECT_EQ(runner()->GetState(), 1);
  EXPECT_EQ(fa_->called, std::vector<int32_t>{1});
  // A direct call runs its body in any state, without the runner.
  EXPECT_EQ(fa_->info(), 77);
  EXPECT_EQ(runner()->GetState(), 1);
}

// Chains that go wrong after an action ran: the trace, and the state the
// machine is left in (never rolled back).
struct BrokenChain {
  const char* name;
  // What the action of check answers, after add has led from state 1 to 2.
  int32_t check_answer;
  // The exact text printed, with its line end.
  std::string trace;
  int32_t state_after;
};

// In each case add succeeds and check then breaks the chain. The last case goes one step further:
// oper_fail leads from 2 into 3, its table does not list 3, and the -2 is traced after the state
// has moved.
TEST_F(BizFARunnerTest, BrokenChainsTraceAndStayWhereTheyStopped) {
  const BrokenChain cases[] = {
      {"returns an event", zel_test::kAdd, "return not internal event at state: 2, CTestFA::add\n", 2},
      {"returns a number outside the table", 42, "return not internal event at state: 2, CTestFA::?\n", 2},
      {"returns -1", -1, "invalid return when exceute: check, at state: 2, return: CTestFA::-1\n", 2},
      {"stops in a state without events", 0, "stop at internal: 2 -> CTestFA::check -> 2\n", 2},
      {"result method meets an unlisted state", zel_test::kOperFail,
       "invalid return when exceute: oper_fail, at state: 3, return: CTestFA::-2\n", 3},
  };
  for (const BrokenChain& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, since a machine with a broken chain takes no further event.
    CRefPtr<CTestFA> fa(new CTestFA(nullptr, 0));
    ASSERT_TRUE(fa->Start());
    fa->next[zel_test::kCheck] = c.check_answer;
    EXPECT_FALSE(fa->GetRunner()->Run(zel_test::kAdd, nullptr));
    EXPECT_EQ(Printed(), Lines{c.trace});
    EXPECT_EQ(fa->GetRunner()->GetState(), c.state_after);
    // No state the chain stopped in takes an event: every later call is refused.
    EXPECT_EQ(fa->add(), kBizResultRefused);
    // The refused add leaves exactly one new line, its illegal event trace.
    EXPECT_EQ(Printed().size(), 1u);
  }
}

TEST_F(BizFARunnerTest, NestedRunOnTheSameThreadIsRefusedWithoutATrace) {
  ASSERT_TRUE(fa_->Start());
  // Makes the action of lookup try another run while its own is still going on.
  fa_->nested_run = true;
  EXPECT_EQ(fa_->lookup(), 5);
  EXPECT_FALSE(fa_->nested_answer);
  EXPECT_EQ(fa_->nested_result, kBizResultRefused);
  EXPECT_TRUE(Printed().empty());
  // Only the outer lookup ran its action, and it still gave its result of 5.
  EXPECT_EQ(fa_->called, (std::vector<int32_t>{1, 10}));
}

TEST_F(BizFARunnerTest, ResetRunnerRefusesEverything) {
  ASSERT_TRUE(fa_->Start());
  runner()->Reset();
  EXPECT_EQ(runner()->GetRunWord(), CBizFARunner::kReset);
  EXPECT_FALSE(runner()->Run(zel_test::kLookup, nullptr));
  EXPECT_EQ(runner()->GetState(), 0);
  // Nothing is printed because the busy or reset check comes before any trace, and Reset has also
  // dropped the owner that would print it.
  EXPECT_TRUE(Printed().empty());
}

TEST_F(BizFARunnerTest, StopEndsInTheFinalState) {
  ASSERT_TRUE(fa_->Start());
  EXPECT_TRUE(fa_->Stop());
  EXPECT_EQ(runner()->GetState(), 4);
  // The final state takes no event, not even a second end, so this is refused with a trace.
  EXPECT_FALSE(fa_->Stop());
  EXPECT_EQ(Printed(), Lines{"illegal event at state: 4, CTestFA::biz_fa_end\n"});
}

}  // namespace
