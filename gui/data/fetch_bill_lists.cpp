// The bill-record lists and the rule list of the open bill book.

#include <algorithm>
#include <vector>

#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/data/gui_data_fetch.h"
#include "gui/data/gui_list_owner.h"
#include "tables/rules/br_automation.h"

namespace {

// List types of the bill-record lists.
constexpr int32_t kListBillBook = 1;
constexpr int32_t kListAccount = 2;
constexpr int32_t kListPerson = 3;
constexpr int32_t kListBillTypes = 4;
constexpr int32_t kListProjects = 5;
constexpr int32_t kListRule = 6;
constexpr int32_t kListRange = 7;

bool EarlierTime(const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time < b.t_time; }
bool LaterTime(const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time > b.t_time; }

// The ids `argument` points to, ascending as the selection needs them
// (a category tree comes in tree order); none for a null argument.
std::vector<int32_t> AscendingIds(intptr_t argument) {
  const auto* ids = reinterpret_cast<const std::vector<int32_t>*>(argument);
  if (ids == nullptr) return {};
  std::vector<int32_t> sorted(*ids);
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// Each list is cut to its newest bills. The selection walks from the end
// of the time order with b_back_range and answers in forward order, so the
// bill book's list, shown newest first, asks for the reverse time order
// from the front instead; the entity lists show their newest bills oldest
// first. The time order replaces the filter's orders, so fetching the item
// again does not stack them.
void OrderByTime(int32_t list_type, BRRequestFilter* filter) {
  const bool newest_first = list_type == kListBillBook;
  filter->b_back_range = !newest_first;
  filter->vec_order_fn.assign(1, newest_first ? &LaterTime : &EarlierTime);
}

// Sets the filter's conditions for the list type; other types keep it.
void SetFilterOfList(int32_t list_type, intptr_t argument, BRRequestFilter* filter) {
  switch (list_type) {
    case kListAccount: filter->accounting_account = static_cast<int32_t>(argument); break;
    case kListPerson: filter->person = static_cast<int32_t>(argument); break;
    case kListBillTypes: filter->vec_bill_type = AscendingIds(argument); break;
    case kListProjects: filter->vec_project = AscendingIds(argument); break;
    case kListRule: filter->br_automation = static_cast<int32_t>(argument); break;
    case kListRange: {
      const auto* given = reinterpret_cast<const BRRequestFilter*>(argument);
      if (given != nullptr) *filter = *given;
      break;
    }
    default: break;
  }
  if (list_type >= kListBillBook && list_type <= kListRule) OrderByTime(list_type, filter);
}

}  // namespace

void FetchBillRecords(CGuiDataDispatcher*, void* owner, const char* name, void* data, intptr_t argument) {
  auto* list = static_cast<VEC_BillRecord*>(data);
  SetFilterOfList(static_cast<const IGuiListOwner*>(owner)->GetListType(), argument, &list->filter);
  CZELUser* user = g_curUser;
  if (user == nullptr) return;
  list->filter.max_cnt = user->find_br_max_cnt("VEC_BillRecord", name);
  VEC_BillRecord* const lists[] = {list};
  user->FillBillRecordLists(lists, 1);
}

// The list is emptied first: the user object publishes the same list, and
// appending to it would show every rule twice.
void FetchAutomations(CGuiDataDispatcher*, void*, const char*, void* data, intptr_t) {
  auto* rules = static_cast<VEC_BRAutomation*>(data);
  rules->vec_bra.clear();
  CZELUser* user = g_curUser;
  const TB_BillBook* book = user != nullptr ? user->get_openned_bill_book() : nullptr;
  CBRAutomation* table = user != nullptr ? user->get_ptr_br_automation() : nullptr;
  if (book == nullptr || table == nullptr) return;
  std::vector<TB_BRAutomation> of_book;
  table->GetByBillBook(book->id, &of_book);
  const CBRDataProvider provider;
  rules->vec_bra.resize(of_book.size());
  for (size_t i = 0; i < of_book.size(); ++i) provider.FillRuleView(of_book[i], &rules->vec_bra[i]);
}
