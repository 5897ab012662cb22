#pragma once
// The account totals that a set's bills and transfers give: what
// fix_acc_balance stores in the accounts, and what every login compares the
// stored totals with.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"

// The four totals of one account.
struct AccountSums {
  double income = 0;
  double expense = 0;  // a positive sum
  double transfer_in = 0;
  double transfer_out = 0;
};

// Sums bills and transfers by account. Bills are added in the order given;
// given in id order, they sum to the same bits as every recount before.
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
  // none) in id order, whatever the file's order; call it before anything
  // else is added. False when the file exists and cannot be read: the sums
  // are then empty.
  bool AddBillFile(const std::string& path);
  // Adds each transfer to the transfer-out total of its source and the
  // transfer-in total of its target.
  void AddTransfers(const std::vector<TB_AccTransfer>& transfers);

  // The sums of account `id`: all 0 when no bill or transfer named it.
  AccountSums Of(int32_t id) const;
  // Forgets every sum.
  void Clear();

 private:
  AccountSums* Sums(int32_t id);

  std::map<int32_t, AccountSums> sums_;
  // The bills of one account often follow each other: the last account's
  // sums are kept at hand (a map's entries stay where they are).
  int32_t last_id_ = 0;
  AccountSums* last_ = nullptr;
};

// How far a stored total may stand from its sum: half a cent.
inline constexpr double kTotalsTolerance = 0.005;
// Whether a stored total differs from the sum `counted` by more than half
// a cent. A missing bill is a cent or more, while the same amounts added
// and taken back in another order move a total by far less.
bool TotalDiffers(double stored, double counted);
// Whether any of the four stored totals of `account` differs from `sums`.
bool AccountTotalsDiffer(const TB_AccountingAccount& account, const AccountSums& sums);
