#pragma once
// The one store through which the business objects publish data to the
// windows. Each item is a record of a metadata type under a name; windows
// subscribe to items with a display callback, writers change items inside
// update batches, and closing a batch calls every listener of every item
// changed in it, once per change, on the writer's thread.
//
// One recursive lock ("CGuiDataPool", registered with the host's lock
// factory) guards the pool. Readers hold it for the lookup only and use the
// returned pointer without it. A writer holds it from BeginUpdate to the
// matching EndUpdate on the same thread, so a second thread's BeginUpdate
// waits until then; callbacks run with it held and may call the pool again
// on that thread, but must not wait for a thread that needs the pool.
//
// Items appear on first subscription or first modification; an item goes
// away (its data destroyed with its type's destroy operation) when its last
// listener leaves, or with the pool.

#include <cstdint>
#include <map>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool_key.h"
#include "host/api/service_lock.h"

class CHalcorRoot;
class CVexoXML;

class CGuiDataPool {
 public:
  // A pool whose lock is registered with `root`'s lock factory (nowhere
  // when root is null), filling new items through `provider` (may be null).
  CGuiDataPool(CHalcorRoot* root, CGuiDataProvider* provider);
  // Destroys every item's data; unregisters the lock.
  ~CGuiDataPool();
  CGuiDataPool(const CGuiDataPool&) = delete;
  CGuiDataPool& operator=(const CGuiDataPool&) = delete;

  // Makes `owner` a listener of (type, name), creating the item and its
  // data when missing; with `fetch` 1 the provider then fills it, still
  // under the lock. An owner that listens already keeps its old callback
  // and nothing happens. Nothing happens for a null argument.
  void Subscribe(void* owner, GuiDisplayFn callback, const MdClassDef* type, const char* name, int fetch,
                 intptr_t argument);
  // Removes `owner` from the item, and the item when no listener is left;
  // false for a null argument or an unknown item or listener.
  bool Unsubscribe(void* owner, const MdClassDef* type, const char* name);
  // Removes `owner` from every item, and every item left without listeners;
  // true when at least one listener was removed.
  bool UnsubscribeAll(void* owner);

  // The item's data; null for a null argument or an unknown item.
  void* GetData(const MdClassDef* type, const char* name);
  // The item's data only when `owner` listens to it; else null.
  void* GetSubscribedData(void* owner, const MdClassDef* type, const char* name);
  // True when the item exists.
  bool HasData(const MdClassDef* type, const char* name);
  // Calls `owner`'s callback on the item now; false when the item, the
  // listener or its callback is missing.
  bool NotifyListener(void* owner, const MdClassDef* type, const char* name);

  // Enters the pool lock, kept until EndUpdate of the returned batch id
  // (1, 2, 3 ... for the whole process) on this thread.
  int32_t BeginUpdate();
  // The data of (type, name) for the caller to write, the item and data made
  // when missing, the key listed in the batch; the address of the item's
  // skip-next-notification flag goes to *skip when skip is not null (a
  // writer that refreshed the screen itself sets it to 1). Null for a batch
  // id of 0 or less, one not begun on this thread, or a null type or name.
  void* ModifyData(int32_t batch, const MdClassDef* type, const char* name, uint8_t** skip);
  // Lists every existing item of `type` in the batch, in key order, with its
  // data in `out`; answers their number (0 for a bad batch or null type).
  int32_t ModifyDataOfType(int32_t batch, const MdClassDef* type, std::vector<void*>* out);
  // Notifies the items listed in the batch, in order, then leaves the lock.
  // A batch id not begun on this thread (or ended already) notifies nothing
  // and leaves nothing.
  void EndUpdate(int32_t batch);

  // Writes every item's data in attribute form through `xml` into `folder`,
  // as "<item name>.xml" when the item is named after its type, else
  // "<type name>_<item name>.xml", ':' and '/' of the names turned into '_'.
  // Items without data are passed over. False for a null argument or when
  // a file could not be written.
  bool SaveAllToDir(CVexoXML* xml, const char* folder);

 private:
  struct Item {
    std::map<void*, GuiDataListener> listeners;  // by owner
    void* data = nullptr;
    uint8_t skip_next = 0;
  };
  struct Batch {
    std::vector<GuiDataKey> keys;  // in the order of the changes
  };
  using Items = std::map<GuiDataKey, Item>;

  Item& ItemOf(const GuiDataKey& key);
  void RemoveItem(Items::iterator item);
  bool IsOpenHere(int32_t batch) const;
  void NotifyItem(const GuiDataKey& key);

  CServiceLock lock_;
  Items items_;
  std::map<int32_t, Batch> batches_;
  CGuiDataProvider* provider_;
  CHalcorRoot* root_;
  int32_t open_batches_ = 0;
};
