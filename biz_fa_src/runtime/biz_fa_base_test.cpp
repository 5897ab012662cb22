// The base of business objects: references end an object and keep its
// parent, StartAsync starts on a thread of its own, events reach the parent.

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "biz_fa_src/runtime/ref_ptr.h"
#include "biz_fa_src/testing/biz_fa_test_env.h"
#include "biz_fa_src/testing/test_fa.h"
#include "platform/ticks.h"

namespace {

using zel_test::CTestFA;

// Polls `done` for up to 20 seconds.
template <typename Done>
bool WaitFor(Done done) {
  for (int i = 0; i < 400 && !done(); ++i) platform::SleepMs(50);
  return done();
}

TEST(BizFABase, LastReleaseDestroysAndAChildKeepsItsParent) {
  zel_test::BizFATestEnv env;
  std::atomic<bool> parent_gone{false};
  std::atomic<bool> child_gone{false};
  CRefPtr<CTestFA> parent(new CTestFA(nullptr, 0, &parent_gone));
  CRefPtr<CTestFA> child(new CTestFA(parent.Get(), 0, &child_gone));
  EXPECT_EQ(parent->GetRefCount(), 2);
  EXPECT_EQ(child->GetParent(), parent.Get());
  EXPECT_EQ(env.frame()->GetBizCount(), 2);
  child.Assign(child.Get());  // assigning the held object changes nothing
  EXPECT_EQ(child->GetRefCount(), 1);
  parent.Release();
  EXPECT_FALSE(parent_gone.load());  // the child still holds it
  child.Release();
  EXPECT_TRUE(child_gone.load());
  EXPECT_TRUE(parent_gone.load());
  EXPECT_EQ(env.frame()->GetBizCount(), 0);
}

TEST(BizFABase, AnActionDroppingTheLastReferenceFreesTheObjectAfterTheCall) {
  zel_test::BizFATestEnv env;
  std::atomic<bool> gone{false};
  auto* object = new CTestFA(nullptr, 0, &gone);
  object->AddRef();
  ASSERT_TRUE(object->Start());
  object->release_on_end = object;
  EXPECT_TRUE(object->Stop());  // under ASan a use after free would end here
  EXPECT_TRUE(gone.load());
}

TEST(BizFABase, StartAsyncRunsStartOnItsOwnThreadAndKeepsTheObjectMeanwhile) {
  zel_test::BizFATestEnv env;
  std::atomic<bool> gone{false};
  CRefPtr<CTestFA> holder(new CTestFA(nullptr, 0, &gone));
  CTestFA* fa = holder.Get();
  std::atomic<int32_t> thread{0};
  {
    CLockGuard hold(fa->GetLock());  // the thread waits for the lock
    ASSERT_TRUE(fa->StartAsync());
    // The thread's reference; its Start may add the call's own meanwhile.
    EXPECT_GE(fa->GetRefCount(), 2);
  }
  ASSERT_TRUE(WaitFor([&] { return fa->start_thread.load() != 0; }));
  thread = fa->start_thread.load();
  EXPECT_NE(thread.load(), platform::CurrentThreadId());
  EXPECT_STREQ(fa->start_thread_name, "CBizFABase::__Thread_BizFAProxy");
  holder.Release();  // the thread's reference ends it
  EXPECT_TRUE(WaitFor([&] { return gone.load(); }));
}

TEST(BizFABase, PostedEventReachesTheParent) {
  zel_test::BizFATestEnv env;
  CRefPtr<CTestFA> parent(new CTestFA(nullptr, 0));
  CRefPtr<CTestFA> child(new CTestFA(parent.Get(), 0));
  BizEventParam param;
  param.delay = 10;
  EXPECT_NE(child->PostEvent(42, &param), 0u);
  EXPECT_TRUE(WaitFor([&] { return parent->last_event.load() == 42; }));
  EXPECT_TRUE(WaitFor([&] { return env.frame()->GetEventCount() == 0; }));
}

}  // namespace

TEST(BizFABase, RunnerViewShowsTheStateAndNoMethodWhenIdle) {
  zel_test::BizFATestEnv env;
  CRefPtr<CTestFA> fa(new CTestFA(nullptr, 0, nullptr));
  ASSERT_TRUE(fa->Start());
  BizRunnerView view = fa->GetRunnerView();
  EXPECT_EQ(view.state, fa->GetRunner()->GetState());
  EXPECT_LE(view.method, 0);
  EXPECT_EQ(view.method_name, nullptr);
}
