// The record sections of the navigation trees: flat sections follow their
// list in place, hierarchical ones are rebuilt whole.

#include <set>
#include <utility>
#include <vector>

#include "base/text/fixed_field.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/tree_item_attr_table.h"
#include "gui/zel_gui_dis_func/trees/hierarchy_order.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_node.h"
#include "gui/zel_gui_dis_func/trees/tree_record.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"

using dis_func::AddNavNode;
using dis_func::NavNodeLook;
using dis_func::TreeRecord;

namespace {

// Applies to the hierarchical sections only; flat sections hand the record's name to the tree
// uncut.
constexpr size_t kMaxItemText = 127;

// Borrows `name` from the source record, so a NavRecord must not outlive the list it was made
// from.
struct NavRecord {
  int32_t id;
  const char* name;
};

// The key (root_kind, 0) finds the section's fixed node, and (kind, record id) finds the node of
// one record.
struct FlatSection {
  CTreeItemKeyMap* keys;
  int32_t root_kind;
  int32_t kind;
};

// Brings the section's record nodes up to `records`: renames bound ones in
// place, appends new ones, drops the rest with their attribute entries.
void UpdateFlatSection(CStyledTreeCtrl* tree, const FlatSection& section, const std::vector<NavRecord>& records) {
  CTreeItemKeyMap* keys = section.keys;
  const TreeItemKey* root = keys->FindItem(section.root_kind, 0);
  // Leaving before SetRedraw(false) matters: a tree without this section must not be left with
  // drawing off.
  if (root == nullptr) return;
  // The handle is copied out so that nothing below depends on the key entry staying in place while
  // nodes are added and removed.
  const ui::HTREEITEM root_item = root->item;
  tree->SetRedraw(false);
  // With nodes 1, 2, 3 bound and records 2, 3, 4 listed, 2 and 3 keep their nodes, 4 is added and
  // 1 is dropped below. An empty list drops them all.
  std::set<int32_t> listed;
  for (const NavRecord& record : records) {
    listed.insert(record.id);
    if (const TreeItemKey* bound = keys->FindItem(section.kind, record.id)) {
      // Writing only a changed text spares the tree needless updates. A bound node is never moved,
      // so a new order in the list does not reorder existing nodes.
      if (tree->GetItemText(bound->item) != record.name) tree->SetItemText(bound->item, record.name);
    } else {
      AddNavNode(tree, keys, root_item, record.name, section.kind, record.id, dis_func::kPlainNode);
    }
  }
  // Works on a copy of the keys, because the loop removes entries from the map it would otherwise
  // be walking. Nodes added above are in `listed` and survive.
  std::vector<TreeItemKey> bound;
  keys->GetKeysOfKind(section.kind, &bound);
  for (const TreeItemKey& key : bound) {
    if (listed.count(key.id) != 0) continue;
    tree->DeleteItem(key.item);
    // A key left behind would let a later FindItem return the handle of a deleted node.
    keys->RemoveItem(key.item);
    CTreeItemAttrTable::Instance().Remove(tree, static_cast<int32_t>(key.item));
  }
  tree->SetRedraw(true);
}

// Works for any record type with an `id` and a `name`; the names are pointed to, not copied.
template <class Record>
std::vector<NavRecord> NavRecordsOf(const std::vector<Record>& list) {
  std::vector<NavRecord> records;
  records.reserve(list.size());
  for (const Record& record : list) records.push_back({record.id, record.name});
  return records;
}

// `List` is the member of `Vec` that holds the records. The cast of `data` is unchecked, so `Vec`
// must be the type the listener's data really has.
template <class Vec, auto List>
void ShowFlat(GuiDataListener* listener, void* data, CTreeItemKeyMap* keys, int32_t root_kind, int32_t kind) {
  if (listener == nullptr || listener->owner == nullptr || data == nullptr || keys == nullptr) return;
  // The temporary vector lives until UpdateFlatSection returns, and `data` keeps the names it
  // points to.
  UpdateFlatSection(static_cast<CStyledTreeCtrl*>(listener->owner), {keys, root_kind, kind},
                    NavRecordsOf(static_cast<Vec*>(data)->*List));
}

// Drops every node below the section root from the tree, the key map and
// the attribute table.
void ClearSection(CStyledTreeCtrl* tree, CTreeItemKeyMap* keys, ui::HTREEITEM root) {
  // Handles are gathered while the nodes still exist; once these are deleted the tree can no
  // longer list them.
  std::vector<ui::HTREEITEM> items;
  CCtrlHelper::CollectTreeItems(*tree, root, &items);
  std::vector<uint32_t> below;
  below.reserve(items.size());
  for (ui::HTREEITEM item : items) {
    // The root keeps its key, since the next refresh finds the section through it.
    if (item == root) continue;
    below.push_back(static_cast<uint32_t>(item));
    CTreeItemAttrTable::Instance().Remove(tree, static_cast<int32_t>(item));
  }
  // The loop after this asks for the first child anew each time, because the handle it last held
  // is gone once deleted.
  keys->RemoveItems(std::move(below));
  while (const ui::HTREEITEM child = tree->GetChildItem(root)) tree->DeleteItem(child);
}

// Inserts the ordered records that have a level (and pass `take`) under
// the node of their parent, else under `default_parent`.
template <class Take>
void InsertHierarchy(CStyledTreeCtrl* tree, CTreeItemKeyMap* keys, const std::vector<TreeRecord>& ordered, int32_t kind,
                     ui::HTREEITEM default_parent, Take take) {
  // Parents must precede their children: a parent is found through the key made when it was
  // inserted. If record 7 has parent 3, then 3 must come first, or 7 lands under `default_parent`.
  for (const TreeRecord& record : ordered) {
    // A skipped record gets no key, so a child of it that is taken falls back to `default_parent`.
    if (!HasHierarchyLevel(record) || !take(record)) continue;
    const TreeItemKey* parent = keys->FindItem(kind, record.parent_id);
    const std::string text = base::CutGbk(record.name, kMaxItemText);
    AddNavNode(tree, keys, parent != nullptr ? parent->item : default_parent, text.c_str(), kind, record.id,
               dis_func::kPlainNode);
  }
}

// One side of the category section: its fixed node, then its categories.
void InsertCategorySide(CStyledTreeCtrl* tree, CTreeItemKeyMap* keys, ui::HTREEITEM root,
                        const std::vector<TreeRecord>& records, const char* text, int32_t node_kind, ui::COLORREF color,
                        int32_t type) {
  tree->SetRedraw(false);
  const ui::HTREEITEM side = AddNavNode(tree, keys, root, text, node_kind, 0, NavNodeLook{true, color, true});
  // Both sides bind their categories under kNavBillType, so category ids must be distinct across
  // the two types.
  InsertHierarchy(tree, keys, OrderHierarchy(records), kNavBillType, side,
                  [type](const TreeRecord& record) { return record.type == type; });
  tree->SetRedraw(true);
}

}  // namespace

