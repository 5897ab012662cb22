// Transfers between the accounts of the account table.

#include <algorithm>
#include <ctime>

#include "base/text/amount_cents.h"
#include "base/text/fixed_field.h"
#include "host/api/vexo_xml.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/xml_table/next_id.h"

bool CTBAccountingAccount::LeavesTheLeast(double balance, double money) {
  return base::CentsOf(balance) - base::CentsOf(money) >= base::CentsOf(kLeastTransfer);
}

int CTBAccountingAccount::Transfer(int32_t user, const AccTransInfo& request) {
  behind_.Wait();
  const ptrdiff_t from_index = IndexByName(request.acc_from);
  const ptrdiff_t to_index = IndexByName(request.acc_to);
  if (from_index < 0 || to_index < 0) return kTableNotFound;
  if (from_index == to_index) return kTableBadParam;
  const TB_AccountingAccount& from = Records()[static_cast<size_t>(from_index)];
  // Written as "not at least" so that an amount that is not a number is
  // refused too instead of spoiling both balances.
  if (!(request.money >= kLeastTransfer)) return kTableBadParam;
  if (!LeavesTheLeast(from.balance, request.money)) return kTableBadParam;
  const int32_t transfer_id = NextTransferId();
  if (transfer_id == 0) return kTableBadParam;

  TB_AccTransfer transfer;
  transfer.id = transfer_id;
  transfer.acc_from = from.id;
  transfer.acc_to = Records()[static_cast<size_t>(to_index)].id;
  transfer.money = request.money;
  base::CopyToField(transfer.comment, request.comment);
  // A transfer's own times are UTC seconds, unlike the local clock of the
  // other records; stored files rely on it.
  transfer.t_create = static_cast<int32_t>(std::time(nullptr));
  transfer.t_last_modify = transfer.t_create;
  transfer.create_by = user;
  transfer.last_modify_by = user;
  if (!Announce(kTableChangeAdd, MdClassOf<TB_AccTransfer>(), &transfer)) return kTableFileError;
  rt_TB_AccountingAccount accounts_before = root_;
  const rt_TB_AccTransfer transfers_before = transfers_;
  MoveMoney(from_index, to_index, request.money);
  transfers_.vec_trans.push_back(transfer);
  transfers_.total = static_cast<int32_t>(transfers_.vec_trans.size());
  const char* transfer_file = transfer_path_.c_str();
  const MdClassDef* transfer_type = MdClassOf<rt_TB_AccTransfer>();
  const bool transfer_file_existed = CTableDocument::Exists(transfer_file);
  if (!transfer_document_.SaveChange(transfer_file, transfer_type, &transfers_, &transfers_before,
                                     kVexoXmlAttributeForm)) {
    root_ = std::move(accounts_before);
    transfers_ = transfers_before;
    return kTableFileError;
  }
  if (SaveOrRestore(std::move(accounts_before)) == kTableOk) return kTableOk;
  // The transfer file took the transfer, the account file did not: the
  // transfer file is put back without it. Should it still hold the
  // transfer after that, the transfer stays, in memory as in its file, and
  // the balances that count it are written by the next save of the accounts.
  const bool written_back = transfer_document_.PutBack(transfer_file, transfer_type, &transfers_before,
                                                       transfer_file_existed, kVexoXmlAttributeForm);
  if (written_back || !transfer_document_.Holds(transfer_file, transfer_type, &transfers_, kVexoXmlAttributeForm)) {
    transfers_ = transfers_before;
  } else {
    MoveMoney(from_index, to_index, request.money);
  }
  return kTableFileError;
}

void CTBAccountingAccount::MoveMoney(ptrdiff_t from_index, ptrdiff_t to_index, double money) {
  TB_AccountingAccount& from = Records()[static_cast<size_t>(from_index)];
  TB_AccountingAccount& to = Records()[static_cast<size_t>(to_index)];
  from.transfer_out = base::AddAmounts(from.transfer_out, money);
  from.balance = base::AddAmounts(from.balance, -money);
  to.transfer_in = base::AddAmounts(to.transfer_in, money);
  to.balance = base::AddAmounts(to.balance, money);
}

int32_t CTBAccountingAccount::NextTransferId() const {
  int32_t largest = 0;
  for (const TB_AccTransfer& transfer : transfers_.vec_trans) largest = transfer.id > largest ? transfer.id : largest;
  return tables::IdAfter(largest);
}

int32_t CTBAccountingAccount::LargestIdTransfersName() const {
  int32_t largest = 0;
  for (const TB_AccTransfer& transfer : transfers_.vec_trans)
    largest = std::max({largest, transfer.acc_from, transfer.acc_to});
  return largest;
}
