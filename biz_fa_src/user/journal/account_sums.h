#pragma once
// The account totals that a set's bills and transfers give: what
// fix_acc_balance stores in the accounts, and what every login compares the
// stored totals with.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"

// The four totals of one account, each the amount nearest its whole cents.
struct AccountSums {
  double income = 0;
  double expense = 0;  // a positive sum
  double transfer_in = 0;
  double transfer_out = 0;
};

// Sums bills and transfers by account, in whole cents (amount_cents.h), so
// the sums do not hang on the order the amounts come in.
class CAccountSums {
 public:
  CAccountSums() = default;
  CAccountSums(const CAccountSums&) = delete;
  CAccountSums& operator=(const CAccountSums&) = delete;

  // Adds the amounts of the `count` bills at `bills` that are not
  // FLAG_IS_DELETED: above 0 to the income of their account, else to its
  // expense (by the amount's size).
  void AddBills(const TB_BillRecord* bills, size_t count);
  void AddBills(const std::vector<TB_BillRecord>& bills) { AddBills(bills.data(), bills.size()); }
  // Adds the live bills of the bill file at `path` (a missing file holds
  // none). False when the file exists and cannot be read: the sums are then
  // empty.
  bool AddBillFile(const std::string& path);
  // Adds each transfer to the transfer-out total of its source and the
  // transfer-in total of its target.
  void AddTransfers(const std::vector<TB_AccTransfer>& transfers);

  // The sums of account `id`: all 0 when no bill or transfer named it.
  AccountSums Of(int32_t id) const;
  // Forgets every sum.
  void Clear();

 private:
  // The four totals in whole cents.
  struct Cents {
    long double income = 0;
    long double expense = 0;
    long double transfer_in = 0;
    long double transfer_out = 0;
  };
  Cents* Sums(int32_t id);

  std::map<int32_t, Cents> sums_;
  // The bills of one account often follow each other: the last account's
  // sums are kept at hand (a map's entries stay where they are).
  int32_t last_id_ = 0;
  Cents* last_ = nullptr;
};

// Whether a stored total and the sum `counted` come to other whole cents
// (both not a number counts as the same). The account table keeps its
// totals in whole cents too, so a missing bill shows as a cent or more,
// and amounts added and taken back in another order as none.
bool TotalDiffers(double stored, double counted);
// Whether a stored total counts at least a cent more than the sum `counted`.
bool TotalCountsMore(double stored, double counted);
// Whether any of the four stored totals of `account` differs from `sums`.
bool AccountTotalsDiffer(const TB_AccountingAccount& account, const AccountSums& sums);

// What each of several journals adds to each account's income and expense
// (negative: what it takes off).
using JournalAccountSums = std::map<int32_t, AccountSums>;
// Calls `test` with what each group of `journals` adds together (each
// group, up to a dozen journals; beyond, only all of them) until it
// answers true; whether it did.
bool SomeGroupOfJournals(const std::vector<JournalAccountSums>& journals,
                         const std::function<bool(const JournalAccountSums&)>& test);
