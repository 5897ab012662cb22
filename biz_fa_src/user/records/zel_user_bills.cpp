// CZELUser: the bills of the open bill book (add, change, delete).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/user/object/user_error_log.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "biz_fa_src/user/object/zel_user_args.h"
#include "biz_fa_src/user/object/zel_user_bill_args.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rights.h"
#include "biz_fa_src/user/records/zel_user_refusal_texts.h"
#include "biz_fa_src/user/records/zel_user_refusals.h"
#include "host/api/halcor_root.h"
#include "platform/message_box.h"
#include "tables/xml_table/table_result.h"

using base::CopyToField;

namespace {

constexpr double kMinimumAmount = 0.01;

bool ResolvedAndAmountOk(const TB_BillRecord& bill) {
  return bill.project != 0 && bill.person != 0 && bill.accounting_account != 0 && bill.bill_type != 0 &&
         std::fabs(bill.money) >= kMinimumAmount;
}

// Why the bill `view`, resolved to `bill`, cannot be stored: the first of
// its names that finds no record, else its amount.
std::string UnresolvedBillText(const BillRecord& view, const TB_BillRecord& bill, const CTBProject& projects,
                               const CTBBillBook& books, const TB_BillBook& open) {
  const ResolvedNames names{view.person, view.accounting_account, view.project, view.bill_type,
                            bill.person, bill.accounting_account, bill.project, bill.bill_type};
  const std::string unresolved = UnresolvedNameText(names, projects, books, open);
  return unresolved.empty() && std::fabs(bill.money) < kMinimumAmount ? AmountTooSmallText() : unresolved;
}

// The t_last_modify of a bill changed now whose stored one is `last`: the
// time now, but later than `last` (two changes in one second differ too).
int32_t NextVersion(int32_t last) {
  const int64_t later = std::max<int64_t>(base::LocalNow(), int64_t{last} + 1);
  return static_cast<int32_t>(std::min<int64_t>(later, INT32_MAX));
}

}  // namespace

int32_t CZELUser::add_bill_record(BillRecord* bill) {
  return CallChanging(kUserAddBillRecord, BizFrame<UserRecordArgs<BillRecord>>(bill));
}

int32_t CZELUser::update_bill_record(BillRecord* bill) {
  return CallChanging(kUserUpdateBillRecord, BizFrame<UserRecordArgs<BillRecord>>(bill));
}

int32_t CZELUser::delete_bill_record(int32_t id) {
  return CallChanging(kUserDeleteBillRecord, BizFrame<UserIdArgs>(id));
}

int32_t CZELUser::delete_bill_record_mul(const std::vector<int32_t>& ids) {
  return CallChanging(kUserDeleteBillRecordMul, BizFrame<UserIdListArgs>(&ids));
}

// The project is looked up in the open bill book: every book starts with a
// project of the same default name, and a bill filed under another book's
// project would leave the open book's lists.
TB_BillRecord CZELUserImpl::ResolveBill(const BillRecord& view) const {
  TB_BillRecord bill{};
  const TB_Project* project = projects_.FindByName(open_book_.id, view.project);
  bill.project = project != nullptr ? project->id : 0;
  bill.person = persons_.GetIdByName(view.person);
  bill.accounting_account = accounts_.GetIdByName(view.accounting_account);
  bill.bill_type = bill_types_.GetIdByName(view.bill_type);
  bill.money = view.money;
  bill.color = view.color;
  bill.t_time = view.t_time;
  CopyToField(bill.comment, view.comment);
  return bill;
}

int32_t CZELUserImpl::add_bill_record_act(BizFAArgs* args) {
  BillRecord* view = static_cast<UserRecordArgs<BillRecord>*>(args)->record;
  add_refusal_told_ = false;
  if (!MayChange(kRightKindBillRecord, RIGHT_ADD)) return Conclude(kBizResultRefused);
  if (view == nullptr) return Conclude(kTableBadParam);
  TB_BillRecord bill = ResolveBill(*view);
  if (!ResolvedAndAmountOk(bill)) {
    return ConcludeWithReason(kTableBadParam, UnresolvedBillText(*view, bill, projects_, bill_books_, open_book_));
  }
  bill.t_create = bill.t_last_modify = base::LocalNow();
  bill.create_by = bill.last_modify_by = cur_user_.id;
  bill_ids_used_up_told_ = false;  // told again for every bill added by hand
  const int code = AddBill(&bill);
  if (code != 0) return Conclude(code);
  user_cfg_.Record<ZelUserCfg>()->last_br = *view;
  view->id = bill.id;
  return Conclude(kBizResultOk);
}

