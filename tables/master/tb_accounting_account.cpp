/*
 * Keeps each account's totals and balance in step with edits and bills. Add and Modify wait for
 * the writer behind, check, announce the change, alter memory and save, putting the old root back
 * if the save fails. Bill changes enter through OnBillRecordChanged, which books them in memory
 * and posts the file's bytes to behind_ without waiting for the write. Balances are worked out in
 * cents.
 */
#include "tables/master/tb_accounting_account.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text/amount_cents.h"
#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "tables/xml_table/next_id.h"

CTBAccountingAccount::CTBAccountingAccount(CHalcorRoot* root, TableChangeCallback callback)
    : CTableOf(root, "CTBAccountingAccount", callback, kEntityAccount),
      transfer_document_(root, "CTBAccountingAccount") {}

bool CTBAccountingAccount::Open(const char* account_path, const char* transfer_path) {
  // A write still under way could otherwise replace the file while or after it is read.
  behind_.Wait();
  const bool accounts = CTableOf::Open(account_path);
  transfer_path_ = transfer_path;
  rt_TB_AccTransfer loaded;
  // Runs even when the accounts failed to load. The result goes into a local root first, so a
  // failed read cannot disturb transfers_.
  const bool transfers = transfer_document_.Open(transfer_path, MdClassOf<rt_TB_AccTransfer>(), &loaded);
  if (transfers) transfers_ = std::move(loaded);
  return accounts && transfers;
}

int CTBAccountingAccount::Add(TB_AccountingAccount* account, int32_t largest_named) {
  behind_.Wait();
  if (IndexByName(account->name) >= 0) return kTableNameTaken;
  // With 40 passed in and transfers naming ids up to 2, the floor is 40 and the new id 41. NextId
  // answers 0 when no id is left above the floor.
  const int32_t id = NextId(std::max(largest_named, LargestIdTransfersName()));
  if (id == 0) return kTableBadParam;
  account->id = id;
  // The id is set first so that the callback sees the finished record. When the callback fails,
  // the table is unchanged but the caller's record keeps the new id.
  if (!Announce(kTableChangeAdd, MdClassOf<TB_AccountingAccount>(), account)) return kTableFileError;
  // The whole root is copied because both the list and its total change.
  rt_TB_AccountingAccount before = root_;
  Records().push_back(*account);
  root_.total = Count();
  return SaveOrRestore(std::move(before));
}

int CTBAccountingAccount::Modify(int32_t id, int32_t person, const char* name, const char* type, const char* image,
                                 int32_t color, double initial_money, const char* comment, int32_t modifier) {
  behind_.Wait();
  TB_AccountingAccount* stored = Account(id);
  if (stored == nullptr) return kTableNotFound;
  if ((stored->entity_flag & FLAG_FORBID_UPDATE) != 0) return kTableForbidden;
  // The account's own name is let through first; IndexByName would find this very account and
  // refuse it.
  if (!SameName(stored->name, name) && IndexByName(name) >= 0) return kTableNameTaken;
  // Built apart, as the texts may be the stored account's own fields.
  TB_AccountingAccount changed = *stored;
  changed.person = person;
  base::CopyToField(changed.name, name);
  base::CopyToField(changed.type, type);
  base::CopyToField(changed.image, image);
  base::CopyToField(changed.comment, comment);
  changed.color = color;
  changed.last_modify_by = modifier;
  changed.t_last_modify = base::LocalNow();
  // Must run before initial_money is overwritten, as it needs the old value. With balance 7 and
  // the initial amount going from 0 to 50, it gives 700 + 5000 - 0 = 5700 cents, or 57.
  changed.balance = base::AmountOfCents(base::CentsOf(changed.balance) + base::CentsOf(initial_money) -
                                        base::CentsOf(changed.initial_money));
  changed.initial_money = initial_money;
  if (!Announce(kTableChangeModify, MdClassOf<TB_AccountingAccount>(), &changed)) return kTableFileError;
  rt_TB_AccountingAccount before = root_;
  *stored = changed;
  return SaveOrRestore(std::move(before));
}

