#pragma once
// Runs calls away from the caller's thread: ordinary calls one after the
// other, in the order handed over, on one long-lived proxy thread; a call
// marked separate on a thread of its own. Nothing waits for a call and no
// result comes back; the user value must stay valid until the call has run.
// A call that throws ends the thread that runs it and nothing else: when that
// is the proxy thread, the calls it had not run yet go back to the head of
// the queue and a new proxy thread takes over.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "host/api/biz_fa_frame.h"
#include "host/api/service_lock.h"
#include "host/api/thread_factory.h"
#include "platform/manual_reset_event.h"

class CHalcorRoot;

struct BizProxyCall {
  BizProxyFunc func;
  intptr_t user;
  intptr_t a1;
  intptr_t a2;
  uint8_t separate;  // 0: the proxy thread; otherwise a thread of its own
};

class CBizFAProxyInvoker {
 public:
  explicit CBizFAProxyInvoker(CHalcorRoot* root);
  // Closes the wake-up signal so the proxy thread ends; queued calls are
  // dropped without running.
  ~CBizFAProxyInvoker();
  CBizFAProxyInvoker(const CBizFAProxyInvoker&) = delete;
  CBizFAProxyInvoker& operator=(const CBizFAProxyInvoker&) = delete;

  // Queues the call (starting the proxy thread on the first call) and
  // answers the number of calls handed over so far, this one included.
  int32_t Call(BizProxyFunc func, intptr_t user, intptr_t a1, intptr_t a2, uint8_t separate);

 private:
  static uint32_t ThreadProxyExecute(intptr_t invoker);
  static uint32_t ThreadSingleExecute(intptr_t call);
  void RunProxyLoop();
  // Runs the batch in order; when a call throws, hands the rest over to a
  // new proxy thread (HandOverAfterThrow) and lets the exception end this one.
  void RunBatch(std::list<BizProxyCall>& batch);
  void HandOverAfterThrow(std::list<BizProxyCall>& unrun);
  // Under lock_: starts a proxy thread (proxy_thread_ stays null on failure).
  void StartProxyThread();
  void StartSeparate(const BizProxyCall& call);

  CServiceLock lock_;
  CThreadObject* proxy_thread_ = nullptr;
  // Proxy threads that ended by a throwing call; the destructor waits for them.
  std::vector<CThreadObject*> ended_proxies_;
  bool closing_ = false;
  std::list<BizProxyCall> queue_;
  std::unique_ptr<platform::ManualResetEvent> wake_up_;
  int32_t call_count_ = 0;
  CHalcorRoot* root_;
};