// The table answers 8 for one thing only: no id is left above the largest
// of the bill file. A category of the other kind is refused by its gate
// (AdmitBill) with kBizResultBadRelation.
int32_t CZELUserImpl::AddBill(TB_BillRecord* bill) {
  const int32_t code = bill_records_.Add(bill);
  if (code != kTableBadParam) return code;
  const std::string path = paths_.GetBillRecordFile();
  LogUserError(root_, "bill ids used up, bill refused: %s", path.c_str());
  add_refusal_told_ = true;  // now or earlier: the caller adds no box of its own
  if (bill_ids_used_up_told_) return code;
  bill_ids_used_up_told_ = true;
  char text[1024];
  std::snprintf(text, sizeof(text),
                "账单文件“%s”中的账单编号已经用到最大值 2147483647，不能再添加新的账单。已有的账单不受影响。",
                path.c_str());
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONERROR);
  return code;
}

int32_t CZELUserImpl::update_bill_record_act(BizFAArgs* args) {
  const BillRecord* view = static_cast<UserRecordArgs<BillRecord>*>(args)->record;
  if (!MayChange(kRightKindBillRecord, RIGHT_MODIFY)) return Conclude(kBizResultRefused);
  if (view == nullptr || view->id <= 0) return Conclude(kTableBadParam);
  const TB_BillRecord* stored = bill_records_.FindById(view->id);
  if (stored == nullptr) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_UPDATE) != 0) return Conclude(kTableForbidden);
  // A form sends the bill as it showed it: its t_last_modify names that
  // version. A change made since (by another window, a rule or a delete and
  // re-add) is never written over with what the form still showed. A view
  // that names no version (0) is taken as it is.
  if (view->t_last_modify != 0 && view->t_last_modify != stored->t_last_modify) {
    extend_err_ = "这笔账单在显示之后已被修改，这次修改没有保存。请查看现在保存的账单后再修改。";
    return Conclude(kBizResultChangedSince);
  }
  // An automatic bill belongs to the point in time its rule recorded it for.
  const bool automatic = (stored->entity_flag & FLAG_BY_AUTOMATION) != 0;
  if (automatic && stored->t_time != view->t_time) return Conclude(kTableForbidden);
  TB_BillRecord bill = ResolveBill(*view);
  bill.id = stored->id;
  bill.entity_flag = stored->entity_flag;
  bill.t_create = stored->t_create;
  bill.create_by = stored->create_by;
  bill.t_last_modify = NextVersion(stored->t_last_modify);
  bill.last_modify_by = cur_user_.id;
  if (!ResolvedAndAmountOk(bill)) {
    return ConcludeWithReason(kTableBadParam, UnresolvedBillText(*view, bill, projects_, bill_books_, open_book_));
  }
  // A category of the other kind: kBizResultBadRelation from the table's gate.
  const int code = bill_records_.Modify(bill);
  return Conclude(code);
}

int32_t CZELUserImpl::delete_bill_record_act(BizFAArgs* args) {
  const int32_t id = static_cast<UserIdArgs*>(args)->id;
  if (!MayChange(kRightKindBillRecord, RIGHT_DELETE)) return Conclude(kBizResultRefused);
  const TB_BillRecord* stored = bill_records_.FindById(id);
  if (stored == nullptr) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_DELETE) != 0) return Conclude(kTableForbidden);
  const int code = bill_records_.Delete(id);
  return Conclude(code);
}

int32_t CZELUserImpl::delete_bill_record_mul_act(BizFAArgs* args) {
  const std::vector<int32_t>* ids = static_cast<UserIdListArgs*>(args)->ids;
  if (!MayChange(kRightKindBillRecord, RIGHT_DELETE)) return Conclude(kBizResultRefused);
  if (ids == nullptr) return Conclude(kTableBadParam);
  const int code = bill_records_.DeleteMany(*ids);
  return Conclude(code);
}
