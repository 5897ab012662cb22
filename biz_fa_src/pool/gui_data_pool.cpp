/*
 * Stores records in an ordered map and turns batches of changes into listener calls. BeginUpdate
 * enters the lock and notes the batch in the pool and in a thread-local list; the modify calls
 * check that list, collect keys and hand out data pointers; EndUpdate replays the keys through
 * NotifyItem before it leaves the lock. The other calls on items hold the same lock through a
 * guard, so a callback can make them on the writer's thread.
 */
#include "biz_fa_src/pool/gui_data_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <utility>

#include "host/api/halcor_root.h"
#include "host/api/vexo_xml.h"

namespace {

// Batch ids run 1, 2, 3 ... for the whole process, over every pool.
std::atomic<int32_t> g_last_batch{0};

// The batches this thread began and has not ended, with their pools: the
// record that lets EndUpdate leave only a lock this thread entered, and
// ModifyData refuse a batch whose lock another thread holds.
using OpenBatch = std::pair<const void*, int32_t>;
thread_local std::vector<OpenBatch> t_open_batches;

// Kept within the lock's 31-character name room.
constexpr char kLockName[] = "CGuiDataPool";
constexpr int kLockTimeOutSeconds = 5;

}  // namespace

CGuiDataPool::CGuiDataPool(CHalcorRoot* root, CGuiDataProvider* provider)
    : lock_(root != nullptr ? root->GetLockFactory() : nullptr, kLockName, kLockTimeOutSeconds),
      provider_(provider),
      root_(root) {}

// Takes no lock, so no other thread may still be using the pool at this point.
CGuiDataPool::~CGuiDataPool() {
  while (!items_.empty()) RemoveItem(items_.begin());
}

// Needs the lock held. Data stays null for a type without a create operation, so callers must
// expect null.
CGuiDataPool::Item& CGuiDataPool::ItemOf(const GuiDataKey& key) {
  Item& item = items_[key];
  if (item.data == nullptr && key.type->create != nullptr) item.data = key.type->create();
  return item;
}

// The map holds only a raw pointer, so the data has to be destroyed before the entry that records
// it is erased. Pointers handed out earlier for this item are dead afterwards, while iterators to
// other items stay valid.
void CGuiDataPool::RemoveItem(Items::iterator item) {
  if (item->second.data != nullptr && item->first.type->destroy != nullptr) {
    item->first.type->destroy(item->second.data);
  }
  items_.erase(item);
}

void CGuiDataPool::Subscribe(void* owner, GuiDisplayFn callback, const MdClassDef* type, const char* name, int fetch,
                             intptr_t argument) {
  if (owner == nullptr || callback == nullptr || type == nullptr || name == nullptr) return;
  CLockGuard guard(lock_);
  const GuiDataKey key(type, name);
  Item& item = items_[key];
  // emplace leaves an existing entry untouched and reports false, so a repeated subscription ends
  // here, before any fetch.
  if (!item.listeners.emplace(owner, GuiDataListener{owner, callback, 0}).second) return;
  if (item.data == nullptr) ItemOf(key);
  // The listener is already stored, so the provider can reach it through NotifyListener from
  // inside this call.
  if (fetch == 1 && provider_ != nullptr) provider_->Fetch(owner, type, name, argument);
}

bool CGuiDataPool::Unsubscribe(void* owner, const MdClassDef* type, const char* name) {
  if (owner == nullptr || type == nullptr || name == nullptr) return false;
  CLockGuard guard(lock_);
  auto item = items_.find(GuiDataKey(type, name));
  // An item that a writer made and nobody subscribed to has no listener to erase, so it is never
  // removed here.
  if (item == items_.end() || item->second.listeners.erase(owner) == 0) return false;
  if (item->second.listeners.empty()) RemoveItem(item);
  return true;
}

bool CGuiDataPool::UnsubscribeAll(void* owner) {
  if (owner == nullptr) return false;
  CLockGuard guard(lock_);
  bool removed = false;
  for (auto item = items_.begin(); item != items_.end();) {
    // Taken before the removal, which would invalidate the current iterator.
    auto next = std::next(item);
    if (item->second.listeners.erase(owner) != 0) {
      removed = true;
      if (item->second.listeners.empty()) RemoveItem(item);
    }
    item = next;
  }
  return removed;
}

void* CGuiDataPool::GetData(const MdClassDef* type, const char* name) {
  if (type == nullptr || name == nullptr) return nullptr;
  CLockGuard guard(lock_);
  auto item = items_.find(GuiDataKey(type, name));
  return item == items_.end() ? nullptr : item->second.data;
}

void* CGuiDataPool::GetSubscribedData(void* owner, const MdClassDef* type, const char* name) {
  if (owner == nullptr || type == nullptr || name == nullptr) return nullptr;
  CLockGuard guard(lock_);
  auto item = items_.find(GuiDataKey(type, name));
  if (item == items_.end() || item->second.listeners.count(owner) == 0) return nullptr;
  return item->second.data;
}

// Tells of the item, not its data: it is true even when the type could not create a record.
bool CGuiDataPool::HasData(const MdClassDef* type, const char* name) {
  if (type == nullptr || name == nullptr) return false;
  CLockGuard guard(lock_);
  return items_.count(GuiDataKey(type, name)) != 0;
}

