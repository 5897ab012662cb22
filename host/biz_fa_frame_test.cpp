// The state-machine frame: instance ids, lookups, and events delivered on
// the executer thread in the order of their due ticks.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "host/biz_fa_frame_impl.h"
#include "host/testing/test_root.h"
#include "platform/thread_id.h"
#include "platform/ticks.h"

namespace {

// A business object that records what reaches it.
class TestBiz final : public CBizFABaseInterface {
 public:
  int32_t AddRef() override { return ++refs_; }
  int32_t Release() override { return --refs_; }
  int32_t GetInstanceId() override { return id_; }
  int32_t OnBizMsg(CBizFABaseInterface* sender, int32_t event_id, intptr_t p1, intptr_t p2) override {
    std::lock_guard<std::mutex> hold(mutex_);
    received_.push_back({sender, event_id, p1, p2, platform::CurrentThreadId()});
    return 0;
  }

  struct Received {
    CBizFABaseInterface* sender;
    int32_t event_id;
    intptr_t p1;
    intptr_t p2;
    int32_t thread;
  };
  std::vector<Received> Wait(size_t count) {
    for (int i = 0; i < 400; ++i) {  // polls for up to 20 s
      {
        std::lock_guard<std::mutex> hold(mutex_);
        if (received_.size() >= count) return received_;
      }
      platform::SleepMs(50);
    }
    std::lock_guard<std::mutex> hold(mutex_);
    return received_;
  }

  int32_t id_ = 0;
  std::atomic<int32_t> refs_{0};

 private:
  std::mutex mutex_;
  std::vector<Received> received_;
};

struct FrameDeleter {
  void operator()(CBizFAFrame* frame) const { frame->Release(); }
};

std::unique_ptr<CBizFAFrame, FrameDeleter> NewFrame() {
  return std::unique_ptr<CBizFAFrame, FrameDeleter>(new CBizFAFrameImpl(zel_test::TestRoot()));
}

TEST(BizFAFrame, IdsCountUpAndLookupsSkipWhatIsGone) {
  auto frame = NewFrame();
  TestBiz a, b, c, stranger;
  EXPECT_EQ(frame->GetFirstBiz(), nullptr);
  EXPECT_EQ(frame->FindBiz(1), nullptr);
  EXPECT_EQ(frame->GetNextBiz(0), nullptr);
  for (TestBiz* biz : {&a, &b, &c}) biz->id_ = frame->RegisterBiz(biz);
  EXPECT_EQ(a.id_, 1);
  EXPECT_EQ(b.id_, 2);
  EXPECT_EQ(c.id_, 3);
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
  stranger.id_ = frame->RegisterBiz(&stranger);
  EXPECT_EQ(stranger.id_, 4);  // 2 is not handed out again
  EXPECT_TRUE(frame->CanAccept(platform::TickCountMs()));
}

TEST(BizFAFrame, EventsOfOneMomentGetDistinctDueTicksAndArriveInOrderOnTheExecuter) {
  auto frame = NewFrame();
  TestBiz sender, receiver;
  sender.id_ = frame->RegisterBiz(&sender);
  receiver.id_ = frame->RegisterBiz(&receiver);
  BizEventParam param;
  param.delay = 200;
  std::vector<uint64_t> due;
  for (intptr_t i = 0; i < 3; ++i) {
    param.p1 = reinterpret_cast<intptr_t>(std::malloc(16));  // freed by the frame after delivery
    param.owned = 1;
    param.p2 = i;
    due.push_back(frame->PostEvent(&sender, &receiver, 7, &param));
  }
  // Posts of one millisecond get d, d + 5, d + 10. A slow machine (or a
  // sanitizer) can spread the posts over several milliseconds: the ticks
  // are then still distinct, and the events arrive in the order of their
  // ticks, which need not be the posting order.
  EXPECT_NE(due[0], due[1]);
  EXPECT_NE(due[1], due[2]);
  EXPECT_NE(due[0], due[2]);
  std::vector<intptr_t> by_due = {0, 1, 2};
  std::sort(by_due.begin(), by_due.end(), [&](intptr_t a, intptr_t b) { return due[a] < due[b]; });
  EXPECT_EQ(frame->PostEvent(&sender, nullptr, 7, &param), 0u);  // refused: no receiver
  const std::vector<TestBiz::Received> received = receiver.Wait(3);
  ASSERT_EQ(received.size(), 3u);
  for (intptr_t i = 0; i < 3; ++i) {
    EXPECT_EQ(received[i].sender, &sender);
    EXPECT_EQ(received[i].event_id, 7);
    EXPECT_EQ(received[i].p2, by_due[i]);
    EXPECT_NE(received[i].thread, platform::CurrentThreadId());
  }
  EXPECT_EQ(received[0].thread, received[2].thread);
  frame.reset();  // waits for the executer
  EXPECT_EQ(sender.refs_.load(), 0);
  EXPECT_EQ(receiver.refs_.load(), 0);
}

}  // namespace
