#include "biz_fa_src/user/journal/account_sums.h"

#include <cmath>

#include "tables/bill_file/bill_record_file.h"

AccountSums* CAccountSums::Sums(int32_t id) {
  if (last_ == nullptr || id != last_id_) {
    last_id_ = id;
    last_ = &sums_[id];
  }
  return last_;
}

void CAccountSums::AddBills(const TB_BillRecord* bills, size_t count) {
  for (size_t at = 0; at < count; ++at) {
    const TB_BillRecord& bill = bills[at];
    if ((bill.entity_flag & FLAG_IS_DELETED) != 0) continue;
    AccountSums* sums = Sums(bill.accounting_account);
    if (bill.money > 0) {
      sums->income += bill.money;
    } else {
      sums->expense -= bill.money;
    }
  }
}

// A file whose ids ascend is summed as it is read, a block of rows at a
// time: a copy of a million bills, or a mapping of the whole file, would
// add as much memory again to a login.
bool CAccountSums::AddBillFile(const std::string& path) {
  int64_t previous = INT64_MIN;
  const tables::BillFileVisit read = tables::VisitBillFileRows(path, [&](const TB_BillRecord* rows, size_t count) {
    for (size_t at = 0; at < count; ++at) {
      if (rows[at].id < previous) return false;
      previous = rows[at].id;
    }
    AddBills(rows, count);
    return true;
  });
  if (read == tables::BillFileVisit::kDone || read == tables::BillFileVisit::kMissing) return true;
  // Out of id order (or not read): the sums start again over the bills sorted.
  Clear();
  if (read == tables::BillFileVisit::kFailed) return false;
  std::vector<TB_BillRecord> bills;
  if (!tables::ReadBillFile(path, &bills)) return false;
  AddBills(bills);
  return true;
}

void CAccountSums::AddTransfers(const std::vector<TB_AccTransfer>& transfers) {
  for (const TB_AccTransfer& transfer : transfers) {
    Sums(transfer.acc_from)->transfer_out += transfer.money;
    Sums(transfer.acc_to)->transfer_in += transfer.money;
  }
}

AccountSums CAccountSums::Of(int32_t id) const {
  const auto found = sums_.find(id);
  return found != sums_.end() ? found->second : AccountSums();
}

void CAccountSums::Clear() {
  sums_.clear();
  last_ = nullptr;
}

bool TotalDiffers(double stored, double counted) {
  // Equal infinities, or an amount that is no number on both sides, are
  // what a recount would store again.
  if (stored == counted || (std::isnan(stored) && std::isnan(counted))) return false;
  return !(std::fabs(stored - counted) <= kTotalsTolerance);
}

bool AccountTotalsDiffer(const TB_AccountingAccount& account, const AccountSums& sums) {
  return TotalDiffers(account.total_income, sums.income) || TotalDiffers(account.total_expense, sums.expense) ||
         TotalDiffers(account.transfer_in, sums.transfer_in) || TotalDiffers(account.transfer_out, sums.transfer_out);
}
