/*
 * Ties a business object to the frame, to its parent and to the runner that executes its methods.
 * An object copies the process-wide frame pointer when it is made, so a later SetBizFAFrame
 * doesn't reach it. Start, Stop and the Call functions share one shape: take a temporary
 * reference, lock, then let the runner work. The reference is declared before the lock guard and
 * so is dropped after the lock is left. Without a frame, posting, proxy calls and tracing do
 * nothing.
 */
#include "biz_fa_src/runtime/biz_fa_base.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "biz_fa_src/runtime/biz_fa_trace_text.h"
#include "host/api/halcor_root.h"
#include "host/api/lock_factory.h"
#include "host/api/thread_factory.h"
#include "platform/thread_id.h"

namespace {

std::atomic<CBizFAFrame*> g_frame{nullptr};

CLockFactory* LockFactoryOf(CBizFAFrame* frame) {
  CHalcorRoot* root = frame != nullptr ? frame->GetRoot() : nullptr;
  return root != nullptr ? root->GetLockFactory() : nullptr;
}

// Without a frame the id is 0, so the names of such objects' locks end in "-0".
int32_t RegisterWith(CBizFAFrame* frame, CBizFABaseInterface* object) {
  return frame != nullptr ? frame->RegisterBiz(object) : 0;
}

// "<definition>-<id>", at most 127 characters.
std::string LockName(const BizFADef* def, int32_t id) {
  char name[128];
  snprintf(name, sizeof(name), "%s-%d", def->name, id);
  return name;
}

}  // namespace

void CBizFABase::SetBizFAFrame(CBizFAFrame* frame) { g_frame.store(frame); }

CBizFAFrame* CBizFABase::GetBizFAFrame() { return g_frame.load(); }

// Members are initialised in their declared order, and this list depends on it: the id needs
// frame_, and the lock's name needs the id.
CBizFABase::CBizFABase(CBizFABase* parent, const BizFADef* def)
    : frame_(g_frame.load()),
      def_(def),
      parent_(parent),
      instance_id_(RegisterWith(frame_, this)),
      lock_(LockFactoryOf(frame_), LockName(def, instance_id_).c_str(), 5) {
  if (parent_ != nullptr) parent_->AddRef();
}

CBizFABase::~CBizFABase() {
  if (frame_ != nullptr) frame_->UnregisterBiz(this);
  // The lock unregisters itself as it goes; the parent goes last, since
  // releasing it may destroy it.
  if (parent_ != nullptr) parent_->Release();
}

namespace {

// Keeps a referenced object alive for the length of one call, so an action
// that drops the object's last reference (ending the current user, for
// one) frees it only after the call has let go of the object's lock. An
// object nobody holds by reference yet is left as it is.
class CallReference {
 public:
  // With a count of 0, taking and giving back a reference would go 0, 1, 0 and destroy the object
  // at the end of the call.
  explicit CallReference(CBizFABase* object) : object_(object->GetRefCount() > 0 ? object : nullptr) {
    if (object_ != nullptr) object_->AddRef();
  }
  ~CallReference() {
    if (object_ != nullptr) object_->Release();
  }
  CallReference(const CallReference&) = delete;
  CallReference& operator=(const CallReference&) = delete;

 private:
  CBizFABase* object_;
};

}  // namespace

// GetRunner is pure virtual here, so the base constructor can't do this; the derived constructor
// must, once its runner exists.
void CBizFABase::BindRunner() {
  CLockGuard hold(lock_);
  GetRunner()->SetOwner(this, &lock_);
}

int32_t CBizFABase::AddRef() { return refs_.fetch_add(1) + 1; }

// fetch_sub answers the old count, so only the caller that takes it from 1 to 0 destroys the
// object. The result is a local and can still be returned afterwards.
int32_t CBizFABase::Release() {
  const int32_t left = refs_.fetch_sub(1) - 1;
  if (left == 0) Destroy();
  return left;
}

void CBizFABase::Destroy() { delete this; }

bool CBizFABase::Start() {
  const CallReference keep(this);
  CLockGuard hold(lock_);
  return GetRunner()->Run(def_->start_method, nullptr);
}

bool CBizFABase::Stop() {
  const CallReference keep(this);
  CLockGuard hold(lock_);
  return GetRunner()->Run(def_->end_method, nullptr);
}

uint32_t CBizFABase::AsyncStartThread(intptr_t self) {
  // Gives back the reference StartAsync took, also when Start throws (the
  // thread factory then reports the end).
  struct Reference {
    CBizFABase* object;
    ~Reference() { object->Release(); }
  } held{reinterpret_cast<CBizFABase*>(self)};
  // StartAsync has checked the frame, the root and the factory before creating the thread, so the
  // chain isn't checked again.
  CThreadFactory* threads = held.object->frame_->GetRoot()->GetThreadFactory();
  const uint32_t id = static_cast<uint32_t>(platform::CurrentThreadId());
  threads->ThreadStarted(id);
  held.object->Start();
  threads->ThreadExited(id);
  return 0;
}

