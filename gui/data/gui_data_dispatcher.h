#pragma once
// The data pool's provider on the window side: when a window subscribes to
// an item with the fetch flag, the pool asks the dispatcher, which fills the
// item from the business objects with the handler of the item's record type
// and then has the pool call the new listener once with the filled item.
// Later changes reach the listeners through the business objects' update
// batches, never through here.
//
// The handler table is built by the constructor and only read afterwards.
// Fetch runs inside CGuiDataPool::Subscribe with the pool lock held; the
// handlers call the business objects, whose locks are taken after it.

#include <cstdint>
#include <map>

#include "biz_fa_src/pool/gui_data_pool.h"

class CGuiDataDispatcher;
class CZELSystem;

// A fill handler: fills `data` (a record of the type that keys it, the item
// `name` that `owner` subscribed to) from the business objects; `argument`
// is the one the window passed to Subscribe (an entity id, the address of
// an id list or filter, or 0).
using GuiDataFetchFn = void (*)(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data,
                                intptr_t argument);

class CGuiDataDispatcher final : public CGuiDataProvider {
 public:
  // Fills items of `pool` (not owned; may be the address of a pool still
  // being built), reading the finance set through `system` (not owned, may
  // be null: the handlers that need it then leave their item as it is).
  CGuiDataDispatcher(CGuiDataPool* pool, CZELSystem* system);
  ~CGuiDataDispatcher() override;
  CGuiDataDispatcher(const CGuiDataDispatcher&) = delete;
  CGuiDataDispatcher& operator=(const CGuiDataDispatcher&) = delete;

  // Runs the handler of `type` on owner's item (type, name), then notifies
  // that listener. A type without a handler, or an item `owner` does not
  // listen to, calls nothing.
  void Fetch(void* owner, const MdClassDef* type, const char* name, intptr_t argument) override;

  // The handler of `type`, or null.
  GuiDataFetchFn HandlerOf(const MdClassDef* type) const;
  // The number of types with a handler.
  size_t HandlerCount() const { return handlers_.size(); }

  CGuiDataPool* pool() const { return pool_; }
  CZELSystem* system() const { return system_; }

 private:
  CGuiDataPool* pool_;
  CZELSystem* system_;
  std::map<const MdClassDef*, GuiDataFetchFn> handlers_;  // by descriptor address
};
