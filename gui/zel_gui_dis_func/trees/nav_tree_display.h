#pragma once
// The display functions of the two navigation trees (GuiDisplayFn; the
// owner is the panel's CStyledTreeCtrl). The accounting tree keeps its keys
// in g_NavAccountingTreeKeys, the management tree in g_NavManageTreeKeys
// (gui/kit/tree_item_key_map.h); a null key map changes nothing.
//
// The tree functions (LogContext) build the tree's fixed nodes once, when
// the user is logged in (accounting tree: and a book is open), and empty
// it when that ends; the accounting one also sets the main window's title.
// While a tree is built the section functions follow their lists: the flat
// sections (accounts, persons, rules, users, books) in place, new records
// appended, the hierarchical ones (categories, projects) rebuilt whole in
// hierarchy order. Before the tree is built they change nothing.

#include <cstdint>

#include "biz_fa_src/pool/gui_data_pool_key.h"
#include "ui/windows/ui_defs.h"

// Node kinds of the navigation keys; the kinds of nodes that open a page
// are also the navigation codes. Fixed nodes have id 0; records use their
// entity type as kind with the record's id.
enum NavKind : int32_t {
  kNavAccountsRoot = -100,
  kNavPersonsRoot = -99,
  kNavBillTypesRoot = -98,
  kNavProjectsRoot = -97,
  kNavUsersRoot = -96,
  kNavBillBooksRoot = -95,
  kNavRulesRoot = -92,
  kNavIncome = -91,
  kNavExpense = -90,
  kNavTransfer = -89,
  kNavQuickStats = -88,
  kNavFunctions = -87,
  kNavManageAccounts = -86,
  kNavManagePersons = -85,
  kNavIncomeTypes = -84,
  kNavExpenseTypes = -83,
  kNavManageProjects = -82,
  kNavManageUsers = -81,
  kNavManageBillBooks = -80,
  kNavManageRules = -77,
  kNavUser = 3,
  kNavPerson = 4,
  kNavAccount = 5,
  kNavBillType = 7,
  kNavBillBook = 8,
  kNavProject = 9,
  kNavRule = 18,
};

// Node colours: links, section roots, the two category nodes.
constexpr ui::COLORREF kNavLinkColor = ui::RGB(0, 0, 255);
constexpr ui::COLORREF kNavSectionColor = ui::RGB(0, 0, 0);
constexpr ui::COLORREF kNavIncomeColor = ui::RGB(0, 128, 0);
constexpr ui::COLORREF kNavExpenseColor = ui::RGB(128, 0, 0);

// Accounting tree (LogContext, VEC_AccountingAccount, VEC_AccPerson,
// VEC_BillType, VEC_ProjectInfo, VEC_BRAutomation).
void ShowNavAccountingTree(GuiDataListener* listener, const MdClassDef* type, void* data);
void ShowNavAccounts(GuiDataListener* listener, const MdClassDef* type, void* data);
void ShowNavPersons(GuiDataListener* listener, const MdClassDef* type, void* data);
void ShowNavBillTypes(GuiDataListener* listener, const MdClassDef* type, void* data);
void ShowNavProjects(GuiDataListener* listener, const MdClassDef* type, void* data);
void ShowNavAutomations(GuiDataListener* listener, const MdClassDef* type, void* data);
// The entry form's kind (its category picker's ComboBillType): while the
// accounting tree marks 记收入 or 记支出, the mark moves to the one of the
// form's kind, so the tree never marks the other kind than the form shows.
void MarkNavEntryKind(GuiDataListener* listener, const MdClassDef* type, void* data);

// Management tree (LogContext, VEC_UserInfo, VEC_BillBook; roles and data
// profiles have no section, so their functions do nothing).
void ShowNavManageTree(GuiDataListener* listener, const MdClassDef* type, void* data);
void ShowNavManageUsers(GuiDataListener* listener, const MdClassDef* type, void* data);
void ShowNavManageBillBooks(GuiDataListener* listener, const MdClassDef* type, void* data);
void ShowNavManageRoles(GuiDataListener* listener, const MdClassDef* type, void* data);
void ShowNavManageProfiles(GuiDataListener* listener, const MdClassDef* type, void* data);
