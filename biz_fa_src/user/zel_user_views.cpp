// CZELUser: the bill lists and the quick statistics it publishes, and the
// tables it lends the bill-record data provider.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/pool/br_data_provider_tables.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/zel_user.h"
#include "biz_fa_src/user/zel_user_args.h"
#include "biz_fa_src/user/zel_user_ids.h"
#include "biz_fa_src/user/zel_user_rights.h"

namespace {

// One block for the one current user: the provider reads the current
// user's tables.
BRDataTables g_user_tables;

// A bill as every list shows it, converted once per fill.
struct ShownBill {
  BillRecord view;
  DisBillRecord colours;
};

}  // namespace

void CZELUser::PublishDataTables() {
  g_user_tables.roles = &roles_;
  g_user_tables.data_profiles = &profiles_;
  g_user_tables.users = &users_;
  g_user_tables.accounts = &accounts_;
  g_user_tables.bill_types = &bill_types_;
  g_user_tables.bill_books = &bill_books_;
  g_user_tables.projects = &projects_;
  g_user_tables.bill_records = &bill_records_;
  g_user_tables.persons = &persons_;
  g_user_tables.rules = &rules_;
  g_user_tables.open_bill_book = &open_book_;
  PublishBRDataTables(&g_user_tables);
}

void CZELUser::WithdrawDataTables() {
  if (g_user_tables.users != &users_) return;  // another user's by now
  PublishBRDataTables(nullptr);
  g_user_tables = BRDataTables();
}

void CZELUser::RefreshBillRecordViews() {
  CGuiDataPool* pool = GetDataPool();
  if (pool == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  std::vector<void*> data;
  pool->ModifyDataOfType(batch, MdClassOf<VEC_BillRecord>(), &data);
  std::vector<VEC_BillRecord*> lists;
  lists.reserve(data.size());
  for (void* list : data) lists.push_back(static_cast<VEC_BillRecord*>(list));
  FillBillRecordLists(lists.data(), static_cast<int32_t>(lists.size()));
  if (pool->HasData(MdClassOf<View_QuickSummary>(), "View_QuickSummary")) {
    auto* stored = static_cast<View_QuickSummary*>(
        pool->ModifyData(batch, MdClassOf<View_QuickSummary>(), "View_QuickSummary", nullptr));
    if (stored != nullptr) {
      // The statistics follow the bills: the stored request is asked again.
      // It goes as a copy, since answering it rewrites the stored item.
      View_QuickSummary request = *stored;
      UserRecordArgs<View_QuickSummary> args;
      args.record = &request;
      CallDirect(kUserSetViewQuickSum, &args);
    }
  }
  pool->EndUpdate(batch);
}

void CZELUser::FillBillRecordLists(VEC_BillRecord* const* items, int32_t count) {
  const CBRDataProvider provider;
  FillBillRecordLists(items, count, provider);
}

void CZELUser::FillBillRecordLists(VEC_BillRecord* const* items, int32_t count, const CBRDataProviderBase& provider) {
  if (items == nullptr || count <= 0) return;
  std::unordered_map<int32_t, ShownBill> shown;
  std::vector<std::vector<int32_t>> ids(static_cast<size_t>(count));
  std::vector<TB_BillRecord> selected;
  const bool hidden = IsKindHidden(kRightKindBillRecord);
  for (int32_t i = 0; i < count; ++i) {
    if (items[i] == nullptr) continue;
    selected.clear();
    if (!hidden) bill_records_.Select(items[i]->filter, &selected);
    ids[i].reserve(selected.size());
    for (const TB_BillRecord& bill : selected) {
      ids[i].push_back(bill.id);
      const auto [entry, added] = shown.try_emplace(bill.id);
      if (!added) continue;
      provider.FillBillRecord(bill, &entry->second.view);
      provider.FillDisBillRecord(entry->second.view, &entry->second.colours);
    }
  }
  const bool show_color = user_cfg_.Record<ZelUserCfg>()->b_br_show_color;
  for (int32_t i = 0; i < count; ++i) {
    VEC_BillRecord* item = items[i];
    if (item == nullptr) continue;
    item->vec_bill_record.clear();
    item->vec_dis_br.clear();
    item->b_show_color = show_color;
    item->vec_bill_record.reserve(ids[i].size());
    item->vec_dis_br.reserve(ids[i].size());
    for (const int32_t id : ids[i]) {
      const ShownBill& bill = shown.at(id);
      item->vec_bill_record.push_back(bill.view);
      item->vec_dis_br.push_back(bill.colours);
    }
    // The bills keep the selection's order, the colours go by id.
    std::sort(item->vec_dis_br.begin(), item->vec_dis_br.end(),
              [](const DisBillRecord& a, const DisBillRecord& b) { return a.id < b.id; });
  }
}
