#pragma once
// The key of an item of the GUI data pool and the listener record its
// subscribers get back in their display callback.

#include <cstdint>
#include <cstring>

#include "base/text/fixed_field.h"
#include "md_model/md_def.h"

// An item's key: the record type of its data and a name of at most 63
// bytes. Keys order by the type's address, then by the name's bytes as
// unsigned characters, so the items of one type lie together.
struct GuiDataKey {
  const MdClassDef* type = nullptr;
  char name[64] = {};

  // The key of `type` and the first 63 bytes of `item_name`.
  GuiDataKey(const MdClassDef* item_type, const char* item_name) : type(item_type) {
    base::CopyToField(name, item_name);
  }
  bool operator<(const GuiDataKey& other) const {
    if (type != other.type) return reinterpret_cast<uintptr_t>(type) < reinterpret_cast<uintptr_t>(other.type);
    return std::strcmp(name, other.name) < 0;  // strcmp compares bytes as unsigned char
  }
};

struct GuiDataListener;

// A subscriber's callback: refills its owner's controls from `data`, a
// record of `type` (null when the type could not create one).
using GuiDisplayFn = void (*)(GuiDataListener* listener, const MdClassDef* type, void* data);

// One subscriber of one item.
struct GuiDataListener {
  void* owner = nullptr;  // the dialog, control or window that subscribed
  GuiDisplayFn callback = nullptr;
  int32_t notifications = 0;  // calls made to this listener so far
};

// Fills a newly subscribed item on request (the window side's data
// dispatcher); it calls CGuiDataPool::NotifyListener for the owner when done.
class CGuiDataProvider {
 public:
  // Fills the item (type, name) for `owner`; `argument` is the one given to
  // Subscribe (an entity id, or the address of a record).
  virtual void Fetch(void* owner, const MdClassDef* type, const char* name, intptr_t argument) = 0;

  virtual ~CGuiDataProvider() {}
};
