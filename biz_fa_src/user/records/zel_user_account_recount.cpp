// CZELUser: recomputing the account totals from the stored bills and the
// transfers.

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>

#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rights.h"
#include "platform/disk_calls.h"
#include "tables/bill_file/bill_record_file.h"

namespace {

constexpr char kPendingText[] = "因为有未存档的操作存在，为了数据完整性，请重启后再执行该功能";

struct AccountTotals {
  double income = 0;
  double expense = 0;
  double transfer_in = 0;
  double transfer_out = 0;
};

void CountBill(const TB_BillRecord& bill, AccountTotals* sums) {
  if (bill.money > 0) {
    sums->income += bill.money;
  } else {
    sums->expense -= bill.money;
  }
}

// Adds the live bills of the file at `path` in id order, the order the
// totals have always been summed in (so they stay the same to the bit).
// A file whose ids ascend is summed as it is read, a block of rows at a
// time: a copy of a million bills, or a mapping of the whole file, would
// add as much memory again to a login. `totals` starts empty. False when
// the file exists and cannot be read.
bool AddStoredBills(const std::string& path, std::map<int32_t, AccountTotals>* totals) {
  int64_t previous = INT64_MIN;
  // The bills of one account often follow each other: its totals are
  // looked up once per run (a map's entries stay where they are).
  int32_t account = 0;
  AccountTotals* sums = nullptr;
  const tables::BillFileVisit read = tables::VisitBillFileRows(path, [&](const TB_BillRecord* rows, size_t count) {
    for (size_t at = 0; at < count; ++at) {
      const TB_BillRecord& bill = rows[at];
      if (bill.id < previous) return false;
      previous = bill.id;
      if ((bill.entity_flag & FLAG_IS_DELETED) != 0) continue;
      if (sums == nullptr || bill.accounting_account != account) {
        account = bill.accounting_account;
        sums = &(*totals)[account];
      }
      CountBill(bill, sums);
    }
    return true;
  });
  if (read == tables::BillFileVisit::kDone || read == tables::BillFileVisit::kMissing) return true;
  if (read == tables::BillFileVisit::kFailed) return false;
  // Out of id order: the sums start again over the bills sorted.
  totals->clear();
  std::vector<TB_BillRecord> bills;
  if (!tables::ReadBillFile(path, &bills)) return false;
  for (const TB_BillRecord& bill : bills) CountBill(bill, &(*totals)[bill.accounting_account]);
  return true;
}

// Adds each transfer to the two accounts it names.
void AddTransfers(const std::vector<TB_AccTransfer>& transfers, std::map<int32_t, AccountTotals>* totals) {
  for (const TB_AccTransfer& transfer : transfers) {
    (*totals)[transfer.acc_from].transfer_out += transfer.money;
    (*totals)[transfer.acc_to].transfer_in += transfer.money;
  }
}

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
  // leaves no bills to accept: the totals then count none.
  if (no_bills && !bill_file_damaged_) return kTableNotFound;
  const int32_t result = RecountAccountTotals();
  if (result == 0) recount_totals_ = false;
  return result;
}

int32_t CZELUserImpl::RecountAccountTotals() {
  std::map<int32_t, AccountTotals> totals;
  if (!AddStoredBills(paths_.GetBillRecordFile(), &totals)) return kTableFileError;
  // Ascending by id, after the file's (an incomplete file holds none).
  if (bill_file_incomplete_) {
    for (const TB_BillRecord& bill : unwritten_bills_) CountBill(bill, &totals[bill.accounting_account]);
  }
  std::vector<TB_AccTransfer> transfers;
  accounts_.GetAllTransfers(transfers);
  AddTransfers(transfers, &totals);
  std::vector<TB_AccountingAccount> all;
  accounts_.GetAll(all);
  std::sort(all.begin(), all.end(),
            [](const TB_AccountingAccount& a, const TB_AccountingAccount& b) { return a.id < b.id; });
  int32_t result = 0;
  for (const TB_AccountingAccount& account : all) {
    const auto found = totals.find(account.id);
    const AccountTotals sums = found != totals.end() ? found->second : AccountTotals();
    if (accounts_.SetTotals(account.id, sums.income, sums.expense, sums.transfer_in, sums.transfer_out) != 0) {
      result = kTableFileError;
    }
  }
  return result;
}
