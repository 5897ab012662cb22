#pragma once
// The module host's state-machine frame (see host/api/biz_fa_frame.h): one
// recursive lock over the last id, the registry, the event queue, the set of
// due ticks and the event the executer took last.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <list>
#include <map>
#include <set>
#include <vector>

#include "host/api/biz_fa_frame.h"
#include "host/api/service_lock.h"
#include "host/api/thread_factory.h"
#include "host/frame/biz_fa_dump.h"
#include "host/frame/biz_fa_event.h"
#include "host/frame/biz_fa_proxy_invoker.h"

class CBizFAFrameImpl final : public CBizFAFrame {
 public:
  static constexpr uint32_t kBizStarted = 1;
  static constexpr uint32_t kBizStopped = 2;

  // The monotonic milliseconds that posting and the executer go by.
  using TickSource = uint64_t (*)();

  // A frame of `root` with nothing registered and no executer yet; `ticks`
  // replaces the system's tick count (tests hold the clock still).
  explicit CBizFAFrameImpl(CHalcorRoot* root, TickSource ticks = nullptr);
  CBizFAFrameImpl(const CBizFAFrameImpl&) = delete;
  CBizFAFrameImpl& operator=(const CBizFAFrameImpl&) = delete;

  void Release() override;
  int32_t RegisterBiz(CBizFABaseInterface* object) override;
  bool UnregisterBiz(CBizFABaseInterface* object) override;
  uint64_t PostEvent(CBizFABaseInterface* sender, CBizFABaseInterface* receiver, int32_t event_id,
                     const BizEventParam* param) override;
  int32_t ProxyCall(BizProxyFunc func, intptr_t user, intptr_t a1, intptr_t a2, uint8_t separate) override;
  void Print(CBizFABaseInterface* sender, const char* format, ...) override __attribute__((format(printf, 3, 4)));
  void OnCall(CBizFABaseInterface* object, int32_t state, int32_t method) override;
  void AddTrace(const BizTraceRecord* trace) override;
  int32_t FindBizId(CBizFABaseInterface* object) override;
  CBizFABaseInterface* FindBiz(int32_t id) override;
  CBizFABaseInterface* GetFirstBiz() override;
  CBizFABaseInterface* GetNextBiz(int32_t id) override;
  int32_t GetEventCount() override;
  int32_t GetBizCount() override;
  bool CanAccept(uint64_t tick) override;
  bool Dump(const char* file, uint8_t open) override;
  void FreeBuffer(void* block) override;
  CHalcorRoot* GetRoot() override { return root_; }

 private:
  struct Entry {
    CBizFABaseInterface* object = nullptr;
    time_t start = 0;
    time_t stop = 0;
    uint32_t flags = 0;
  };

  ~CBizFAFrameImpl();
  static uint32_t ThreadBizMsgExecuter(intptr_t frame);
  void RunExecuter();
  // Moves the first queued event into `out`; false when the queue is empty.
  bool TakeNextEvent(CBizFAEvent& out);
  CBizFABaseInterface* FirstLiveFrom(std::map<int32_t, Entry>::const_iterator it) const;
  // What the dump shows of each registry entry, in id order.
  std::vector<BizAliveValues> CollectAlive();
  bool SaveDump(const char* file, const std::vector<BizAliveValues>& alive);

  CServiceLock lock_;
  int32_t last_id_ = 0;
  std::set<uint64_t> due_ticks_;
  std::list<CBizFAEvent> queue_;
  std::map<int32_t, Entry> registry_;
  uint64_t taken_due_ = 0;
  CBizFABaseInterface* taken_sender_ = nullptr;
  CBizFABaseInterface* taken_receiver_ = nullptr;
  std::atomic<uint8_t> stop_{0};
  CBizFAProxyInvoker invoker_;
  CThreadObject* executer_ = nullptr;
  CHalcorRoot* root_;
  TickSource ticks_;
};
