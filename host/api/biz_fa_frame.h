#pragma once
// The frame every business state machine runs on: the registry of live
// business objects and their instance ids, events between them delivered
// after a delay on the frame's own thread (the message executer), proxy
// calls, console trace lines and a dump of the live objects. Every operation
// may be called from any thread; events are delivered outside the frame's
// lock, so a receiver may call the frame again.

#include <cstdint>

class CHalcorRoot;

// The function a proxy call runs, as function(user value, a1, a2).
using BizProxyFunc = void (*)(intptr_t user, intptr_t a1, intptr_t a2);

// What the frame's dump shows of a business object's state-machine runner.
struct BizRunnerView {
  int32_t state = 0;
  int32_t method = 0;                 // the method being run; 0 or less when none
  const char* method_name = nullptr;  // its name in the definition's method table
};

// What the frame needs of a business object: counted references (the frame
// holds one to the sender and one to the receiver of every queued event),
// the instance id the frame handed out, delivery of an event, and for the
// dump its reference count, parent, definition and runner.
class CBizFABaseInterface {
 public:
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  virtual int32_t GetInstanceId() = 0;
  virtual int32_t OnBizMsg(CBizFABaseInterface* sender, int32_t event_id, intptr_t p1, intptr_t p2) = 0;

  // What the dump reads; plain reads, no lock.
  virtual int32_t GetRefCount() const = 0;
  // The owner given at construction; null for the system object.
  virtual CBizFABaseInterface* GetParent() const = 0;
  // The class id and the name of the object's definition.
  virtual int32_t GetClassId() const = 0;
  virtual const char* GetName() const = 0;
  // The runner's state and running method; an object that does not say
  // shows state 0 and no method.
  virtual BizRunnerView GetRunnerView() { return BizRunnerView(); }

 protected:
  ~CBizFABaseInterface() = default;
};

// The parameters of a posted event. With `owned` 1, `p1` is the address of a
// block from the host's allocator (malloc) that the frame frees after
// delivery; otherwise the frame never touches `p1`.
struct BizEventParam {
  intptr_t p1 = 0;
  intptr_t p2 = 0;
  uint32_t delay = 0;  // milliseconds from posting to the due tick
  uint8_t owned = 0;
};

// A trace record of a business object; the frame only takes its lock for it.
struct BizTraceRecord;

class CBizFAFrame {
 public:
  // Stops the executer (after the event it holds is delivered) and destroys
  // the frame, dropping queued events undelivered.
  virtual void Release() = 0;
  // The object's new instance id (1, 2, 3 ...; never reused); 0, nothing
  // registered, for a null object.
  virtual int32_t RegisterBiz(CBizFABaseInterface* object) = 0;
  // Removes the entry of the object's id; false when there is none.
  virtual bool UnregisterBiz(CBizFABaseInterface* object) = 0;
  // Queues an event for `receiver`, due `param->delay` ms from now, and
  // answers its due tick (monotonic ms, unique among waiting events: a taken
  // tick moves on by 5 ms). 0, nothing queued, for a null receiver or param.
  virtual uint64_t PostEvent(CBizFABaseInterface* sender, CBizFABaseInterface* receiver, int32_t event_id,
                             const BizEventParam* param) = 0;
  // Hands the call to the proxy invoker; the number of calls handed over.
  virtual int32_t ProxyCall(BizProxyFunc func, intptr_t user, intptr_t a1, intptr_t a2, uint8_t separate) = 0;
  // printf to standard output under the frame's lock; `sender` is not used.
  virtual void Print(CBizFABaseInterface* sender, const char* format, ...) __attribute__((format(printf, 3, 4))) = 0;
  // Take and leave the frame's lock; nothing else.
  virtual void OnCall(CBizFABaseInterface* object, int32_t state, int32_t method) = 0;
  virtual void AddTrace(const BizTraceRecord* trace) = 0;
  // The id of the object, or 0 when it is not registered.
  virtual int32_t FindBizId(CBizFABaseInterface* object) = 0;
  // The live object with that id, or null.
  virtual CBizFABaseInterface* FindBiz(int32_t id) = 0;
  // The live object with the smallest id, or the smallest id above `id`; null when none.
  virtual CBizFABaseInterface* GetFirstBiz() = 0;
  virtual CBizFABaseInterface* GetNextBiz(int32_t id) = 0;
  // Queued events (not the one the executer has taken).
  virtual int32_t GetEventCount() = 0;
  virtual int32_t GetBizCount() = 0;
  // False while the event the executer took is due at or before `tick`.
  virtual bool CanAccept(uint64_t tick) = 0;
  // Writes a BizFADump record (package "biz_fa_frame", which the program
  // registers with the metadata manager) with one BizAlive per registry
  // entry, in id order, as an XML file; with `open` 1 the file is then
  // opened for the user. False when the file cannot be written, the package
  // is not registered or the XML module cannot be loaded.
  virtual bool Dump(const char* file, uint8_t open) = 0;
  // Frees a block of the host's allocator.
  virtual void FreeBuffer(void* block) = 0;
  virtual CHalcorRoot* GetRoot() = 0;

 protected:
  ~CBizFAFrame() = default;
};
