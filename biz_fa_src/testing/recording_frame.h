/*
 * Stores formatted trace lines in a list that a test empties in batches, while registration,
 * events, ids and counts stay with the wrapped frame, whose answers come back unchanged. Print is
 * the one call that stops here and never reaches the wrapped frame. A mutex guards the list alone;
 * forwarded calls run without it.
 */
#pragma once
// A state-machine frame for tests that keeps every printed line (the console
// traces) and otherwise hands each call to a real frame.

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "host/api/biz_fa_frame.h"

namespace zel_test {

class RecordingFrame final : public CBizFAFrame {
 public:
  // `inner` must not be null: the forwarding calls use it unchecked. Release is passed on to it
  // too, so it must not be used through this object afterwards.
  explicit RecordingFrame(CBizFAFrame* inner) : inner_(inner) {}
  RecordingFrame(const RecordingFrame&) = delete;
  RecordingFrame& operator=(const RecordingFrame&) = delete;

  // The lines printed so far, and forgets them.
  std::vector<std::string> TakePrinted() {
    std::lock_guard<std::mutex> hold(mutex_);
    std::vector<std::string> lines;
    // Copying and emptying are one step under the lock, so a line printed meanwhile by another
    // thread lands in this batch or the next, never in both.
    lines.swap(printed_);
    return lines;
  }

  // No count is kept: the first call ends this object, which must therefore come from `new`.
  void Release() override {
    inner_->Release();
    delete this;
  }
  int32_t RegisterBiz(CBizFABaseInterface* object) override { return inner_->RegisterBiz(object); }
  bool UnregisterBiz(CBizFABaseInterface* object) override { return inner_->UnregisterBiz(object); }
  uint64_t PostEvent(CBizFABaseInterface* sender, CBizFABaseInterface* receiver, int32_t event_id,
                     const BizEventParam* param) override {
    return inner_->PostEvent(sender, receiver, event_id, param);
  }
  int32_t ProxyCall(BizProxyFunc func, intptr_t user, intptr_t a1, intptr_t a2, uint8_t separate) override {
    return inner_->ProxyCall(func, user, a1, a2, separate);
  }
  void Print(CBizFABaseInterface* /*sender*/, const char* format, ...) override {
    char line[1024];
    va_list args;
    va_start(args, format);
    // Cuts long lines to fit: of 1500 characters the first 1023 are kept, then the terminating
    // zero.
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    // Taken only after formatting, so the lock covers just the append.
    std::lock_guard<std::mutex> hold(mutex_);
    printed_.push_back(line);
  }
  void OnCall(CBizFABaseInterface* object, int32_t state, int32_t method) override {
    inner_->OnCall(object, state, method);
  }
  void AddTrace(const BizTraceRecord* trace) override { inner_->AddTrace(trace); }
  int32_t FindBizId(CBizFABaseInterface* object) override { return inner_->FindBizId(object); }
  CBizFABaseInterface* FindBiz(int32_t id) override { return inner_->FindBiz(id); }
  CBizFABaseInterface* GetFirstBiz() override { return inner_->GetFirstBiz(); }
  CBizFABaseInterface* GetNextBiz(int32_t id) override { return inner_->GetNextBiz(id); }
  int32_t GetEventCount() override { return inner_->GetEventCount(); }
  int32_t GetBizCount() override { return inner_->GetBizCount(); }
  bool CanAccept(uint64_t tick) override { return inner_->CanAccept(tick); }
  bool Dump(const char* file, uint8_t open) override { return inner_->Dump(file, open); }
  void FreeBuffer(void* block) override { inner_->FreeBuffer(block); }
  CHalcorRoot* GetRoot() override { return inner_->GetRoot(); }

 private:
  // Private, so that Release is the only way to destroy the object and a local variable of this
  // type does not compile.
  ~RecordingFrame() = default;

  CBizFAFrame* inner_;
  std::mutex mutex_;
  std::vector<std::string> printed_;
};

}  // namespace zel_test
