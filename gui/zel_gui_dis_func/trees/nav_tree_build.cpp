// The fixed nodes of the two navigation trees and the window title.

#include <cstdio>

#include "biz_fa_src/system/zel_system.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/client_system.h"
#include "gui/kit/tree_item_attr_table.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_node.h"
#include "md/accounting_cfg.h"
#include "md/accounting_dto.h"
#include "ui/layout/ui_frame.h"

using dis_func::AddNavNode;
using dis_func::kLinkNode;
using dis_func::kPlainNode;
using dis_func::kSectionNode;
using dis_func::NavNodeLook;

namespace {

// Leaves the title alone while there is no main frame or no version record. The user and the book
// are passed on only for a login.
void SetMainWindowTitle(const LogContext& context) {
  ui::CUiFrame* frame = GetClientMainFrame();
  const ZelVersion* version = g_system != nullptr ? g_system->get_zel_version() : nullptr;
  if (frame == nullptr || version == nullptr) return;
  const std::string title = context.b_is_login ? dis_func::NavWindowTitle(version->caption, version->caption_fmt,
                                                                          context.cur_user, context.cur_bill_book)
                                               : dis_func::NavWindowTitle(version->caption, "", "", "");
  frame->SetWindowText(title.c_str());
}

// Keys and items have to go together: the callers take a key count above 0 as the sign that the
// tree is built. Keys left behind would block the next build and point to deleted items.
void EmptyTree(CStyledTreeCtrl* tree, CTreeItemKeyMap* keys) {
  keys->Clear();
  tree->DeleteAllItems();
}

void BuildAccountingTree(CStyledTreeCtrl* tree, CTreeItemKeyMap* keys) {
  const ui::HTREEITEM root = ui::TVI_ROOT;
  AddNavNode(tree, keys, root, "功能导航", kNavFunctions, 0, kLinkNode);
  // Kind 0 gives this node no key, so it cannot be looked up in the key map; its children have
  // their own keys.
  const ui::HTREEITEM booking = AddNavNode(tree, keys, root, "记账", 0, 0, kSectionNode);
  AddNavNode(tree, keys, booking, "记收入", kNavIncome, 0, kPlainNode);
  AddNavNode(tree, keys, booking, "记支出", kNavExpense, 0, kPlainNode);
  AddNavNode(tree, keys, booking, "转账/存取", kNavTransfer, 0, kPlainNode);
  AddNavNode(tree, keys, booking, "快速统计...", kNavQuickStats, 0, kPlainNode);
  // Expanded once its four children are in. The other sections of this tree are not expanded here.
  CCtrlHelper::ExpandTree(*tree, booking, true, true);
  const ui::HTREEITEM accounts = AddNavNode(tree, keys, root, "账户", kNavAccountsRoot, 0, kSectionNode);
  AddNavNode(tree, keys, accounts, "管理", kNavManageAccounts, 0, kLinkNode);
  const ui::HTREEITEM persons = AddNavNode(tree, keys, root, "人员", kNavPersonsRoot, 0, kSectionNode);
  AddNavNode(tree, keys, persons, "管理", kNavManagePersons, 0, kLinkNode);
  const ui::HTREEITEM types = AddNavNode(tree, keys, root, "收支类别", kNavBillTypesRoot, 0, kSectionNode);
  // These two nodes are fixed nodes and also the parents for category records, with a colour of
  // their own and no hand cursor.
  AddNavNode(tree, keys, types, "收入类别", kNavIncomeTypes, 0, NavNodeLook{true, kNavIncomeColor, false});
  AddNavNode(tree, keys, types, "支出类别", kNavExpenseTypes, 0, NavNodeLook{true, kNavExpenseColor, false});
  const ui::HTREEITEM projects = AddNavNode(tree, keys, root, "项目", kNavProjectsRoot, 0, kSectionNode);
  AddNavNode(tree, keys, projects, "管理", kNavManageProjects, 0, kLinkNode);
  const ui::HTREEITEM rules = AddNavNode(tree, keys, root, "自动记账", kNavRulesRoot, 0, kSectionNode);
  AddNavNode(tree, keys, rules, "管理", kNavManageRules, 0, kLinkNode);
}

// Each section is expanded after its first child is added, unlike most sections of the accounting
// tree.
void BuildManageTree(CStyledTreeCtrl* tree, CTreeItemKeyMap* keys) {
  const ui::HTREEITEM users = AddNavNode(tree, keys, ui::TVI_ROOT, "用户", kNavUsersRoot, 0, kSectionNode);
  AddNavNode(tree, keys, users, "管理", kNavManageUsers, 0, kLinkNode);
  CCtrlHelper::ExpandTree(*tree, users, true, true);
  const ui::HTREEITEM books = AddNavNode(tree, keys, ui::TVI_ROOT, "账本", kNavBillBooksRoot, 0, kSectionNode);
  AddNavNode(tree, keys, books, "管理", kNavManageBillBooks, 0, kLinkNode);
  CCtrlHelper::ExpandTree(*tree, books, true, true);
}

}  // namespace

