// The data of the entity pages and of the function navigation page.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/user/zel_user.h"
#include "gui/data/fixed_text_copy.h"
#include "gui/data/function_nav_sync.h"
#include "gui/data/gui_data_fetch.h"

namespace {

constexpr const char* kPageIcon = "./pic/__single_head.png";

struct BillSums {
  double income = 0;
  double expense = 0;  // 0 or negative
  double total = 0;
};

// The sums of `bills` in their order (id order, as the user object's page
// refreshes take them, so a fetch and a refresh give the same figures).
BillSums SumOf(const std::vector<TB_BillRecord>& bills) {
  BillSums sums;
  for (const TB_BillRecord& bill : bills) {
    // An amount of 0.001 or less is an expense.
    (bill.money > 0.001 ? sums.income : sums.expense) += bill.money;
    sums.total += bill.money;
  }
  return sums;
}

// The ids of a sub-tree ascending; a start gone from its table still
// counts the bills that name it.
std::vector<int32_t> Ascending(int32_t start, std::vector<int32_t> ids) {
  if (ids.empty()) ids.push_back(start);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Writes the page head of `record` (null: gone, shown without a name).
template <class Record, class Page>
void WriteHead(const Record* record, int32_t id, const BillSums& sums, Page* page) {
  page->id = id;
  page->icon_path = kPageIcon;
  gui_data::CopyFixed(page->name, record != nullptr ? record->name : "");
  page->d_income = sums.income;
  page->d_expense = sums.expense;
}

// The bills `select` (table, id, out) copies from the user's bill table;
// none when the user may not see bills.
template <class Select>
std::vector<TB_BillRecord> BillsOf(CZELUser* user, Select select) {
  std::vector<TB_BillRecord> bills;
  if (CTBBillRecord* table = user->get_ptr_bill_record(); table != nullptr) select(*table, &bills);
  return bills;
}

template <class Table>
auto FindIn(Table* table, int32_t id) -> decltype(table->FindById(id)) {
  return table != nullptr ? table->FindById(id) : nullptr;
}

}  // namespace

void FetchFmtRsSingleAcc(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t argument) {
  CZELUser* user = g_curUser;
  if (user == nullptr) return;
  const auto id = static_cast<int32_t>(argument);
  const auto bills = BillsOf(user, [id](CTBBillRecord& table, auto* out) { table.SelectByAccount(id, out); });
  WriteHead(FindIn(user->get_ptr_accounting_ac(), id), id, SumOf(bills), static_cast<FmtRsSingleAcc*>(data));
}

void FetchFmtRsSinglePerson(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t argument) {
  CZELUser* user = g_curUser;
  if (user == nullptr) return;
  const auto id = static_cast<int32_t>(argument);
  const auto bills = BillsOf(user, [id](CTBBillRecord& table, auto* out) { table.SelectByPerson(id, out); });
  WriteHead(FindIn(user->get_ptr_acc_person(), id), id, SumOf(bills), static_cast<FmtRsSinglePerson*>(data));
}

// A category page counts the bills of the category and all its descendants.
void FetchFmtRsSingleBillType(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t argument) {
  CZELUser* user = g_curUser;
  if (user == nullptr) return;
  const auto id = static_cast<int32_t>(argument);
  CTBBillType* types = user->get_ptr_bill_type();
  const TB_BillType* category = FindIn(types, id);
  std::vector<int32_t> tree;
  if (category != nullptr) types->GetSubTree(SUBTREE_INCOME | SUBTREE_EXPENSE | SUBTREE_SELF | SUBTREE_ALL, id, tree);
  const std::vector<int32_t> ids = Ascending(id, std::move(tree));
  const auto bills = BillsOf(user, [&ids](CTBBillRecord& table, auto* out) { table.SelectByBillTypes(ids, out); });
  auto* page = static_cast<FmtRsSingleBillType*>(data);
  page->id = id;
  page->icon_path = kPageIcon;
  gui_data::CopyFixed(page->name, category != nullptr ? category->name : "");
  if (category != nullptr) page->bt_type = category->type;
  page->d_total = SumOf(bills).total;
}

// A project page counts the bills of the project and all its descendants
// within the project's bill book.
void FetchFmtRsSingleProject(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t argument) {
  CZELUser* user = g_curUser;
  if (user == nullptr) return;
  const auto id = static_cast<int32_t>(argument);
  CTBProject* projects = user->get_ptr_project();
  const TB_Project* project = FindIn(projects, id);
  std::vector<int32_t> tree;
  if (project != nullptr) projects->GetSubTreeIds(PRJ_SUBTREE_SELF | PRJ_SUBTREE_ALL, id, project->bill_book, tree);
  const std::vector<int32_t> ids = Ascending(id, std::move(tree));
  const auto bills = BillsOf(user, [&ids](CTBBillRecord& table, auto* out) { table.SelectByProjects(ids, out); });
  WriteHead(project, id, SumOf(bills), static_cast<FmtRsSingleProject*>(data));
}

void FetchFmtRsFunctionNav(CGuiDataDispatcher* dispatcher, void*, const char*, void* data, intptr_t) {
  CZELSystem* system = dispatcher->system();
  CZELFinace* finace = system != nullptr ? system->get_zel_finace() : nullptr;
  const ZelLocalActions* actions = finace != nullptr ? finace->get_local_action() : nullptr;
  if (actions == nullptr) return;
  FillFunctionNavSync(*actions, static_cast<FmtRsFunctionNav*>(data));
}
