#pragma once
// The accounts of a finance set (kept in accounting_account.xml) and the
// transfers between them ("acc_transfer.xml", only ever appended). Each
// account keeps its running totals and the balance rule
//   balance = initial_money + total_income - total_expense
//             + transfer_in - transfer_out
// (total_expense a positive sum): every operation adds to the balance what
// it adds to or takes from a total, in whole cents (amount_cents.h), so a
// total is the same cents whatever order its amounts came in. Bills move
// the totals through OnBillRecordChanged, registered as a checker of the
// bill-record table.
//
// Changes check first (kTableNotFound, kTableForbidden, kTableNameTaken,
// kTableBadParam leave everything as it was), then call back, change memory and
// save; a failed save answers kTableFileError and puts memory back as it was
// before the change (its journal line stays). The totals are another matter:
// they follow the bills, which are journalled, so what the bill checker and
// SetTotals put into them stays in memory when the file is not written, and the
// next save of the accounts writes it. The bill checker, which runs for every
// bill, does not wait for its save: the account file is written behind
// (table_write_behind.h), and every other save waits for it first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "tables/xml_table/table_of.h"
#include "tables/xml_table/table_write_behind.h"

class CTBAccountingAccount
    : private CTableOf<TB_AccountingAccount, rt_TB_AccountingAccount, &rt_TB_AccountingAccount::vec_acc> {
 public:
  // An empty table whose engine comes from `root`; `callback` may be null.
  CTBAccountingAccount(CHalcorRoot* root, TableChangeCallback callback);

  using CTableOf::Count;
  using CTableOf::FindById;
  using CTableOf::FindByName;
  using CTableOf::GetAll;
  using CTableOf::GetIdByName;
  // True when the last Open found the account file damaged.
  using CTableOf::IsDamaged;

  // Loads the accounts from `account_path` and the transfers from
  // `transfer_path` (both kept for later saves); a file that fails leaves
  // its part as it was. True only when both files loaded. A file that exists
  // but does not load is never written over: every later save answers
  // kTableFileError.
  [[nodiscard]] bool Open(const char* account_path, const char* transfer_path);

  // Appends the account under a new id (written into `account`) and sets
  // `total` to the account count; the caller fills the amounts: kTableOk,
  // kTableNameTaken, kTableBadParam (no id left) or kTableFileError. The id
  // lies above every account id a transfer names and above
  // `largest_named`, the largest one other records (bills, rules) name, so
  // what named a deleted account never passes to the new one.
  [[nodiscard]] int Add(TB_AccountingAccount* account, int32_t largest_named = 0);
  // Changes the account `id`'s owner, texts (each cut to its field), colour and
  // initial amount, stamps the modifier and the local time and moves the
  // balance by the change of the initial amount; totals, flags and creation
  // stay: kTableOk, kTableNotFound, kTableForbidden, kTableNameTaken or
  // kTableFileError.
  [[nodiscard]] int Modify(int32_t id, int32_t person, const char* name, const char* type, const char* image,
                           int32_t color, double initial_money, const char* comment, int32_t modifier);
  // Removes the account `id`; transfers and bills naming it stay (the user
  // object refuses first): kTableOk, kTableNotFound, kTableForbidden or
  // kTableFileError.
  [[nodiscard]] int Delete(int32_t id);

  // Moves `request.money` from the account named `acc_from` to the one named
  // `acc_to` and appends the transfer record, made by `user`: kTableNotFound
  // when either account is unknown; kTableBadParam for one account, an amount
  // below 0.01 or one that would leave the source below 0.01; kTableFileError
  // when a file was not written (both files and memory are then as they were,
  // unless the transfer file could not be written back either: the transfer
  // then stays, as its file holds it); else kTableOk.
  [[nodiscard]] int Transfer(int32_t user, const AccTransInfo& request);
  // The smallest amount a transfer moves, and the least it leaves behind.
  static constexpr double kLeastTransfer = 0.01;
  // Whether taking `money` from an account holding `balance` leaves
  // kLeastTransfer at least, counted in whole cents (two 13-digit amounts a
  // cent apart differ by less than 0.01 as doubles).
  static bool LeavesTheLeast(double balance, double money);
  // Replaces the four totals of the account `id` and sets its balance by
  // the rule; no change callback: kTableOk, kTableNotFound or kTableFileError
  // (the totals stay in memory).
  [[nodiscard]] int SetTotals(int32_t id, double income, double expense, double transfer_in, double transfer_out);
  // Adds `amount` to the income / expense total and the balance of the
  // account `id` (expense lowers it); neither saves nor calls back: kTableOk or
  // kTableNotFound.
  [[nodiscard]] int AddIncome(int32_t id, double amount);
  [[nodiscard]] int AddExpense(int32_t id, double amount);
  // Writes the account file: kTableOk, or kTableFileError when it was not
  // written.
  [[nodiscard]] int Save();
  // Waits until the account file holds the bill checker's last change;
  // false when that write failed.
  bool WaitForSaves() { return behind_.Wait(); }

  // Replaces `out` with copies of all transfers; their number.
  int GetAllTransfers(std::vector<TB_AccTransfer>& out) const;

  // The bill-record checker (`context` is this table): books a new bill,
  // moves an old bill's amount to its new form, or takes back the removed
  // bills [a, b), on the accounts they name (unknown ones are skipped),
  // then saves the account file. False only for an unknown operation.
  static bool OnBillRecordChanged(int operation, void* context, const TB_BillRecord* a, const TB_BillRecord* b);

 private:
  // Books `bill` with its amount's size times `sign` (+1 or -1): on the
  // income total when the amount is above 0, else on the expense total.
  void Book(const TB_BillRecord& bill, double sign);
  TB_AccountingAccount* Account(int32_t id);
  int32_t NextTransferId() const;
  // The largest account id a transfer names; 0 when none.
  int32_t LargestIdTransfersName() const;
  // Moves `money` from the account at `from_index` to the one at `to_index`.
  void MoveMoney(ptrdiff_t from_index, ptrdiff_t to_index, double money);
  // Hands the account file's new bytes to the writer behind; kTableOk (a write
  // that fails shows at the next save).
  [[nodiscard]] int SaveBehind();

  std::string transfer_path_;
  CTableDocument transfer_document_;
  rt_TB_AccTransfer transfers_;
  CTableWriteBehind behind_;
};
