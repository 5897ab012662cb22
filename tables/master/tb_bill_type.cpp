/*
 * Keeps income and expense categories in two lists of one root record, which is saved whole to one
 * file. Lookups by id or name search both lists, income first. Add, Modify and Delete run their
 * checks, tell the callback, copy the root, change it and hand the copy to SaveOrRestore, which
 * brings it back when the save fails; Shift does the same without the callback. Open has to run
 * before any change, because it sets the path that saves write to.
 */
#include "tables/master/tb_bill_type.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "host/api/vexo_xml.h"
#include "tables/master/tree_links.h"
#include "tables/master/tree_order.h"
#include "tables/xml_table/next_id.h"
#include "tables/xml_table/table_of.h"
#include "tables/xml_table/table_result.h"

namespace {

// The index of the first category of `tree` with `id`, or -1.
ptrdiff_t IndexOfId(const std::vector<TB_BillType>& tree, int32_t id) {
  for (size_t i = 0; i < tree.size(); ++i) {
    if (tree[i].id == id) return static_cast<ptrdiff_t>(i);
  }
  return -1;
}

// The index of the first category of `tree` named `name`, or -1.
ptrdiff_t IndexOfName(const std::vector<TB_BillType>& tree, const char* name) {
  for (size_t i = 0; i < tree.size(); ++i) {
    if (SameName(tree[i].name, name)) return static_cast<ptrdiff_t>(i);
  }
  return -1;
}

}  // namespace

CTBBillType::CTBBillType(CHalcorRoot* root, TableChangeCallback callback)
    : document_(root, "CTBBillType"), callback_(callback) {}

bool CTBBillType::Open(const char* path) {
  path_ = path;
  rt_TB_BillType loaded;
  if (!document_.Open(path, MdClassOf<rt_TB_BillType>(), &loaded)) return false;
  // Loading goes into a local first, so a failed load returns above without having touched the
  // trees.
  root_ = std::move(loaded);
  // TreeOf sends every type other than BT_TYPE_INCOME to the expense tree, so no mixed record is
  // dropped. The list is cleared afterwards, or the next save would store these records twice.
  for (const TB_BillType& mixed : root_.vec_bill_type) TreeOf(mixed.type).push_back(mixed);
  root_.vec_bill_type.clear();
  // Parent links must be final before the sort, which groups siblings by parent; the renumbering
  // in turn needs the sorted order.
  RaiseUnreachable();
  for (size_t which = 0; which < 2; ++which) {
    tables::SortTree(*Trees(which));
    RenumberPositions(*Trees(which));
  }
  return true;
}

// A category stands under a parent of its own kind only: one under the
// other kind's tree was left out of its own kind's pickers and sums.
void CTBBillType::RaiseUnreachable() {
  // Holds pointers into both trees, so parent ids are corrected in place. No category may be added
  // or removed while the list is in use.
  std::vector<TB_BillType*> all;
  for (size_t which = 0; which < 2; ++which) {
    for (TB_BillType& category : *Trees(which)) all.push_back(&category);
  }
  tables::RaiseUnreachable(all, [](const TB_BillType& category, const TB_BillType& parent) {
    // Compares "is income" on both sides rather than the types themselves, so two different
    // non-income types count as one kind, matching the split in TreeOf.
    return (category.type == BT_TYPE_INCOME) == (parent.type == BT_TYPE_INCOME);
  });
}

bool CTBBillType::Tell(int operation, const MdClassDef* type, const void* record) const {
  // Without a callback the change simply goes ahead.
  return callback_ == nullptr || callback_(operation, type, record);
}

int CTBBillType::Add(TB_BillType* category, int32_t largest_named) {
  if (FindByName(category->name) != nullptr) return kTableNameTaken;
  const int32_t id = NextId(largest_named);
  if (id == 0) return kTableBadParam;
  category->id = id;
  category->position = static_cast<int16_t>(tables::kLastPosition);
  if (!Tell(kTableChangeAdd, MdClassOf<TB_BillType>(), category)) return kTableFileError;
  rt_TB_BillType before = root_;
  std::vector<TB_BillType>& tree = TreeOf(category->type);
  tree.push_back(*category);
  // Stable: the new record stays after every sibling, even one at 0xFFFF.
  tables::SortTree(tree);
  RenumberPositions(tree);
  return SaveOrRestore(std::move(before));
}

int CTBBillType::Modify(const TB_BillType& category) {
  size_t index = 0;
  std::vector<TB_BillType>* tree = LocateId(category.id, &index);
  if (tree == nullptr) return kTableNotFound;
  TB_BillType& stored = (*tree)[index];
  // The name is looked up only when it changes; otherwise the category would find itself and be
  // refused as taken.
  if (!SameName(stored.name, category.name) && FindByName(category.name) != nullptr) return kTableNameTaken;
  // The flag is read from the stored record, so a caller cannot get past it by clearing the flag
  // in `category`.
  if ((stored.entity_flag & FLAG_FORBID_UPDATE) != 0) return kTableForbidden;
  if (!Tell(kTableChangeModify, MdClassOf<TB_BillType>(), &category)) return kTableFileError;
  // Copied, not moved: `stored` refers into root_ and is assigned next.
  rt_TB_BillType before = root_;
  stored = category;
  return SaveOrRestore(std::move(before));
}

