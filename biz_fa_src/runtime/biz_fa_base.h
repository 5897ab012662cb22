#pragma once
// The base of every business object: registration with the module host's
// state-machine frame (which hands out the instance id), the object lock
// "<definition>-<id>", the reference count, start and stop of the machine,
// posted events, proxy calls and the console traces.
//
// Life: made with reference count 0; its creator takes the first reference;
// the last Release destroys it at once. It holds a reference to its parent
// while it lives. Every public operation takes the object lock (recursive),
// which is always taken before the locks of the objects it owns.

#include <atomic>
#include <cstdint>

#include "biz_fa_src/runtime/biz_fa_def.h"
#include "biz_fa_src/runtime/biz_fa_runner.h"
#include "host/api/biz_fa_frame.h"
#include "host/api/service_lock.h"

// What the base hands the frame's AddTrace.
struct BizTraceRecord {
  int32_t code;
  const BizFADef* def;
  int32_t invoker;
  int32_t method;
};

class CBizFABase : public CBizFABaseInterface {
 public:
  // Stores the module host's frame (root->GetBizFAFrame()) that every
  // business object uses; the start-up code calls it once, before the first
  // object is made.
  static void SetBizFAFrame(CBizFAFrame* frame);
  static CBizFAFrame* GetBizFAFrame();

  CBizFABase(const CBizFABase&) = delete;
  CBizFABase& operator=(const CBizFABase&) = delete;

  // The new reference count.
  int32_t AddRef() override;
  // The new reference count; at 0 the object is destroyed.
  int32_t Release() override;
  // Destroys the object (its deleting destructor).
  virtual void Destroy();
  int32_t GetRefCount() const { return refs_.load(); }

  // Runs the definition's start (end) event under the object lock; the
  // answer of the runner's Run.
  bool Start();
  bool Stop();
  // Starts a thread "CBizFABase::__Thread_BizFAProxy" that runs Start (and
  // keeps a reference to the object meanwhile); false when none started.
  bool StartAsync();

  void SetTraceFlags(int32_t flags) { trace_flags_.store(flags); }
  int32_t GetTraceFlags() const { return trace_flags_.load(); }

  // Posts an event to the parent (or to `receiver`) through the frame; the
  // frame's due tick, 0 when nothing was queued.
  uint64_t PostEvent(int32_t event_id, const BizEventParam* param);
  uint64_t PostEventTo(CBizFABase* receiver, int32_t event_id, const BizEventParam* param);
  // Runs func(this, a1, a2) on a thread of the frame's proxy invoker; the
  // number of calls handed over.
  int32_t ProxyCall(BizProxyFunc func, intptr_t a1, intptr_t a2, uint8_t separate);
  // The frame's acceptance check for `tick`.
  bool CanAccept(uint64_t tick);

  // Writes trace `code` of the runner (see BizFATraceCode) raised for
  // `method` with `extra` (the call's frame, or the previous state for code
  // 5): the console text through the frame, and the frame's notifications
  // that the trace flags ask for.
  virtual void Trace(int32_t code, int32_t method, intptr_t extra);

  CBizFABase* GetParent() const { return parent_; }
  virtual CBizFARunner* GetRunner() = 0;
  // The state and the running method, for the frame's dump.
  BizRunnerView GetRunnerView() override;
  int32_t GetClassId() const { return def_->class_id; }
  const char* GetName() const { return def_->name; }
  int32_t GetInstanceId() override { return instance_id_; }
  CBizFAFrame* GetFrame() const { return frame_; }
  // Frees a block (malloc) that the object handed out, under its lock.
  virtual void FreeMemory(void* block);
  void Lock() { lock_.Enter(); }
  void Unlock() { lock_.Leave(); }
  CServiceLock& GetLock() { return lock_; }

  // The object's last result code (kBizResultOk on success) of its changing
  // operations.
  int32_t GetLastResult() const { return last_result_; }
  void SetLastResult(int32_t code) { last_result_ = code; }

 protected:
  // Registers with the frame and registers the lock "<name>-<id>"; takes a
  // reference to `parent` (may be null).
  CBizFABase(CBizFABase* parent, const BizFADef* def);
  // Unregisters from the frame and the lock factory; releases the parent.
  virtual ~CBizFABase();

  // The public calling pattern, each under the object lock. CallEvent runs an
  // event and answers the frame's result slot (a getter). CallChanging runs an
  // event and answers the object's last result code; a call the machine refuses
  // (its state does not take it, or the object is busy on this thread) records
  // and answers kBizResultRefused. CallDirect runs a direct method's body in
  // any state and answers the frame's result slot.
  intptr_t CallEvent(int32_t method, BizFAArgs* args);
  int32_t CallChanging(int32_t method, BizFAArgs* args);
  intptr_t CallDirect(int32_t method, BizFAArgs* args);
  // Runs under the object lock as every changing call starts, before its
  // event; an object that keeps the reason of its last refusal forgets it
  // here, so a reason never outlives the call that gave it.
  virtual void OnChangingCallStart() {}
  // Runs under the object lock as every changing call ends, after its
  // chain (also a refused one): an object publishes here what the call
  // changed that its chain did not publish.
  virtual void OnChangingCallEnd() {}

  // The one way an action ends an operation with a result code: records
  // `code` as the last result and names the method that follows, the
  // definition's ok_method for kBizResultOk and its fail_method for any other
  // code.
  int32_t Conclude(int32_t code);

  // Binds the runner to this object; the object's constructor calls it last.
  void BindRunner();

 private:
  static uint32_t AsyncStartThread(intptr_t self);

  CBizFAFrame* const frame_;
  const BizFADef* const def_;
  CBizFABase* const parent_;
  std::atomic<int32_t> refs_{0};
  std::atomic<int32_t> trace_flags_{3};
  const int32_t instance_id_;
  CServiceLock lock_;
  int32_t last_result_ = 0;
};

// Result codes of the business operations that no table answers, named
// after their texts in the result table (the tables' own codes are in
// tables/xml_table/table_result.h).
constexpr int32_t kBizResultOk = 0;            // "操作成功"
constexpr int32_t kBizResultError = 1;         // "错误": the calls this program does not provide
constexpr int32_t kBizResultWrongAccount = 2;  // "错误的账号": no such login, or the wrong password
// "关联数据错误": records that do not fit together (a bill whose category is
// of the other kind than its amount).
constexpr int32_t kBizResultBadRelation = 7;
// The result code a refused public call answers ("禁止操作").
constexpr int32_t kBizResultRefused = 6;
// "显示的数据已被修改": a change sent for a record as a window showed it,
// while the stored record has changed since; nothing is stored.
constexpr int32_t kBizResultChangedSince = 18;
