#pragma once
// Test doubles of a business object and its state-machine runner for the
// frame's tests: the object records the events that reach it, and a test
// sets what the frame's dump reads.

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

class TestRunner final : public CBizFARunnerInterface {
 public:
  int32_t GetState() override { return state; }
  int32_t GetCurrentMethod() override { return method; }
  const BizFADef* GetDef() override { return def; }

  int32_t state = 0;
  int32_t method = 0;
  const BizFADef* def = nullptr;
};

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
  int32_t GetRefCount() override { return refs.load(); }
  int32_t GetInstanceId() override { return id; }
  CBizFABaseInterface* GetParent() override { return parent; }
  CBizFARunnerInterface* GetRunner() override { return &runner; }
  int32_t GetClassId() override { return class_id; }
  const char* GetName() override { return name.c_str(); }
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
  TestRunner runner;
  // Runs on the executer at each delivery, before it is recorded (event id, p2).
  std::function<void(int32_t, intptr_t)> on_message;

 private:
  std::mutex mutex_;
  std::vector<Received> received_;
};

}  // namespace zel_test