int CTBBillType::Delete(const char* name) {
  size_t index = 0;
  std::vector<TB_BillType>* tree = LocateName(name, &index);
  if (tree == nullptr) return kTableNotFound;
  if (((*tree)[index].entity_flag & FLAG_FORBID_DELETE) != 0) return kTableForbidden;
  DelEntity removed;
  removed.et_type = kEntityBillType;
  // The callback gets the entity kind and the id, not the whole category.
  removed.vec_id.push_back((*tree)[index].id);
  if (!Tell(kTableChangeDelete, MdClassOf<DelEntity>(), &removed)) return kTableFileError;
  rt_TB_BillType before = root_;
  tree->erase(tree->begin() + static_cast<ptrdiff_t>(index));
  // Count() reads the list sizes, so this has to follow the erase.
  root_.total = Count();
  return SaveOrRestore(std::move(before));
}

int CTBBillType::Shift(int32_t id, int16_t offset) {
  size_t index = 0;
  std::vector<TB_BillType>* tree = LocateId(id, &index);
  if (tree == nullptr) return kTableNotFound;
  rt_TB_BillType before = root_;
  const int result = tables::ShiftInTree(*tree, id, offset);
  // A refused shift returns its own code without writing the file, and `before` is dropped unused.
  return result != kTableOk ? result : SaveOrRestore(std::move(before));
}

const TB_BillType* CTBBillType::FindById(int32_t id) const {
  for (size_t which = 0; which < 2; ++which) {
    const ptrdiff_t index = IndexOfId(*Trees(which), id);
    if (index >= 0) return &(*Trees(which))[static_cast<size_t>(index)];
  }
  return nullptr;
}

const TB_BillType* CTBBillType::FindByName(const char* name) const {
  for (size_t which = 0; which < 2; ++which) {
    const ptrdiff_t index = IndexOfName(*Trees(which), name);
    if (index >= 0) return &(*Trees(which))[static_cast<size_t>(index)];
  }
  return nullptr;
}

int32_t CTBBillType::GetIdByName(const char* name) const {
  const TB_BillType* category = FindByName(name);
  // 0 can stand for "none" because Add never stores a category under id 0.
  return category != nullptr ? category->id : 0;
}

int CTBBillType::GetAll(std::vector<TB_BillType>& out) const {
  out = root_.vec_income;
  out.insert(out.end(), root_.vec_expense.begin(), root_.vec_expense.end());
  return static_cast<int>(out.size());
}

int CTBBillType::Count() const { return static_cast<int>(root_.vec_income.size() + root_.vec_expense.size()); }

void CTBBillType::RenumberPositions(std::vector<TB_BillType>& tree) { tables::RenumberTree(tree); }

std::vector<TB_BillType>& CTBBillType::TreeOf(int32_t type) {
  return type == BT_TYPE_INCOME ? root_.vec_income : root_.vec_expense;
}

// `*index` is written only on a match, so callers test the returned pointer before they use it.
std::vector<TB_BillType>* CTBBillType::LocateId(int32_t id, size_t* index) {
  for (size_t which = 0; which < 2; ++which) {
    const ptrdiff_t found = IndexOfId(*Trees(which), id);
    if (found >= 0) {
      *index = static_cast<size_t>(found);
      return Trees(which);
    }
  }
  return nullptr;
}

std::vector<TB_BillType>* CTBBillType::LocateName(const char* name, size_t* index) {
  for (size_t which = 0; which < 2; ++which) {
    const ptrdiff_t found = IndexOfName(*Trees(which), name);
    if (found >= 0) {
      *index = static_cast<size_t>(found);
      return Trees(which);
    }
  }
  return nullptr;
}

// Looks through both trees because ids are unique across them. With income ids 2 and 5 and expense
// id 7, `largest` ends at 7; the income tree alone would give 5, and 7 could be handed out twice.
// A result of 0 means no id is left, which Add turns into kTableBadParam.
int32_t CTBBillType::NextId(int32_t largest_named) const {
  int32_t largest = 0;
  for (size_t which = 0; which < 2; ++which) {
    for (const TB_BillType& category : *Trees(which)) largest = category.id > largest ? category.id : largest;
  }
  return tables::IdAfter(largest, largest_named);
}

int CTBBillType::Save() {
  const bool saved = document_.Save(path_.c_str(), MdClassOf<rt_TB_BillType>(), &root_, kVexoXmlAttributeForm);
  return saved ? kTableOk : kTableFileError;
}

int CTBBillType::SaveOrRestore(rt_TB_BillType before) {
  // SaveChange is given both the new and the old state, so `before` must stay intact until it
  // returns.
  if (document_.SaveChange(path_.c_str(), MdClassOf<rt_TB_BillType>(), &root_, &before, kVexoXmlAttributeForm)) {
    return kTableOk;
  }
  // This replaces both lists, so pointers and references taken into the trees before the failed
  // save must not be used afterwards.
  root_ = std::move(before);
  return kTableFileError;
}
