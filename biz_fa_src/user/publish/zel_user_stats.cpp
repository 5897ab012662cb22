// CZELUser: the quick statistics and the refill of one bill list.

#include <algorithm>
#include <cstdint>

#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "biz_fa_src/user/object/zel_user_args.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rules_args.h"
#include "tables/views/quick_summary_ranges.h"

namespace {

CZELUser::ListStateKeyFn g_list_state_key = nullptr;

// The pool item name of the statistics list `list`; null without one.
const char* ListStateKey(const CDataListCtrl* list) {
  return list != nullptr && g_list_state_key != nullptr ? g_list_state_key(list) : nullptr;
}

template <class Item>
Item* ItemOf(CGuiDataPool* pool, int32_t batch, const char* key) {
  return static_cast<Item*>(pool->ModifyData(batch, MdClassOf<Item>(), key, nullptr));
}

// Writes the sums of `filter` for list type `list_type` (8 to 12) into the
// item `key` of the batch; other types write nothing.
void WritePeriodSums(CGuiDataPool* pool, int32_t batch, const char* key, int32_t list_type,
                     const QuickSummaryFilter& filter, CTBBillRecord* bills) {
  if (list_type == 8) {
    if (auto* item = ItemOf<VEC_DaySummaryBase>(pool, batch, key)) bills->SumByDay(&item->vec_summary, filter);
  } else if (list_type == 9) {
    if (auto* item = ItemOf<VEC_MonthSummaryBase>(pool, batch, key)) bills->SumByMonth(&item->vec_summary, filter);
  } else if (list_type == 10) {
    if (auto* item = ItemOf<VEC_QuarterSummaryBase>(pool, batch, key)) bills->SumByQuarter(&item->vec_summary, filter);
  } else if (list_type == 11) {
    if (auto* item = ItemOf<VEC_HalfYearSummaryBase>(pool, batch, key)) {
      bills->SumByHalfYear(&item->vec_summary, filter);
    }
  } else if (list_type == 12) {
    if (auto* item = ItemOf<VEC_YearSummaryBase>(pool, batch, key)) bills->SumByYear(&item->vec_summary, filter);
  }
}

}  // namespace

void CZELUser::SetListStateKeyFn(ListStateKeyFn fn) { g_list_state_key = fn; }

int32_t CZELUser::QuickSumEndBound(int32_t last_second) {
  // The time field's last second has no later one to stop before; after
  // -1 comes 0, which would open the range: both keep the bound as it is.
  if (last_second == 0 || last_second == -1 || last_second == INT32_MAX) return last_second;
  return last_second + 1;
}

void CZELUser::set_view_quick_sum(View_QuickSummary* request) {
  CallDirect(kUserSetViewQuickSum, BizFrame<UserRecordArgs<View_QuickSummary>>(request));
}

int32_t CZELUserImpl::set_view_quick_sum_act(BizFAArgs* args) {
  View_QuickSummary* request = static_cast<UserRecordArgs<View_QuickSummary>*>(args)->record;
  if (request == nullptr) return 0;
  CGuiDataPool* pool = GetDataPool();
  const int32_t batch = pool != nullptr ? pool->BeginUpdate() : 0;
  QuickSummaryFilter& filter = request->filter;
  std::sort(filter.vec_bill_type.begin(), filter.vec_bill_type.end());
  std::sort(filter.vec_project.begin(), filter.vec_project.end());
  const char* key = ListStateKey(request->list_ctrl);
  if (pool != nullptr && key != nullptr && request->list_type == 1) {
    auto* list = static_cast<VEC_BillRecord*>(pool->ModifyData(batch, MdClassOf<VEC_BillRecord>(), key, nullptr));
    if (list != nullptr) {
      list->filter.t_from = filter.t_from;
      list->filter.t_to = QuickSumEndBound(filter.t_to);
      list->filter.person = filter.person;
      list->filter.accounting_account = filter.accounting_account;
      // The list takes the bills the sums would count: no bill for an
      // empty set, where the list's own empty set would take every one.
      list->filter.vec_project = tables::BillRequestIds(filter.vec_project);
      list->filter.vec_bill_type = tables::BillRequestIds(filter.vec_bill_type);
      FillBillRecordLists(&list, 1);
    }
  } else if (pool != nullptr && key != nullptr) {
    QuickSummaryFilter counted = filter;
    counted.t_to = QuickSumEndBound(filter.t_to);
    WritePeriodSums(pool, batch, key, request->list_type, counted, &bill_records_);
  }
  if (pool != nullptr) {
    auto* stored = static_cast<View_QuickSummary*>(
        pool->ModifyData(batch, MdClassOf<View_QuickSummary>(), "View_QuickSummary", nullptr));
    // The bill refresh hands in the stored request itself.
    if (stored != nullptr && stored != request) *stored = *request;
    pool->EndUpdate(batch);
  }
  return 0;
}
