/*
 * Keeps a registry of state-machine objects and a time-ordered queue of events between them.
 * PostEvent gives each event a due tick of its own and starts the executer thread on the first
 * post; that thread takes events from the head, waits for the clock and delivers them without
 * holding the lock. One lock guards registry, queue and held ticks. Proxied calls go to the
 * invoker instead, and Release ends the executer before deleting the frame.
 */
#include "host/frame/biz_fa_frame_impl.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/vexo_xml.h"
#include "host/threads/thread_exit_guard.h"
#include "platform/disk_calls.h"
#include "platform/shell_open.h"
#include "platform/ticks.h"

namespace {

constexpr uint32_t kPollMs = 50;
constexpr uint32_t kDueStepMs = 5;

CLockFactory* LockFactoryOf(CHalcorRoot* root) { return root != nullptr ? root->GetLockFactory() : nullptr; }

// "id - name" of the method the runner is in, or empty when it runs none.
std::string RunningMethod(const BizRunnerView& runner) {
  if (runner.method <= 0) return std::string();
  return std::to_string(runner.method) + " - " + (runner.method_name != nullptr ? runner.method_name : "");
}

// The dump file's full path, for the desktop's opener.
std::string FullPath(const char* file, std::string* folder) {
  *folder = platform::CurrentDir();
  if (file[0] == '/' || folder->empty()) return file;
  return *folder + "/" + file;
}

}  // namespace

CBizFAFrameImpl::CBizFAFrameImpl(CHalcorRoot* root, TickSource ticks)
    : lock_(LockFactoryOf(root), "CBizFAFrame", 5),
      invoker_(root),
      root_(root),
      ticks_(ticks != nullptr ? ticks : &platform::TickCountMs) {}

CBizFAFrameImpl::~CBizFAFrameImpl() {
  for (CBizFAEvent& event : queue_) event.FreeOwned();
}

void CBizFAFrameImpl::Release() {
  // The executer uses the frame's members until it ends, so the delete has to wait for Join. An
  // event it has already taken is still waited for and delivered first.
  stop_.store(1);
  if (executer_ != nullptr) executer_->Join();
  delete this;
}

int32_t CBizFAFrameImpl::RegisterBiz(CBizFABaseInterface* object) {
  if (object == nullptr) return 0;  // a later Dump or lookup would call through it
  CLockGuard hold(lock_);
  // Ids start at 1 and are not reused after an unregister, which leaves 0 free to mean refused or
  // not found.
  const int32_t id = ++last_id_;
  registry_[id] = Entry{object, std::time(nullptr), 0, kBizStarted};
  return id;
}

bool CBizFAFrameImpl::UnregisterBiz(CBizFABaseInterface* object) {
  if (object == nullptr) return false;
  CLockGuard hold(lock_);
  // The entry is found by the id the object reports, not by its pointer, so the object must report
  // the id RegisterBiz gave it.
  return registry_.erase(object->GetInstanceId()) == 1;
}

uint64_t CBizFAFrameImpl::PostEvent(CBizFABaseInterface* sender, CBizFABaseInterface* receiver, int32_t event_id,
                                    const BizEventParam* param) {
  if (receiver == nullptr || param == nullptr) return 0;
  CLockGuard hold(lock_);
  // When the thread cannot be started nothing is queued, and the next post tries again.
  if (executer_ == nullptr) {
    CThreadFactory* threads = root_ != nullptr ? root_->GetThreadFactory() : nullptr;
    if (threads == nullptr) return 0;
    executer_ = threads->CreateThread("CBizFAFrame::__Thread_BizMsgExecuter", ThreadBizMsgExecuter,
                                      reinterpret_cast<intptr_t>(this));
    if (executer_ == nullptr) return 0;
  }
  // A tick in due_ticks_ belongs to a queued or taken event, so a clash moves the new event on by
  // 5 ms until its tick is free. Three posts at tick 1000 with a delay of 200 get 1200, 1205 and
  // 1210.
  CBizFAEvent event(sender, receiver, event_id, *param, ticks_());
  while (due_ticks_.count(event.DueTick()) != 0) event.Advance(kDueStepMs);
  const uint64_t due = event.DueTick();
  // The queue stays sorted by due tick, so the executer only has to look at the head.
  auto later = queue_.begin();
  while (later != queue_.end() && later->DueTick() <= due) ++later;
  queue_.insert(later, event);
  due_ticks_.insert(due);
  return due;
}

int32_t CBizFAFrameImpl::ProxyCall(BizProxyFunc func, intptr_t user, intptr_t a1, intptr_t a2, uint8_t separate) {
  CLockGuard hold(lock_);
  // This only queues the call; the function runs later on another thread, without this lock held
  // for it.
  return invoker_.Call(func, user, a1, a2, separate);
}

void CBizFAFrameImpl::Print(CBizFABaseInterface* /*sender*/, const char* format, ...) {
  CLockGuard hold(lock_);
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
}

void CBizFAFrameImpl::OnCall(CBizFABaseInterface* /*object*/, int32_t /*state*/, int32_t /*method*/) {
  CLockGuard hold(lock_);
}

void CBizFAFrameImpl::AddTrace(const BizTraceRecord* /*trace*/) { CLockGuard hold(lock_); }

int32_t CBizFAFrameImpl::FindBizId(CBizFABaseInterface* object) {
  CLockGuard hold(lock_);
  for (const auto& [id, entry] : registry_) {
    if (entry.object == object) return id;
  }
  return 0;
}

