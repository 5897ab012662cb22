// CZELUser: whether a master record is still in use, over the whole set.

#include "biz_fa_src/user/records/zel_user_master_refs.h"

#include <algorithm>

#include "base/text/fixed_field.h"
#include "biz_fa_src/user/object/zel_user_impl.h"

int32_t TB_BillRecord::*BillRefField(int32_t field) {
  switch (field) {
    case kRefPerson: return &TB_BillRecord::person;
    case kRefAccount: return &TB_BillRecord::accounting_account;
    case kRefBillType: return &TB_BillRecord::bill_type;
    case kRefProject: return &TB_BillRecord::project;
    default: return nullptr;  // a bill names its bill book through its project
  }
}

int32_t RuleRefOf(const TB_BRAutomation& rule, int32_t field) {
  switch (field) {
    case kRefPerson: return rule.person;
    case kRefAccount: return rule.accounting_acc;
    case kRefBillType: return rule.bill_type;
    case kRefProject: return rule.project;
    case kRefBillBook: return rule.bill_book;
    default: return 0;
  }
}

// Every bill of the set counts once, in its newest state: the bill file's
// rows with the changes the bill-record table keeps until the file takes
// them laid over them (this login's, and the bills of the journals an
// incomplete bill file waits for), as the table shows any bill book. The
// open book's bills in memory are those same bills, so memory is not read
// again; the file is streamed from its mapping, never copied. A file that
// cannot be read leaves the count unknown, so nothing is deleted on a
// guess.
RecordUses CZELUserImpl::CountUses(int32_t field, int32_t id) {
  RecordUses uses;
  if (int32_t TB_BillRecord::*const named = BillRefField(field); named != nullptr) {
    const auto count = [named, id, &uses](const TB_BillRecord* bills, size_t n) {
      uses.bills += static_cast<int32_t>(
          std::count_if(bills, bills + n, [named, id](const TB_BillRecord& bill) { return bill.*named == id; }));
    };
    uses.bills_unknown = !bill_records_.VisitAllBills(paths_.GetBillRecordFile(), count);
  }
  std::vector<TB_BillBook> books;
  bill_books_.GetAll(books);
  std::vector<TB_BRAutomation> rules;
  for (const TB_BillBook& book : books) {
    rules_.GetByBillBook(book.id, &rules);
    uses.rules += static_cast<int32_t>(std::count_if(
        rules.begin(), rules.end(), [field, id](const TB_BRAutomation& rule) { return RuleRefOf(rule, field) == id; }));
  }
  CountOtherUses(field, id, &uses);
  return uses;
}

namespace {

// Adds the records of `records` whose parent is `id` to `uses`.
template <class Record>
void CountChildren(const std::vector<Record>& records, int32_t id, RecordUses* uses) {
  for (const Record& record : records) {
    if (record.parent_id != id) continue;
    if (uses->children++ == 0) uses->first_child = base::FieldText(record.name);
  }
}

}  // namespace

// What names a record besides bills and rules: the transfers of an account
// (kept for good), the accounts of a person, the children of a category or
// project.
void CZELUserImpl::CountOtherUses(int32_t field, int32_t id, RecordUses* uses) const {
  if (field == kRefAccount) {
    std::vector<TB_AccTransfer> transfers;
    accounts_.GetAllTransfers(transfers);
    uses->transfers =
        static_cast<int32_t>(std::count_if(transfers.begin(), transfers.end(), [id](const TB_AccTransfer& transfer) {
          return transfer.acc_from == id || transfer.acc_to == id;
        }));
  } else if (field == kRefPerson) {
    std::vector<TB_AccountingAccount> accounts;
    accounts_.GetAll(accounts);
    uses->accounts = static_cast<int32_t>(std::count_if(
        accounts.begin(), accounts.end(), [id](const TB_AccountingAccount& account) { return account.person == id; }));
  } else if (field == kRefBillType) {
    std::vector<TB_BillType> categories;
    bill_types_.GetAll(categories);
    CountChildren(categories, id, uses);
  } else if (field == kRefProject) {
    std::vector<TB_Project> projects;
    projects_.GetAll(projects);
    CountChildren(projects, id, uses);
  }
}

// A deleted record's id may still be named: in a set an older build kept,
// by bills and rules of a deleted person, account, category or project, by
// accounts of a deleted person and by projects of a deleted bill book. A
// new record takes an id above them, or it would take those over. (Transfers
// naming a deleted account are not read here: the account table adds an
// account above them itself.) Bills are read as CountUses reads them (a
// bill file that cannot be read names none; the changes kept still do).
int32_t CZELUserImpl::LargestIdNamed(int32_t field) {
  int32_t largest = 0;
  const auto note = [&largest](int32_t id) { largest = std::max(largest, id); };
  if (int32_t TB_BillRecord::*const named = BillRefField(field); named != nullptr) {
    const auto note_bills = [named, &note](const TB_BillRecord* bills, size_t n) {
      for (size_t at = 0; at < n; ++at) note(bills[at].*named);
    };
    (void)bill_records_.VisitAllBills(paths_.GetBillRecordFile(), note_bills);
  }
  for (const TB_BRAutomation& rule : rules_.AllRules()) note(RuleRefOf(rule, field));
  if (field == kRefPerson) {
    std::vector<TB_AccountingAccount> accounts;
    accounts_.GetAll(accounts);
    for (const TB_AccountingAccount& account : accounts) note(account.person);
  } else if (field == kRefBillBook) {
    std::vector<TB_Project> projects;
    projects_.GetAll(projects);
    for (const TB_Project& project : projects) note(project.bill_book);
  }
  return largest;
}