bool CGuiDataPool::NotifyListener(void* owner, const MdClassDef* type, const char* name) {
  if (owner == nullptr || type == nullptr || name == nullptr) return false;
  CLockGuard guard(lock_);
  auto item = items_.find(GuiDataKey(type, name));
  if (item == items_.end()) return false;
  auto listener = item->second.listeners.find(owner);
  if (listener == item->second.listeners.end() || listener->second.callback == nullptr) return false;
  // Counted before the call, so a callback reads 1 on its first run. The listener is not touched
  // after the call, because the callback may have unsubscribed its owner.
  ++listener->second.notifications;
  listener->second.callback(&listener->second, type, item->second.data);
  return true;
}

// The lock comes first because it guards the batch map and the counter. Nested batches on one
// thread enter it again, and each needs its own EndUpdate.
int32_t CGuiDataPool::BeginUpdate() {
  lock_.Enter();
  ++open_batches_;
  const int32_t batch = ++g_last_batch;
  batches_[batch];
  t_open_batches.emplace_back(this, batch);
  return batch;
}

bool CGuiDataPool::IsOpenHere(int32_t batch) const {
  return std::find(t_open_batches.begin(), t_open_batches.end(), OpenBatch(this, batch)) != t_open_batches.end();
}

void* CGuiDataPool::ModifyData(int32_t batch, const MdClassDef* type, const char* name, uint8_t** skip) {
  if (batch <= 0 || type == nullptr || name == nullptr || !IsOpenHere(batch)) return nullptr;
  const GuiDataKey key(type, name);
  // Keys are not merged: modifying one item twice in a batch lists it twice and notifies its
  // listeners twice.
  batches_[batch].keys.push_back(key);
  Item& item = ItemOf(key);
  if (skip != nullptr) *skip = &item.skip_next;
  return item.data;
}

int32_t CGuiDataPool::ModifyDataOfType(int32_t batch, const MdClassDef* type, std::vector<void*>* out) {
  out->clear();
  if (batch <= 0 || type == nullptr || !IsOpenHere(batch)) return 0;
  Batch& listed = batches_[batch];
  // The empty name sorts before every other name of the type, so the walk starts at the type's
  // first item and stops at the first item of another type. It creates nothing, and an item
  // without data puts a null in `out`.
  for (auto item = items_.lower_bound(GuiDataKey(type, "")); item != items_.end() && item->first.type == type; ++item) {
    listed.keys.push_back(item->first);
    out->push_back(item->second.data);
  }
  return static_cast<int32_t>(out->size());
}

void CGuiDataPool::EndUpdate(int32_t batch) {
  auto open = std::find(t_open_batches.begin(), t_open_batches.end(), OpenBatch(this, batch));
  if (open == t_open_batches.end()) return;
  // Forgotten before the callbacks run, so a callback that ends this batch again does nothing and
  // one that modifies through it gets null.
  t_open_batches.erase(open);
  auto listed = batches_.find(batch);
  if (listed != batches_.end()) {
    // The keys move to a local list that stays intact while callbacks open and end batches of
    // their own.
    const std::vector<GuiDataKey> keys = std::move(listed->second.keys);
    batches_.erase(listed);
    for (const GuiDataKey& key : keys) NotifyItem(key);
  }
  --open_batches_;
  // Left only after the callbacks, so no other writer can change the data between the writing and
  // its display.
  lock_.Leave();
}

void CGuiDataPool::NotifyItem(const GuiDataKey& key) {
  auto item = items_.find(key);
  if (item == items_.end()) return;  // removed since it was listed
  // The flag swallows one notification, not the whole batch: with the item listed twice and the
  // flag at 1, the first pass resets it to 0 and the second calls the listeners.
  if (item->second.skip_next == 1) {
    item->second.skip_next = 0;
    return;
  }
  // A callback may unsubscribe owners of this item, or the item itself:
  // each owner is looked up again before its call.
  std::vector<void*> owners;
  for (const auto& listener : item->second.listeners) owners.push_back(listener.first);
  for (void* owner : owners) {
    // An owner that left during the loop is passed over, and one that joined during it is not in
    // the list and gets no call this round.
    item = items_.find(key);
    if (item == items_.end()) return;
    auto listener = item->second.listeners.find(owner);
    if (listener == item->second.listeners.end() || listener->second.callback == nullptr) continue;
    ++listener->second.notifications;
    listener->second.callback(&listener->second, key.type, item->second.data);
  }
}

bool CGuiDataPool::SaveAllToDir(CVexoXML* xml, const char* folder) {
  if (xml == nullptr || folder == nullptr) return false;
  CLockGuard guard(lock_);
  bool saved = true;
  for (const auto& [key, item] : items_) {
    // For a type named T, the item T gives "T.xml" and the item "a:b/c" gives "T_a_b_c.xml".
    std::string file =
        std::strcmp(key.name, key.type->name) == 0 ? key.name : std::string(key.type->name) + "_" + key.name;
    // GBK trail bytes never fall below 0x40, so ':' and '/' are whole characters.
    std::replace(file.begin(), file.end(), ':', '_');
    std::replace(file.begin(), file.end(), '/', '_');
    char path[256];
    std::snprintf(path, sizeof(path), "%s/%s.xml", folder, file.c_str());
    // A failed file only turns the result false; the remaining items are still written.
    if (item.data != nullptr && !xml->SaveFile(path, key.type, item.data, 1)) saved = false;
  }
  return saved;
}
