#pragma once
// A test double of a business object for the frame's tests: it records the
// events that reach it, and a test sets what the frame's dump reads.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/api/biz_fa_frame.h"
#include "platform/thread_id.h"
#include "platform/ticks.h"

namespace zel_test {

class TestBiz final : public CBizFABaseInterface {
 public:
  struct Received {
    CBizFABaseInterface* sender;
    int32_t event_id;
    intptr_t p1;
    intptr_t p2;
    int32_t thread;
  };

  int32_t AddRef() override { return ++refs; }
  int32_t Release() override { return --refs; }
  int32_t GetRefCount() const override { return refs.load(); }
  int32_t GetInstanceId() override { return id; }
  CBizFABaseInterface* GetParent() const override { return parent; }
  int32_t GetClassId() const override { return class_id; }
  const char* GetName() const override { return name.c_str(); }
  BizRunnerView GetRunnerView() override { return runner; }
  int32_t OnBizMsg(CBizFABaseInterface* sender, int32_t event_id, intptr_t p1, intptr_t p2) override {
    if (on_message) on_message(event_id, p2);
    std::lock_guard<std::mutex> hold(mutex_);
    received_.push_back({sender, event_id, p1, p2, platform::CurrentThreadId()});
    return 0;
  }

  // The events received so far, once there are `count` of them or 20 s
  // have passed.
  std::vector<Received> Wait(size_t count) {
    for (int i = 0; i < 400; ++i) {
      {
        std::lock_guard<std::mutex> hold(mutex_);
        if (received_.size() >= count) return received_;
      }
      platform::SleepMs(50);
    }
    std::lock_guard<std::mutex> hold(mutex_);
    return received_;
  }

  int32_t id = 0;
  std::atomic<int32_t> refs{0};
  CBizFABaseInterface* parent = nullptr;
  int32_t class_id = 0;
  std::string name = "TestBiz";
  BizRunnerView runner;
  // Runs on the executer at each delivery, before it is recorded (event id, p2).
  std::function<void(int32_t, intptr_t)> on_message;

 private:
  std::mutex mutex_;
  std::vector<Received> received_;
};

}  // namespace zel_test