void ShowNavAccountingTree(GuiDataListener* listener, const MdClassDef*, void* data) {
  CTreeItemKeyMap* keys = g_NavAccountingTreeKeys;
  if (listener == nullptr || listener->owner == nullptr || data == nullptr || keys == nullptr) return;
  auto* tree = static_cast<CStyledTreeCtrl*>(listener->owner);
  const auto& context = *static_cast<LogContext*>(data);
  // The title comes before the checks below, so it also follows a login without a book and a
  // change of book, where the tree is emptied or left as it is.
  SetMainWindowTitle(context);
  if (!context.b_is_login || !context.b_is_bill_book_open) {
    if (keys->GetCount() > 0) EmptyTree(tree, keys);
    return;
  }
  // A second context for a tree that is already built, as after a change of book, must not insert
  // the fixed nodes twice. The records below them are left to the section functions.
  if (keys->GetCount() > 0) {
    std::printf("ignore multi call: %s, %d\n", __FILE__, __LINE__);
    return;
  }
  tree->SetRedraw(false);
  // This has to run before the build, because AddNavNode writes the new attributes; clearing
  // afterwards would wipe them.
  CTreeItemAttrTable::Instance().RemoveAll(tree);
  BuildAccountingTree(tree, keys);
  tree->SetRedraw(true);
}

void MarkNavEntryKind(GuiDataListener* listener, const MdClassDef*, void* data) {
  CTreeItemKeyMap* keys = g_NavAccountingTreeKeys;
  if (listener == nullptr || listener->owner == nullptr || data == nullptr || keys == nullptr) return;
  auto* tree = static_cast<CStyledTreeCtrl*>(listener->owner);
  const int32_t kind = static_cast<const ComboBillType*>(data)->bt_type;
  if (kind != BT_TYPE_INCOME && kind != BT_TYPE_EXPENSE) return;
  const TreeItemKey* marked = keys->FindKey(tree->GetSelectedItem());
  // The mark moves only between the two entry nodes. With any other node selected, or one without
  // a key, the selection stays where it is.
  if (marked == nullptr || (marked->kind != kNavIncome && marked->kind != kNavExpense)) return;
  const int32_t wanted = kind == BT_TYPE_INCOME ? kNavIncome : kNavExpense;
  // The right node is already marked, so it is not selected again.
  if (marked->kind == wanted) return;
  // Fixed nodes are keyed with id 0. For example, an expense form while kNavIncome is marked looks
  // up (kNavExpense, 0) and selects that item.
  if (const TreeItemKey* item = keys->FindItem(wanted, 0)) tree->SelectItem(item->item);
}

void ShowNavManageTree(GuiDataListener* listener, const MdClassDef*, void* data) {
  CTreeItemKeyMap* keys = g_NavManageTreeKeys;
  if (listener == nullptr || listener->owner == nullptr || data == nullptr || keys == nullptr) return;
  auto* tree = static_cast<CStyledTreeCtrl*>(listener->owner);
  // Only a logged-in user has a management tree.
  if (!static_cast<LogContext*>(data)->b_is_login) {
    if (keys->GetCount() > 0) EmptyTree(tree, keys);
    return;
  }
  // Only the login counts for this tree, so opening a book afterwards sends another context while
  // the keys are present, and the tree stays as it is.
  if (keys->GetCount() > 0) {
    std::printf("ignore multi call: %s, %d\n", __FILE__, __LINE__);
    return;
  }
  CTreeItemAttrTable::Instance().RemoveAll(tree);
  tree->SetRedraw(false);
  BuildManageTree(tree, keys);
  tree->SetRedraw(true);
}

void ShowNavManageRoles(GuiDataListener*, const MdClassDef*, void*) {}

void ShowNavManageProfiles(GuiDataListener*, const MdClassDef*, void*) {}
