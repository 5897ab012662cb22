// The state-machine frame: instance ids, lookups, and events delivered on
// the executer thread in the order of their due ticks. The frame runs on a
// clock the test holds still, so due ticks are exact.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/frame/biz_fa_frame_impl.h"
#include "host/testing/test_biz.h"
#include "host/testing/test_root.h"
#include "platform/thread_id.h"
#include "platform/ticks.h"

namespace {

using zel_test::TestBiz;

std::atomic<uint64_t> g_now{1000};
uint64_t HeldTicks() { return g_now.load(); }

struct FrameDeleter {
  void operator()(CBizFAFrame* frame) const { frame->Release(); }
};

std::unique_ptr<CBizFAFrame, FrameDeleter> NewFrame() {
  return std::unique_ptr<CBizFAFrame, FrameDeleter>(new CBizFAFrameImpl(zel_test::TestRoot(), &HeldTicks));
}

// Polls `done` for up to 20 s.
template <class Done>
bool WaitFor(Done done) {
  for (int i = 0; i < 400 && !done(); ++i) platform::SleepMs(50);
  return done();
}

TEST(BizFAFrame, IdsCountUpAndLookupsSkipWhatIsGone) {
  auto frame = NewFrame();
  TestBiz a, b, c, stranger;
  EXPECT_EQ(frame->GetFirstBiz(), nullptr);
  EXPECT_EQ(frame->FindBiz(1), nullptr);
  EXPECT_EQ(frame->GetNextBiz(0), nullptr);
  for (TestBiz* biz : {&a, &b, &c}) biz->id = frame->RegisterBiz(biz);
  EXPECT_EQ(a.id, 1);
  EXPECT_EQ(b.id, 2);
  EXPECT_EQ(c.id, 3);
  EXPECT_EQ(frame->GetBizCount(), 3);
  EXPECT_EQ(frame->FindBizId(&b), 2);
  EXPECT_EQ(frame->FindBizId(&stranger), 0);
  EXPECT_EQ(frame->FindBiz(3), &c);
  EXPECT_EQ(frame->GetFirstBiz(), &a);
  EXPECT_EQ(frame->GetNextBiz(1), &b);
  EXPECT_EQ(frame->GetNextBiz(3), nullptr);
  EXPECT_TRUE(frame->UnregisterBiz(&b));
  EXPECT_FALSE(frame->UnregisterBiz(&b));
  EXPECT_FALSE(frame->UnregisterBiz(&stranger));
  EXPECT_EQ(frame->GetNextBiz(1), &c);
  EXPECT_EQ(frame->FindBiz(2), nullptr);
  stranger.id = frame->RegisterBiz(&stranger);
  EXPECT_EQ(stranger.id, 4);                  // 2 is not handed out again
  EXPECT_EQ(frame->RegisterBiz(nullptr), 0);  // refused: a later Dump would call through it
  EXPECT_EQ(frame->GetBizCount(), 3);
  EXPECT_TRUE(frame->CanAccept(platform::TickCountMs()));
}

TEST(BizFAFrame, EventsOfOneMillisecondAreDueFiveApartAndArriveInThatOrderOnTheExecuter) {
  g_now = 1000;
  auto frame = NewFrame();
  TestBiz sender, receiver;
  sender.id = frame->RegisterBiz(&sender);
  receiver.id = frame->RegisterBiz(&receiver);
  // A receiver that posts from inside its delivery must not block.
  receiver.on_message = [&](int32_t event_id, intptr_t p2) {
    if (event_id != 7 || p2 != 3) return;
    BizEventParam again;
    again.p2 = 4;
    frame->PostEvent(&receiver, &receiver, 8, &again);
  };
  BizEventParam param;
  param.delay = 200;
  param.owned = 1;  // the frame frees p1 after delivery (a leak fails the sanitizer)
  std::vector<uint64_t> due;
  for (intptr_t i = 0; i < 3; ++i) {
    param.p1 = reinterpret_cast<intptr_t>(std::malloc(16));
    param.p2 = i;
    due.push_back(frame->PostEvent(&sender, &receiver, 7, &param));
  }
  EXPECT_EQ(due, (std::vector<uint64_t>{1200, 1205, 1210}));
  EXPECT_EQ(frame->PostEvent(&sender, nullptr, 7, &param), 0u);  // refused: no receiver
  EXPECT_EQ(frame->PostEvent(&sender, &receiver, 7, nullptr), 0u);

  // The executer takes the first event and waits for the clock; the taken
  // event is not counted but still holds its tick.
  ASSERT_TRUE(WaitFor([&] { return frame->GetEventCount() == 2; }));
  EXPECT_TRUE(frame->CanAccept(1199));
  EXPECT_FALSE(frame->CanAccept(1200));
  int marker = 0;  // owned 0: the frame never touches p1
  param.p1 = reinterpret_cast<intptr_t>(&marker);
  param.owned = 0;
  param.p2 = 3;
  // 1200 is the taken event's tick, 1205 and 1210 are queued.
  EXPECT_EQ(frame->PostEvent(&sender, &receiver, 7, &param), 1215u);
  g_now = 100000;
  ASSERT_EQ(receiver.Wait(4).size(), 4u);
  g_now = 200000;  // the event posted from inside the fourth delivery is due at 100000
  const std::vector<TestBiz::Received> received = receiver.Wait(5);
  ASSERT_EQ(received.size(), 5u);
  const intptr_t order[] = {0, 1, 2, 3, 4};
  for (size_t i = 0; i < received.size(); ++i) {
    EXPECT_EQ(received[i].p2, order[i]) << i;
    EXPECT_EQ(received[i].event_id, i < 4 ? 7 : 8);
    EXPECT_NE(received[i].thread, platform::CurrentThreadId());
    EXPECT_EQ(received[i].thread, received[0].thread);
  }
  EXPECT_EQ(received[3].p1, reinterpret_cast<intptr_t>(&marker));
  ASSERT_TRUE(WaitFor([&] { return frame->CanAccept(200000); }));  // the queue ran dry
  frame.reset();                                                   // waits for the executer
  EXPECT_EQ(sender.refs.load(), 0);
  EXPECT_EQ(receiver.refs.load(), 0);
}

}  // namespace
