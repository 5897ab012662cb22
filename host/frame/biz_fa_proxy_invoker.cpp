/*
 * Moves calls from the caller's thread to others through a queue and a manual-reset event. Call
 * appends and signals under the lock; the proxy loop swaps the whole queue out as a batch, resets
 * the signal and runs the batch unlocked, so a running call may hand over more. A throwing call
 * passes the rest of its batch to a successor thread, and the destructor joins the current proxy
 * thread and the ended ones.
 */
#include "host/frame/biz_fa_proxy_invoker.h"

#include <atomic>
#include <cstdio>

#include "host/api/halcor_root.h"
#include "host/api/lock_factory.h"
#include "host/threads/thread_exit_guard.h"

namespace {

// Numbers the single-execute threads of the process, from 1.
std::atomic<int32_t> g_single_execute_number{0};

// What a single-execute thread needs: its own copy of the call.
struct SingleCall {
  BizProxyCall call;
  // Carried along so that the thread never touches the invoker, which does not wait for
  // single-execute threads when it is destroyed.
  CHalcorRoot* root;
};

}  // namespace

CBizFAProxyInvoker::CBizFAProxyInvoker(CHalcorRoot* root)
    : lock_(root != nullptr ? root->GetLockFactory() : nullptr, "CBizFAProxyInvoker", 5), root_(root) {}

CBizFAProxyInvoker::~CBizFAProxyInvoker() {
  std::vector<CThreadObject*> threads;
  {
    CLockGuard hold(lock_);
    closing_ = true;
    if (wake_up_ != nullptr) wake_up_->Close();
    // With closing_ set under the same lock, HandOverAfterThrow starts no further thread, so this
    // list is complete. Joining happens after the lock is released because an ending thread may
    // still need it.
    threads = ended_proxies_;
    if (proxy_thread_ != nullptr) threads.push_back(proxy_thread_);
    queue_.clear();
  }
  // The threads still read the event and the queue: wait until they are gone.
  for (CThreadObject* thread : threads) thread->Join();
}

void CBizFAProxyInvoker::StartProxyThread() {
  proxy_thread_ = root_->GetThreadFactory()->CreateThread("CBizFAProxyInvoker::__Thread_ProxyExecute",
                                                          &CBizFAProxyInvoker::ThreadProxyExecute,
                                                          reinterpret_cast<intptr_t>(this));
}

int32_t CBizFAProxyInvoker::Call(BizProxyFunc func, intptr_t user, intptr_t a1, intptr_t a2, uint8_t separate) {
  CLockGuard hold(lock_);
  if (proxy_thread_ == nullptr) {
    // Made once and kept when proxy threads change, since each loop holds a plain pointer to it.
    if (wake_up_ == nullptr) wake_up_ = std::make_unique<platform::ManualResetEvent>("CBizFAProxyInvoker");
    StartProxyThread();
  }
  queue_.push_back(BizProxyCall{func, user, a1, a2, separate});
  wake_up_->Set();
  return ++call_count_;
}

uint32_t CBizFAProxyInvoker::ThreadProxyExecute(intptr_t invoker) {
  CBizFAProxyInvoker* self = reinterpret_cast<CBizFAProxyInvoker*>(invoker);
  RunAsReportedThread(self->root_, [self] { self->RunProxyLoop(); });
  return 0;
}

void CBizFAProxyInvoker::RunProxyLoop() {
  platform::ManualResetEvent* wake_up = nullptr;
  {
    CLockGuard hold(lock_);
    wake_up = wake_up_.get();
  }
  for (;;) {
    platform::ManualResetEvent::WaitResult result = wake_up->Wait(2000);
    if (result == platform::ManualResetEvent::kFailed) return;
    if (result == platform::ManualResetEvent::kTimedOut) continue;
    std::list<BizProxyCall> batch;
    {
      CLockGuard hold(lock_);
      // Swap and reset share one hold of the lock. Were the reset done later, a Call in between
      // would lose its signal and its entry would wait for the next Call.
      batch.swap(queue_);
      wake_up->Reset();
    }
    RunBatch(batch);
  }
}

void CBizFAProxyInvoker::RunBatch(std::list<BizProxyCall>& batch) {
  while (!batch.empty()) {
    BizProxyCall call = batch.front();
    // Removed before it runs, so a throwing call is not handed over and run again.
    batch.pop_front();
    try {
      if (call.separate != 0)
        StartSeparate(call);
      else
        call.func(call.user, call.a1, call.a2);
    } catch (...) {
      HandOverAfterThrow(batch);
      throw;
    }
  }
}

void CBizFAProxyInvoker::HandOverAfterThrow(std::list<BizProxyCall>& unrun) {
  CLockGuard hold(lock_);
  if (closing_) return;  // the owner is going away and waits for this thread
  // The unrun calls are older than those queued meanwhile and go in front: 2 and 3 left over with
  // 4 queued gives 2, 3, 4.
  queue_.splice(queue_.begin(), unrun);
  if (!queue_.empty()) wake_up_->Set();
  // Must be saved before StartProxyThread overwrites the pointer, or the destructor could not join
  // this thread.
  ended_proxies_.push_back(proxy_thread_);
  StartProxyThread();
}

void CBizFAProxyInvoker::StartSeparate(const BizProxyCall& call) {
  char name[64];
  std::snprintf(name, sizeof(name), "CBizFAProxyInvoker::__Thread_SingleExecute - %d",
                static_cast<int>(++g_single_execute_number));
  SingleCall* copy = new SingleCall{call, root_};
  CThreadObject* thread = root_->GetThreadFactory()->CreateThread(name, &CBizFAProxyInvoker::ThreadSingleExecute,
                                                                  reinterpret_cast<intptr_t>(copy));
  // No thread took the copy over, so it is freed here; otherwise ThreadSingleExecute owns it.
  if (thread == nullptr) delete copy;
}

uint32_t CBizFAProxyInvoker::ThreadSingleExecute(intptr_t raw) {
  std::unique_ptr<SingleCall> copy(reinterpret_cast<SingleCall*>(raw));
  RunAsReportedThread(copy->root, [&copy] { copy->call.func(copy->call.user, copy->call.a1, copy->call.a2); });
  return 0;
}
