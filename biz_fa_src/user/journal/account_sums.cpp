#include "biz_fa_src/user/journal/account_sums.h"

#include <cmath>

#include "base/text/amount_cents.h"
#include "tables/bill_file/bill_record_file.h"

using base::AmountOfCents;
using base::CentsOf;

CAccountSums::Cents* CAccountSums::Sums(int32_t id) {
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
    Cents* sums = Sums(bill.accounting_account);
    if (bill.money > 0) {
      sums->income += CentsOf(bill.money);
    } else {
      sums->expense -= CentsOf(bill.money);
    }
  }
}

// Summed as it is read, a block of rows at a time (a copy of a million
// bills, or a mapping of the whole file, would add as much memory again to
// a login); in whole cents, the file's order does not matter.
bool CAccountSums::AddBillFile(const std::string& path) {
  const tables::BillFileVisit read = tables::VisitBillFileRows(path, [this](const TB_BillRecord* rows, size_t count) {
    AddBills(rows, count);
    return true;
  });
  if (read == tables::BillFileVisit::kDone || read == tables::BillFileVisit::kMissing) return true;
  Clear();
  return false;
}

void CAccountSums::AddTransfers(const std::vector<TB_AccTransfer>& transfers) {
  for (const TB_AccTransfer& transfer : transfers) {
    Sums(transfer.acc_from)->transfer_out += CentsOf(transfer.money);
    Sums(transfer.acc_to)->transfer_in += CentsOf(transfer.money);
  }
}

AccountSums CAccountSums::Of(int32_t id) const {
  const auto found = sums_.find(id);
  if (found == sums_.end()) return AccountSums();
  const Cents& cents = found->second;
  return {AmountOfCents(cents.income), AmountOfCents(cents.expense), AmountOfCents(cents.transfer_in),
          AmountOfCents(cents.transfer_out)};
}

void CAccountSums::Clear() {
  sums_.clear();
  last_ = nullptr;
}

bool TotalDiffers(double stored, double counted) {
  // Equal infinities, or an amount that is no number on both sides, are
  // what a recount would store again.
  if (std::isnan(stored) && std::isnan(counted)) return false;
  return !base::SameCents(stored, counted);
}

bool TotalCountsMore(double stored, double counted) { return CentsOf(stored) - CentsOf(counted) >= 1; }

bool AccountTotalsDiffer(const TB_AccountingAccount& account, const AccountSums& sums) {
  return TotalDiffers(account.total_income, sums.income) || TotalDiffers(account.total_expense, sums.expense) ||
         TotalDiffers(account.transfer_in, sums.transfer_in) || TotalDiffers(account.transfer_out, sums.transfer_out);
}

bool SomeGroupOfJournals(const std::vector<JournalAccountSums>& journals,
                         const std::function<bool(const JournalAccountSums&)>& test) {
  constexpr size_t kEachGroupUpTo = 12;
  const size_t count = journals.size();
  if (count == 0) return false;
  const bool each_group = count <= kEachGroupUpTo;
  const uint32_t last = each_group ? (1u << count) - 1 : 1;
  for (uint32_t group = 1; group <= last; ++group) {
    JournalAccountSums added;
    for (size_t at = 0; at < count; ++at) {
      if (each_group && (group & (1u << at)) == 0) continue;
      for (const auto& [account, sums] : journals[at]) {
        added[account].income += sums.income;
        added[account].expense += sums.expense;
      }
    }
    if (test(added)) return true;
  }
  return false;
}
