/*
 * Keeps the bill templates in memory as one root record and writes that whole record to an XML
 * file after a change. Add and Delete share one path: take the lock, look the template up by user
 * and name, ask the callback, copy the root, change the list and its total, then save through
 * SaveOrRestore. A callback that answers false ends the change before the stored list or the file
 * is touched. Open has to come first, since it sets the path that later saves use.
 */
#include "tables/rules/br_template.h"

#include <utility>

#include "host/api/halcor_root.h"
#include "host/api/vexo_xml.h"
#include "tables/xml_table/next_id.h"
#include "tables/xml_table/table_of.h"
#include "tables/xml_table/table_result.h"

namespace {

CLockFactory* LockFactoryOf(CHalcorRoot* root) { return root != nullptr ? root->GetLockFactory() : nullptr; }

}  // namespace

CBRTemplate::CBRTemplate(CHalcorRoot* root, TableChangeCallback callback)
    : lock_(LockFactoryOf(root), "CBRTemplate", 5), document_(root, "CBRTemplate"), callback_(callback) {}

bool CBRTemplate::Open(const char* path) {
  CLockGuard hold(lock_);
  path_ = path;
  // Loading fills a local record, so a failed load cannot leave root_ half replaced.
  rt_TB_BRTemplate loaded;
  if (!document_.Open(path, MdClassOf<rt_TB_BRTemplate>(), &loaded)) return false;
  root_ = std::move(loaded);
  return true;
}

int CBRTemplate::Add(TB_BRTemplate* item) {
  CLockGuard hold(lock_);
  if (FindByUserName(item->user, item->name) != nullptr) return kTableNameTaken;
  // Ids follow the largest stored id, not the count: a single template with id 4 makes the next
  // one 5, and an empty table starts at 1.
  int32_t largest = 0;
  for (const TB_BRTemplate& stored : root_.vec_template) largest = stored.id > largest ? stored.id : largest;
  if (tables::IdAfter(largest) == 0) return kTableBadParam;
  item->id = tables::IdAfter(largest);
  if (callback_ != nullptr && !callback_(kTableChangeAdd, MdClassOf<TB_BRTemplate>(), item)) return kTableFileError;
  rt_TB_BRTemplate before = root_;
  root_.vec_template.push_back(*item);
  root_.total = static_cast<int32_t>(root_.vec_template.size());
  return SaveOrRestore(std::move(before));
}

int CBRTemplate::Delete(int32_t user, const char* name) {
  CLockGuard hold(lock_);
  const TB_BRTemplate* stored = FindByUserName(user, name);
  if (stored == nullptr) return kTableNotFound;
  DelEntity removed;
  removed.et_type = kEntityBRTemplate;
  removed.vec_id.push_back(stored->id);
  if (callback_ != nullptr && !callback_(kTableChangeDelete, MdClassOf<DelEntity>(), &removed)) {
    return kTableFileError;
  }
  rt_TB_BRTemplate before = root_;
  // Copying root_ did not move its own vector, so `stored` still points into it and the difference
  // is the element's index.
  root_.vec_template.erase(root_.vec_template.begin() + (stored - root_.vec_template.data()));
  root_.total = static_cast<int32_t>(root_.vec_template.size());
  return SaveOrRestore(std::move(before));
}

bool CBRTemplate::Get(int32_t user, const char* name, TB_BRTemplate* out) {
  CLockGuard hold(lock_);
  const TB_BRTemplate* stored = FindByUserName(user, name);
  if (stored == nullptr) return false;
  *out = *stored;
  return true;
}

int CBRTemplate::GetByUser(int32_t user, std::vector<TB_BRTemplate>& out) {
  CLockGuard hold(lock_);
  for (const TB_BRTemplate& stored : root_.vec_template) {
    if (stored.user == user) out.push_back(stored);
  }
  return static_cast<int>(out.size());
}

const TB_BRTemplate* CBRTemplate::FindByUserName(int32_t user, const char* name) const {
  for (const TB_BRTemplate& stored : root_.vec_template) {
    if (stored.user == user && SameName(stored.name, name)) return &stored;
  }
  return nullptr;
}

// Taken by value, so that the restore can move the old templates back instead of copying them
// again.
int CBRTemplate::SaveOrRestore(rt_TB_BRTemplate before) {
  if (document_.SaveChange(path_.c_str(), MdClassOf<rt_TB_BRTemplate>(), &root_, &before, kVexoXmlAttributeForm)) {
    return kTableOk;
  }
  root_ = std::move(before);
  return kTableFileError;
}
