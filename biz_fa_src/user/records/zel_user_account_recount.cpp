// CZELUser: recomputing the account totals from the stored bills and the
// transfers.

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/user/journal/account_sums.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rights.h"
#include "platform/disk_calls.h"

namespace {

constexpr char kPendingText[] = "因为有未存档的操作存在，为了数据完整性，请重启后再执行该功能";

}  // namespace

int32_t CZELUser::fix_acc_balance() {
  // A call the machine refuses answers kBizResultRefused.
  return BizResultAs<int32_t>(CallEvent(kUserFixAccBalance, BizFrame<>().WithResult(kBizResultRefused)));
}

// The answer goes into the frame only; the last result code stays.
int32_t CZELUserImpl::fix_acc_balance_act(BizFAArgs* args) {
  args->result = FixAccountTotals();
  return args->result == 0 ? kUserOperOk : kUserOperFail;
}

// Every account is reset, so one that no live bill or transfer names ends
// with zero totals; the file is up to date only without pending journals.
// The journals a login kept for a damaged bill file are no such journals:
// the rebuilt file holds their changes, or, beside an empty or missing
// file, the recount adds their bills, so the user can accept the bills
// that are left as the login's box says.
int32_t CZELUserImpl::FixAccountTotals() {
  extend_err_.clear();
  if (!MayChange(kRightKindAccount, RIGHT_MODIFY)) return kBizResultRefused;
  if (journal_.Pending() != journals_kept_for_bill_file_) {
    extend_err_ = kPendingText;
    return kBizResultRefused;
  }
  const std::string path = paths_.GetBillRecordFile();
  struct stat info {};
  const bool no_bills = platform::StatPath(path.c_str(), &info) != 0 || info.st_size == 0;
  // A damaged file rebuilt without a whole row, or an empty or missing one,
  // leaves no bills to accept: the totals then count none. So does a file
  // without bills beside totals the login found differing from the bills
  // and transfers: its box offers to recount them.
  if (no_bills && !bill_file_damaged_ && !account_totals_differ_) return kTableNotFound;
  const int32_t result = RecountAccountTotals();
  if (result != 0) return result;
  recount_totals_ = false;
  SettleAccountTotals();
  return result;
}

int32_t CZELUserImpl::RecountAccountTotals() {
  CAccountSums sums;
  if (!sums.AddBillFile(paths_.GetBillRecordFile())) return kTableFileError;
  // Ascending by id, after the file's (an incomplete file holds none).
  if (bill_file_incomplete_) sums.AddBills(unwritten_bills_);
  AddTransfersTo(&sums);
  return SetAccountTotals(sums);
}

void CZELUserImpl::AddTransfersTo(CAccountSums* sums) const {
  std::vector<TB_AccTransfer> transfers;
  accounts_.GetAllTransfers(transfers);
  sums->AddTransfers(transfers);
}

int32_t CZELUserImpl::SetAccountTotals(const CAccountSums& sums) {
  std::vector<TB_AccountingAccount> all;
  accounts_.GetAll(all);
  std::sort(all.begin(), all.end(),
            [](const TB_AccountingAccount& a, const TB_AccountingAccount& b) { return a.id < b.id; });
  int32_t result = 0;
  for (const TB_AccountingAccount& account : all) {
    const AccountSums of = sums.Of(account.id);
    if (accounts_.SetTotals(account.id, of.income, of.expense, of.transfer_in, of.transfer_out) != 0) {
      result = kTableFileError;
    }
  }
  return result;
}
