// CZELUser: the bill lists and the quick statistics it publishes, and the
// tables it lends the bill-record data provider.

#include <algorithm>
#include <vector>

#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/pool/br_data_provider_tables.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user_args.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rights.h"
#include "tables/views/quick_summary_ranges.h"
#include "tables/xml_table/table_change_callback.h"

namespace {

// One block for the one current user: the provider reads the current
// user's tables.
BRDataTables g_user_tables;

}  // namespace

void CZELUserImpl::PublishDataTables() {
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

void CZELUserImpl::WithdrawDataTables() {
  if (g_user_tables.users != &users_) return;  // another user's by now
  PublishBRDataTables(nullptr);
  g_user_tables = BRDataTables();
}

void CZELUserImpl::RefreshBillRecordViews() {
  CGuiDataPool* pool = GetDataPool();
  if (pool == nullptr) return;
  bill_lists_stale_ = false;
  const int32_t batch = pool->BeginUpdate();
  std::vector<void*> data;
  pool->ModifyDataOfType(batch, MdClassOf<VEC_BillRecord>(), &data);
  std::vector<VEC_BillRecord*> lists;
  lists.reserve(data.size());
  for (void* list : data) lists.push_back(static_cast<VEC_BillRecord*>(list));
  const CBRDataProvider provider;
  FillBillRecordListsWith(lists.data(), static_cast<int32_t>(lists.size()), provider, &shown_bills_, true);
  if (pool->HasData(MdClassOf<View_QuickSummary>(), "View_QuickSummary")) {
    auto* stored = static_cast<View_QuickSummary*>(
        pool->ModifyData(batch, MdClassOf<View_QuickSummary>(), "View_QuickSummary", nullptr));
    if (stored != nullptr) {
      // The statistics follow the bills: the stored request is asked again.
      // It goes as a copy, since answering it rewrites the stored item. Its
      // categories and projects are those its choices reach now: one added
      // since it was picked counts as a new bill does. A choice deleted
      // since is stored as such, never as the id a new record may take.
      View_QuickSummary request = *stored;
      tables::ForgetGoneChoices(&persons_, &accounts_, &bill_types_, &projects_, &request.filter);
      tables::ExpandQuickSummaryRanges(&bill_types_, &projects_, open_book_.id, &request.filter);
      UserRecordArgs<View_QuickSummary> args;
      args.record = &request;
      CallDirect(kUserSetViewQuickSum, &args);
    }
  }
  pool->EndUpdate(batch);
}

void CZELUserImpl::FillBillRecordLists(VEC_BillRecord* const* items, int32_t count) {
  const CBRDataProvider provider;
  FillBillRecordListsWith(items, count, provider, &shown_bills_, false);
}

void CZELUserImpl::FillBillRecordLists(VEC_BillRecord* const* items, int32_t count,
                                       const CBRDataProviderBase& provider) {
  CBillViewCache once;
  FillBillRecordListsWith(items, count, provider, &once, false);
}

void CZELUserImpl::FillBillRecordListsWith(VEC_BillRecord* const* items, int32_t count,
                                           const CBRDataProviderBase& provider, CBillViewCache* cache, bool whole) {
  if (items == nullptr || count <= 0) return;
  const bool hidden = IsKindHidden(kRightKindBillRecord);
  const bool show_color = user_cfg_.Record<ZelUserCfg>()->b_br_show_color;
  std::vector<TB_BillRecord> selected;
  cache->BeginFill(whole);
  for (int32_t i = 0; i < count; ++i) {
    VEC_BillRecord* item = items[i];
    if (item == nullptr) continue;
    selected.clear();
    if (!hidden) bill_records_.Select(item->filter, &selected);
    item->vec_bill_record.clear();
    item->vec_dis_br.clear();
    item->b_show_color = show_color;
    item->vec_bill_record.reserve(selected.size());
    item->vec_dis_br.reserve(selected.size());
    for (const TB_BillRecord& bill : selected) {
      const CBillViewCache::Entry& shown = cache->Take(bill, provider);
      item->vec_bill_record.push_back(shown.view);
      item->vec_dis_br.push_back(shown.colours);
    }
    // The bills keep the selection's order, the colours go by id.
    std::sort(item->vec_dis_br.begin(), item->vec_dis_br.end(),
              [](const DisBillRecord& a, const DisBillRecord& b) { return a.id < b.id; });
  }
  cache->EndFill();
}

void CZELUserImpl::ForgetShownBillsOnChange(int operation, const MdClassDef* type, const void* record) {
  if (type == MdClassOf<TB_BillRecord>() || type == MdClassOf<TB_BRTemplate>()) return;  // checked by content
  if (type == MdClassOf<DelEntity>()) {
    const int32_t kind = static_cast<const DelEntity*>(record)->et_type;
    if (kind == kEntityBillRecord || kind == kEntityBRTemplate) return;
  }
  // Every bill booked changes its account's totals: those changes keep the
  // conversions, which show the name and colour only.
  if (type == MdClassOf<TB_AccountingAccount>() && operation == kTableChangeModify) {
    const auto* next = static_cast<const TB_AccountingAccount*>(record);
    const TB_AccountingAccount* now = accounts_.FindById(next->id);
    if (now != nullptr && SameName(now->name, next->name) && now->color == next->color) return;
  }
  shown_bills_.Clear();
  bill_lists_stale_ = true;
}

void CZELUserImpl::OnChangingCallEnd() {
  TellUnwrittenFile();
  // Within a chain (a call made by a listener while it publishes) the
  // chain's own publishing follows.
  if (!bill_lists_stale_ || runner_.GetRunWord() != CBizFARunner::kIdle || runner_.GetState() != kUserBookOpen) return;
  PublishBillRecordViews();
  PublishRuleViews();
}