int CTBAccountingAccount::SetTotals(int32_t id, double income, double expense, double transfer_in,
                                    double transfer_out) {
  behind_.Wait();
  TB_AccountingAccount* account = Account(id);
  if (account == nullptr) return kTableNotFound;
  account->total_income = income;
  account->total_expense = expense;
  account->transfer_in = transfer_in;
  account->transfer_out = transfer_out;
  using base::CentsOf;
  // With an initial 10 and totals of 5, 2, 1 and 3, this gives 1000 + 500 - 200 + 100 - 300 = 1100
  // cents, or 11.
  account->balance = base::AmountOfCents(CentsOf(account->initial_money) + CentsOf(income) - CentsOf(expense) +
                                         CentsOf(transfer_in) - CentsOf(transfer_out));
  return SaveResult();
}

// Touches memory only. Book calls it once per bill, and the checker posts a single save when all
// are booked.
int CTBAccountingAccount::AddIncome(int32_t id, double amount) {
  TB_AccountingAccount* account = Account(id);
  if (account == nullptr) return kTableNotFound;
  account->total_income = base::AddAmounts(account->total_income, amount);
  account->balance = base::AddAmounts(account->balance, amount);
  return kTableOk;
}

int CTBAccountingAccount::AddExpense(int32_t id, double amount) {
  TB_AccountingAccount* account = Account(id);
  if (account == nullptr) return kTableNotFound;
  account->total_expense = base::AddAmounts(account->total_expense, amount);
  account->balance = base::AddAmounts(account->balance, -amount);
  return kTableOk;
}

int CTBAccountingAccount::GetAllTransfers(std::vector<TB_AccTransfer>& out) const {
  out = transfers_.vec_trans;
  return static_cast<int>(out.size());
}

bool CTBAccountingAccount::OnBillRecordChanged(int operation, void* context, const TB_BillRecord* a,
                                               const TB_BillRecord* b) {
  auto* table = static_cast<CTBAccountingAccount*>(context);
  switch (operation) {
    case kTableChangeAdd: table->Book(*a, 1); break;
    case kTableChangeModify:
      // The old form is taken back whole before the new one is booked, so a change of account or
      // of sign needs no case of its own.
      table->Book(*a, -1);
      table->Book(*b, 1);
      break;
    case kTableChangeDelete:
      // Here b marks the end of the removed bills; for a change it is the new form of one bill.
      for (const TB_BillRecord* bill = a; bill != b; ++bill) table->Book(*bill, -1);
      break;
    default: return false;
  }
  // A failed save keeps the balances in memory; the next save writes them.
  (void)table->SaveBehind();
  return true;
}

void CTBAccountingAccount::Book(const TB_BillRecord& bill, double sign) {
  // For money -30 and sign -1 this is -30, which AddExpense takes off the expense total and adds
  // back to the balance.
  const double amount = sign * std::fabs(bill.money);
  // Tests the bill's own money and not the signed amount, so taking a bill back reaches the same
  // total it was booked on.
  if (bill.money > 0) {
    (void)AddIncome(bill.accounting_account, amount);  // a bill of no known account books nothing
  } else {
    (void)AddExpense(bill.accounting_account, amount);
  }
}

int CTBAccountingAccount::Delete(int32_t id) {
  behind_.Wait();
  return DeleteAt(IndexById(id));
}

int CTBAccountingAccount::Save() {
  // An older write finishing after this one would put stale bytes back.
  behind_.Wait();
  return SaveResult();
}

int CTBAccountingAccount::SaveBehind() {
  std::string path;
  std::string bytes;
  // Without bytes to hand over, the ordinary save runs and gives its own answer.
  if (!SaveBytes(&path, &bytes)) return Save();
  behind_.Post(path, std::move(bytes));
  return kTableOk;
}

TB_AccountingAccount* CTBAccountingAccount::Account(int32_t id) {
  // The pointer leads into the record vector, so it must not be kept across an Add, a Delete or a
  // restore.
  const ptrdiff_t index = IndexById(id);
  return index < 0 ? nullptr : &Records()[static_cast<size_t>(index)];
}