bool CBizFABase::StartAsync() {
  CLockGuard hold(lock_);
  CHalcorRoot* root = frame_ != nullptr ? frame_->GetRoot() : nullptr;
  CThreadFactory* threads = root != nullptr ? root->GetThreadFactory() : nullptr;
  if (threads == nullptr) return false;
  // The thread keeps the object alive until Start has returned.
  AddRef();
  if (threads->CreateThread("CBizFABase::__Thread_BizFAProxy", &AsyncStartThread, reinterpret_cast<intptr_t>(this)) ==
      nullptr) {
    // Not Release: if the count fell back to 0, that would delete the object while the guard above
    // still holds its lock.
    refs_.fetch_sub(1);
    return false;
  }
  return true;
}

uint64_t CBizFABase::PostEvent(int32_t event_id, const BizEventParam* param) {
  return PostEventTo(parent_, event_id, param);
}

uint64_t CBizFABase::PostEventTo(CBizFABase* receiver, int32_t event_id, const BizEventParam* param) {
  CLockGuard hold(lock_);
  if (frame_ == nullptr) return 0;
  return frame_->PostEvent(this, receiver, event_id, param);
}

// Takes no object lock, unlike PostEventTo; it reads only frame_, which never changes after
// construction.
int32_t CBizFABase::ProxyCall(BizProxyFunc func, intptr_t a1, intptr_t a2, uint8_t separate) {
  if (frame_ == nullptr) return 0;
  return frame_->ProxyCall(func, reinterpret_cast<intptr_t>(this), a1, a2, separate);
}

bool CBizFABase::CanAccept(uint64_t tick) { return frame_ == nullptr || frame_->CanAccept(tick); }

void CBizFABase::Trace(int32_t code, int32_t method, intptr_t extra) {
  CLockGuard hold(lock_);
  if (frame_ == nullptr) return;
  CBizFARunner* runner = GetRunner();
  char line[512];
  if (FormatBizFATrace(BizFATraceWriter::kConsole, runner->Describe(code, method, extra), nullptr, line,
                       sizeof(line))) {
    frame_->Print(this, "%s", line);
  }
  // Read once, so both tests below see the same flags. The default 3 contains bit 1 but not bit 4:
  // AddTrace is reached, OnCall is not until bit 4 is set.
  const int32_t flags = trace_flags_.load();
  if ((flags & 1) != 0 && code != BIZ_FA_CALL && code != BIZ_FA_RETURN) {
    const BizTraceRecord record{code, def_, runner->GetInvoker(nullptr), method};
    frame_->AddTrace(&record);
  }
  if ((flags & 4) != 0 && code == BIZ_FA_CALL) frame_->OnCall(this, runner->GetState(), method);
}

void CBizFABase::FreeMemory(void* block) {
  CLockGuard hold(lock_);
  std::free(block);
}

intptr_t CBizFABase::CallEvent(int32_t method, BizFAArgs* args) {
  const CallReference keep(this);
  CLockGuard hold(lock_);
  // The runner's answer is dropped; if no action writes the slot, the caller gets the value the
  // frame started with.
  GetRunner()->Run(method, args);
  return args != nullptr ? args->result : 0;
}

// The answer is last_result_, which isn't reset here: a chain that records no code leaves the
// earlier one standing. Both hooks also run around a refused call, and OnChangingCallEnd can
// already read the refusal code.
int32_t CBizFABase::CallChanging(int32_t method, BizFAArgs* args) {
  const CallReference keep(this);
  CLockGuard hold(lock_);
  OnChangingCallStart();
  if (GetRunner()->RunEvent(method, args) == BizFARunResult::kRefused) last_result_ = kBizResultRefused;
  OnChangingCallEnd();
  return last_result_;
}

intptr_t CBizFABase::CallDirect(int32_t method, BizFAArgs* args) {
  const CallReference keep(this);
  CLockGuard hold(lock_);
  GetRunner()->CallDirect(method, args);
  return args != nullptr ? args->result : 0;
}

// For example, Conclude(7) stores 7 and answers fail_method, while Conclude(0) stores 0 and
// answers ok_method.
int32_t CBizFABase::Conclude(int32_t code) {
  last_result_ = code;
  return code == kBizResultOk ? def_->ok_method : def_->fail_method;
}

BizRunnerView CBizFABase::GetRunnerView() {
  BizRunnerView view;
  CBizFARunner* runner = GetRunner();
  if (runner == nullptr) return view;
  view.state = runner->GetState();
  view.method = runner->GetCurrentMethod();
  // A method number of 0 or less means none is running, so the name keeps its default.
  if (view.method > 0) view.method_name = runner->NameOf(view.method);
  return view;
}
