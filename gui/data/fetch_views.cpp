// The entry forms, editors and combo boxes the windows open.

#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/data/gui_data_fetch.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/rules/br_automation.h"

namespace {

// The values of TB_BillType::type that tell the two kinds of category apart; the combo box also
// takes the expense value as its preset.
constexpr int32_t kBillTypeIncome = 64;
constexpr int32_t kBillTypeExpense = 65;
constexpr int32_t kListDaySummary = 8;

// The finance set open in the dispatcher's system, or null.
CZELFinace* FinaceOf(const CGuiDataDispatcher* dispatcher) {
  CZELSystem* system = dispatcher->system();
  return system != nullptr ? system->get_zel_finace() : nullptr;
}

// Fills the form's empty income and expense category names with the first
// category of each kind, in the table's order.
void FillDefaultCategories(CZELUser* user, View_MgrBillRecord* view) {
  // Only empty names are filled, so a name already in the view stays. With the categories expense
  // A, expense B, income C the form gets A and C: B finds the expense name taken, and the loop
  // stops at the first category after both names are set.
  CTBBillType* types = user->get_ptr_bill_type();
  if (types == nullptr) return;
  std::vector<TB_BillType> all;
  types->GetAll(all);
  for (const TB_BillType& type : all) {
    if (view->income_br[0] != '\0' && view->expense_br[0] != '\0') break;
    if (type.type == kBillTypeIncome && view->income_br[0] == '\0') base::CopyToField(view->income_br, type.name);
    if (type.type == kBillTypeExpense && view->expense_br[0] == '\0') base::CopyToField(view->expense_br, type.name);
  }
}

// The bills of the open bill book beyond the `shown` the form lists, at least 0.
int32_t BillsLeft(CZELUser* user, const TB_BillBook& book, int32_t shown) {
  CTBProject* projects = user->get_ptr_project();
  CTBBillRecord* bills = user->get_ptr_bill_record();
  if (projects == nullptr || bills == nullptr) return 0;
  std::vector<int32_t> ids;
  projects->GetIdsOfBillBook(book.id, ids);
  // Subtracts in 64 bits with a sign, so a form that lists more than the book holds gives a
  // negative number and not a wrapped one: 30 bills with 50 shown make -20, returned as 0.
  const int64_t left = static_cast<int64_t>(bills->CountInProjects(&ids)) - shown;
  return left > 0 ? static_cast<int32_t>(left) : 0;
}

// Reads the clock once for both fields, so a new record's creation and last change are equal.
// Record can be any type with these two fields.
template <class Record>
void StampNew(Record* record) {
  record->t_create = record->t_last_modify = base::LocalNow();
}

}  // namespace

// Replaces the whole list, so a repeated fetch adds no duplicates. Without an open finance set the
// item stays as it was.
void FetchAccTypes(CGuiDataDispatcher* dispatcher, void*, const char*, void* data, intptr_t) {
  CZELFinace* finace = FinaceOf(dispatcher);
  const ZelFinaceCfg* config = finace != nullptr ? finace->get_finace_cfg() : nullptr;
  if (config != nullptr) static_cast<VEC_AccType*>(data)->vec_acc_type = config->vec_acc_type;
}

// The order matters. The last bill is copied in as the draft of the new one, and its three times
// are overwritten only after that; stamped earlier, they would be replaced by the old bill's.
// `show_cnt` has to be set before BillsLeft uses it.
void FetchViewMgrBillRecord(CGuiDataDispatcher*, void*, const char* name, void* data, intptr_t) {
  auto* view = static_cast<View_MgrBillRecord*>(data);
  CZELUser* user = g_curUser;
  if (user == nullptr) return;
  const TB_BillBook* book = user->get_openned_bill_book();
  if (book != nullptr) base::CopyToField(view->bill_book, book->name);
  view->show_cnt = user->find_br_max_cnt("View_MgrBillRecord", name);
  // Assigns the whole record, so every field not set again below, the last bill's id included,
  // carries over into the form.
  if (const BillRecord* last = user->get_last_br_of_bill_book(); last != nullptr) view->br = *last;
  FillDefaultCategories(user, view);
  view->left_cnt = book != nullptr ? BillsLeft(user, *book, view->show_cnt) : 0;
  view->br.t_time = base::LocalNow();
  StampNew(&view->br);
}

// This and the next three forms only date their record, needing neither a user nor an open set;
// the other fields keep what the item holds.
void FetchViewMgrAccountingAccount(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t) {
  StampNew(&static_cast<View_MgrAccountingAccount*>(data)->aa);
}

void FetchViewMgrAccPerson(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t) {
  StampNew(&static_cast<View_MgrAccPerson*>(data)->person);
}

void FetchViewMgrBillType(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t) {
  StampNew(&static_cast<View_MgrBillType*>(data)->bt);
}

void FetchViewMgrProject(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t) {
  StampNew(&static_cast<View_MgrProject*>(data)->project);
}

void FetchViewQuickSummary(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t) {
  static_cast<View_QuickSummary*>(data)->list_type = kListDaySummary;
}

// `argument` is the id of the rule to edit. Zero, a negative number or an id without a rule opens
// the editor for a new rule, which gets no more than the name of the open bill book.
void FetchViewPopBRAutomation(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t argument) {
  auto* view = static_cast<View_PopBRAutomation*>(data);
  CZELUser* user = g_curUser;
  if (user == nullptr) return;
  CBRAutomation* rules = user->get_ptr_br_automation();
  const TB_BRAutomation* rule =
      argument > 0 && rules != nullptr ? rules->FindById(static_cast<int32_t>(argument)) : nullptr;
  if (rule == nullptr) {
    const TB_BillBook* book = user->get_openned_bill_book();
    if (book != nullptr) base::CopyToField(view->bra.bill_book, book->name);
    return;
  }
  const CBRDataProvider provider;
  provider.FillRuleView(*rule, &view->bra);
  // The editor opens on the last work time: with two of them the index is 1. An empty list must be
  // skipped, since back() on it is undefined; the selected time and its index then keep their
  // values. The excluded times below work the same way.
  const auto& work = view->bra.vec_time_work;
  if (!work.empty()) {
    view->view_work_time = work.back();
    view->idx_of_work_time = static_cast<int32_t>(work.size()) - 1;
  }
  const auto& excluded = view->bra.vec_time_exclude;
  if (!excluded.empty()) {
    view->view_exclude_time = excluded.back();
    view->idx_of_exclude_time = static_cast<int32_t>(excluded.size()) - 1;
  }
}

void FetchViewComplexFind(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t) {
  // Set, not appended: a second listener of the item would see six tabs.
  static_cast<View_ComplexFind*>(data)->vec_tab_label = {"数据类型", "包含条件", "排除条件"};
}

// Copies the categories from the pool's "VEC_BillType" item and not from the table, so the combo
// box gets what was last published there. It is a copy made at the fetch: a later change of that
// item does not reach the combo box by itself. If the pool gives no such item, the box keeps its
// list and only the expense preset is set.
void FetchComboBillType(CGuiDataDispatcher* dispatcher, void*, const char*, void* data, intptr_t) {
  auto* combo = static_cast<ComboBillType*>(data);
  combo->bt_type = kBillTypeExpense;
  const auto* all =
      static_cast<const VEC_BillType*>(dispatcher->pool()->GetData(MdClassOf<VEC_BillType>(), "VEC_BillType"));
  if (all != nullptr) combo->vec_bill_type = all->vec_bill_type;
}
