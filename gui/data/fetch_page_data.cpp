// The data of the entity pages and of the function navigation page.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/text/fixed_field.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/data/function_nav_sync.h"
#include "gui/data/gui_data_fetch.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/views/id_set.h"

namespace {

constexpr const char* kPageIcon = "./pic/__single_head.png";

struct BillSums {
  double income = 0;
  double expense = 0;  // 0 or negative
  double total = 0;
};

// The sums of the user's bills that `wanted` takes (none when the user may
// not see bills), walked in place in id order: the order the user object's
// page refreshes take them in, so a fetch and a refresh give the same
// figures. Nothing is copied: a category page over a large book would
// otherwise copy every bill of its subtree only to add up their amounts.
template <class Wanted>
BillSums SumOf(CZELUser* user, Wanted wanted) {
  BillSums sums;
  const CTBBillRecord* table = user->get_ptr_bill_record();
  if (table == nullptr) return sums;
  int32_t count = 0;
  const TB_BillRecord* bills = table->GetRecords(&count);
  for (int32_t i = 0; i < count; ++i) {
    const TB_BillRecord& bill = bills[i];
    if (!wanted(bill)) continue;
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
  base::CopyToField(page->name, record != nullptr ? record->name : "");
  page->d_income = sums.income;
  page->d_expense = sums.expense;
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
  const BillSums sums = SumOf(user, [id](const TB_BillRecord& bill) { return bill.accounting_account == id; });
  WriteHead(FindIn(user->get_ptr_accounting_ac(), id), id, sums, static_cast<FmtRsSingleAcc*>(data));
}

void FetchFmtRsSinglePerson(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t argument) {
  CZELUser* user = g_curUser;
  if (user == nullptr) return;
  const auto id = static_cast<int32_t>(argument);
  const BillSums sums = SumOf(user, [id](const TB_BillRecord& bill) { return bill.person == id; });
  WriteHead(FindIn(user->get_ptr_acc_person(), id), id, sums, static_cast<FmtRsSinglePerson*>(data));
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
  const tables::IdSet in_tree(Ascending(id, std::move(tree)));
  const BillSums sums = SumOf(user, [&in_tree](const TB_BillRecord& bill) { return in_tree.Has(bill.bill_type); });
  auto* page = static_cast<FmtRsSingleBillType*>(data);
  page->id = id;
  page->icon_path = kPageIcon;
  base::CopyToField(page->name, category != nullptr ? category->name : "");
  if (category != nullptr) page->bt_type = category->type;
  page->d_total = sums.total;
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
  const tables::IdSet in_tree(Ascending(id, std::move(tree)));
  const BillSums sums = SumOf(user, [&in_tree](const TB_BillRecord& bill) { return in_tree.Has(bill.project); });
  WriteHead(project, id, sums, static_cast<FmtRsSingleProject*>(data));
}

void FetchFmtRsFunctionNav(CGuiDataDispatcher* dispatcher, void*, const char*, void* data, intptr_t) {
  CZELSystem* system = dispatcher->system();
  CZELFinace* finace = system != nullptr ? system->get_zel_finace() : nullptr;
  const ZelLocalActions* actions = finace != nullptr ? finace->get_local_action() : nullptr;
  if (actions == nullptr) return;
  FillFunctionNavSync(*actions, static_cast<FmtRsFunctionNav*>(data));
}