CBizFABaseInterface* CBizFAFrameImpl::FindBiz(int32_t id) {
  CLockGuard hold(lock_);
  const auto it = registry_.find(id);
  return it != registry_.end() && (it->second.flags & kBizStopped) == 0 ? it->second.object : nullptr;
}

CBizFABaseInterface* CBizFAFrameImpl::FirstLiveFrom(std::map<int32_t, Entry>::const_iterator it) const {
  for (; it != registry_.end(); ++it) {
    if ((it->second.flags & kBizStopped) == 0) return it->second.object;
  }
  return nullptr;
}

CBizFABaseInterface* CBizFAFrameImpl::GetFirstBiz() {
  CLockGuard hold(lock_);
  return FirstLiveFrom(registry_.begin());
}

CBizFABaseInterface* CBizFAFrameImpl::GetNextBiz(int32_t id) {
  CLockGuard hold(lock_);
  // upper_bound needs no entry with this id, so a walk can go on past an unregistered object: with
  // 2 gone, 1 leads to 3.
  return FirstLiveFrom(registry_.upper_bound(id));
}

int32_t CBizFAFrameImpl::GetEventCount() {
  CLockGuard hold(lock_);
  return static_cast<int32_t>(queue_.size());
}

int32_t CBizFAFrameImpl::GetBizCount() {
  CLockGuard hold(lock_);
  return static_cast<int32_t>(registry_.size());
}

bool CBizFAFrameImpl::CanAccept(uint64_t tick) {
  CLockGuard hold(lock_);
  // With an event due at 1200 taken, 1199 is accepted and 1200 is not. The taken tick stays in
  // force after delivery until the executer looks at the queue again.
  return taken_due_ == 0 || taken_due_ > tick;
}

bool CBizFAFrameImpl::Dump(const char* file, uint8_t open) {
  if (file == nullptr) return false;
  // CollectAlive gives the lock back before the file is written, so slow output does not hold up
  // posting or delivery.
  const bool saved = SaveDump(file, CollectAlive());
  if (open == 1) {  // opened whether or not the save succeeded
    std::string folder;
    platform::ShellOpen(FullPath(file, &folder).c_str(), folder.c_str());
  }
  return saved;
}

std::vector<BizAliveValues> CBizFAFrameImpl::CollectAlive() {
  CLockGuard hold(lock_);
  std::vector<BizAliveValues> alive;
  alive.reserve(registry_.size());
  for (const auto& [id, entry] : registry_) {
    // The objects are called under the lock, which keeps them from being unregistered halfway;
    // each must stay valid while it is registered.
    CBizFABaseInterface* object = entry.object;
    CBizFABaseInterface* parent = object->GetParent();
    const BizRunnerView runner = object->GetRunnerView();
    BizAliveValues values;
    values.biz_id = object->GetInstanceId();
    values.parent_id = parent != nullptr ? parent->GetInstanceId() : 0;
    const char* name = object->GetName();
    values.class_name = name != nullptr ? name : "";
    values.type = object->GetClassId();
    values.ref_cnt = object->GetRefCount();
    values.biz_st = entry.flags;
    values.state = runner.state;
    values.event_running = RunningMethod(runner);
    values.t_start = entry.start;
    values.t_stop = entry.stop;
    values.address = reinterpret_cast<uintptr_t>(object);
    alive.push_back(std::move(values));
  }
  return alive;
}

bool CBizFAFrameImpl::SaveDump(const char* file, const std::vector<BizAliveValues>& alive) {
  CHalcorModule* module = root_ != nullptr ? root_->GetXmlModule() : nullptr;
  auto* engine = module != nullptr ? static_cast<CVexoXML*>(module->Create(reinterpret_cast<intptr_t>(""))) : nullptr;
  if (engine == nullptr) return false;  // nothing to write with
  const bool saved = SaveBizFADump(root_->GetMetaDataManager(), engine, file, alive);
  engine->Release();
  return saved;
}

void CBizFAFrameImpl::FreeBuffer(void* block) { std::free(block); }

bool CBizFAFrameImpl::TakeNextEvent(CBizFAEvent& out) {
  CLockGuard hold(lock_);
  if (queue_.empty()) {
    // The last event taken has been delivered and nothing follows it: its tick is given up, and
    // CanAccept answers true until another event is taken.
    if (taken_sender_ != nullptr || taken_receiver_ != nullptr) {
      taken_due_ = 0;
      taken_sender_ = nullptr;
      taken_receiver_ = nullptr;
      due_ticks_.clear();
    }
    return false;
  }
  out = queue_.front();
  queue_.pop_front();
  // The previous event gives up its tick only now, so one posted during its delivery could not be
  // given the same tick.
  if (taken_receiver_ != nullptr) due_ticks_.erase(taken_due_);
  taken_due_ = out.DueTick();
  taken_sender_ = out.Sender();
  taken_receiver_ = out.Receiver();
  return true;
}

uint32_t CBizFAFrameImpl::ThreadBizMsgExecuter(intptr_t frame) {
  CBizFAFrameImpl* self = reinterpret_cast<CBizFAFrameImpl*>(frame);
  RunAsReportedThread(self->root_, [self] { self->RunExecuter(); });
  return 0;
}

void CBizFAFrameImpl::RunExecuter() {
  CBizFAEvent event;
  while (stop_.load() == 0) {
    if (!TakeNextEvent(event)) {
      platform::SleepMs(kPollMs);
      continue;
    }
    while (ticks_() <= event.DueTick()) platform::SleepMs(kPollMs);
    // No lock is held here, so the receiver can post further events. The clock must have passed
    // the tick: an event due at 1200 goes out at 1201 at the earliest.
    event.Deliver();
  }
  event.Clear();
}