void ShowNavAccounts(GuiDataListener* listener, const MdClassDef*, void* data) {
  ShowFlat<VEC_AccountingAccount, &VEC_AccountingAccount::vec_acc>(listener, data, g_NavAccountingTreeKeys,
                                                                   kNavAccountsRoot, kNavAccount);
}

void ShowNavPersons(GuiDataListener* listener, const MdClassDef*, void* data) {
  ShowFlat<VEC_AccPerson, &VEC_AccPerson::vec_acc_person>(listener, data, g_NavAccountingTreeKeys, kNavPersonsRoot,
                                                          kNavPerson);
}

void ShowNavAutomations(GuiDataListener* listener, const MdClassDef*, void* data) {
  ShowFlat<VEC_BRAutomation, &VEC_BRAutomation::vec_bra>(listener, data, g_NavAccountingTreeKeys, kNavRulesRoot,
                                                         kNavRule);
}

// The management sections bind in g_NavManageTreeKeys, apart from the accounting tree's keys.
void ShowNavManageUsers(GuiDataListener* listener, const MdClassDef*, void* data) {
  ShowFlat<VEC_UserInfo, &VEC_UserInfo::vec_user_info>(listener, data, g_NavManageTreeKeys, kNavUsersRoot, kNavUser);
}

void ShowNavManageBillBooks(GuiDataListener* listener, const MdClassDef*, void* data) {
  ShowFlat<VEC_BillBook, &VEC_BillBook::vec_bill_book>(listener, data, g_NavManageTreeKeys, kNavBillBooksRoot,
                                                       kNavBillBook);
}

void ShowNavBillTypes(GuiDataListener* listener, const MdClassDef*, void* data) {
  CTreeItemKeyMap* keys = g_NavAccountingTreeKeys;
  if (listener == nullptr || listener->owner == nullptr || data == nullptr || keys == nullptr) return;
  const TreeItemKey* root_key = keys->FindItem(kNavBillTypesRoot, 0);
  if (root_key == nullptr) return;
  // Taken before ClearSection changes the key map; `root_key` is not used after that.
  const ui::HTREEITEM root = root_key->item;
  auto* tree = static_cast<CStyledTreeCtrl*>(listener->owner);
  const auto records =
      dis_func::TreeRecordsOf(static_cast<VEC_BillType*>(data)->vec_bill_type, [](const BillType&) { return true; });
  tree->SetRedraw(false);
  ClearSection(tree, keys, root);
  tree->SetRedraw(true);
  // ClearSection also removed the two side nodes, so both are made again even when there are no
  // categories.
  InsertCategorySide(tree, keys, root, records, "收入类别", kNavIncomeTypes, kNavIncomeColor, BT_TYPE_INCOME);
  InsertCategorySide(tree, keys, root, records, "支出类别", kNavExpenseTypes, kNavExpenseColor, BT_TYPE_EXPENSE);
}

void ShowNavProjects(GuiDataListener* listener, const MdClassDef*, void* data) {
  CTreeItemKeyMap* keys = g_NavAccountingTreeKeys;
  if (listener == nullptr || listener->owner == nullptr || data == nullptr || keys == nullptr) return;
  const TreeItemKey* root_key = keys->FindItem(kNavProjectsRoot, 0);
  if (root_key == nullptr) return;
  const ui::HTREEITEM root = root_key->item;
  auto* tree = static_cast<CStyledTreeCtrl*>(listener->owner);
  const auto records = dis_func::TreeRecordsOf(static_cast<VEC_ProjectInfo*>(data)->vec_project,
                                               [](const ProjectInfo&) { return true; });
  tree->SetRedraw(false);
  ClearSection(tree, keys, root);
  // The link node sits below the root and went with ClearSection. It is added again before the
  // projects so that it precedes them.
  AddNavNode(tree, keys, root, "管理", kNavManageProjects, 0, dis_func::kLinkNode);
  // Every project is taken, though those without a hierarchy level are still skipped.
  InsertHierarchy(tree, keys, OrderHierarchy(records), kNavProject, root, [](const TreeRecord&) { return true; });
  tree->SetRedraw(true);
}
