#pragma once
// Runs calls away from the caller's thread: ordinary calls one after the
// other, in the order handed over, on one long-lived proxy thread; a call
// marked separate on a thread of its own. Nothing waits for a call and no
// result comes back; the user value must stay valid until the call has run.

#include <cstdint>
#include <list>
#include <memory>

#include "host/api/service_lock.h"
#include "host/api/thread_factory.h"
#include "platform/manual_reset_event.h"

class CHalcorRoot;

// The function a proxy call runs, as function(user value, a1, a2).
using BizProxyFunc = void (*)(intptr_t user, intptr_t a1, intptr_t a2);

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
  static uint32_t __Thread_ProxyExecute(intptr_t invoker);
  static uint32_t __Thread_SingleExecute(intptr_t call);
  void RunProxyLoop();
  void RunBatch(std::list<BizProxyCall>& batch);
  void StartSeparate(const BizProxyCall& call);

  CServiceLock lock_;
  CThreadObject* proxy_thread_ = nullptr;
  std::list<BizProxyCall> queue_;
  std::unique_ptr<platform::ManualResetEvent> wake_up_;
  int32_t call_count_ = 0;
  CHalcorRoot* root_;
};
