// CZELUser: whether a master record is still in use, over the whole set.

#include "biz_fa_src/user/records/zel_user_master_refs.h"

#include <algorithm>

#include "base/text/fixed_field.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "tables/bill_file/bill_record_file.h"
#include "tables/xml_table/table_change_callback.h"

int32_t BillRefOf(const TB_BillRecord& bill, int32_t field) {
  switch (field) {
    case kRefPerson: return bill.person;
    case kRefAccount: return bill.accounting_account;
    case kRefBillType: return bill.bill_type;
    case kRefProject: return bill.project;
    default: return 0;  // a bill names its bill book through its project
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

void CZELUserImpl::StartSessionBills() {
  session_bills_.clear();
  if (session_checker_added_) return;
  bill_records_.AddChecker(&CZELUserImpl::RecordSessionBill, this);
  session_checker_added_ = true;
}

namespace {

bool ById(const TB_BillRecord& a, const TB_BillRecord& b) { return a.id < b.id; }

// Puts `bill` in place of the one with its id, or in id order.
void Keep(std::vector<TB_BillRecord>* bills, const TB_BillRecord& bill) {
  const auto at = std::lower_bound(bills->begin(), bills->end(), bill, ById);
  if (at != bills->end() && at->id == bill.id) {
    *at = bill;
  } else {
    bills->insert(at, bill);
  }
}

}  // namespace

bool CZELUserImpl::RecordSessionBill(int operation, void* context, const TB_BillRecord* a, const TB_BillRecord* b) {
  std::vector<TB_BillRecord>* bills = &static_cast<CZELUserImpl*>(context)->session_bills_;
  switch (operation) {
    case kTableChangeAdd: Keep(bills, *a); break;
    case kTableChangeModify: Keep(bills, *b); break;
    case kTableChangeDelete:
      for (const TB_BillRecord* bill = a; bill != b; ++bill) {
        TB_BillRecord gone = *bill;
        gone.entity_flag |= FLAG_IS_DELETED;
        Keep(bills, gone);
      }
      break;
    default: return false;
  }
  return true;
}

// Bills of other bill books live in bill_record.dat and, when changed in
// this login (a book opened and closed before), in the session's record;
// the open book's bills are in memory. Each bill is counted once, in its
// newest state. A file that cannot be read leaves the count unknown, so
// nothing is deleted on a guess.
RecordUses CZELUserImpl::CountUses(int32_t field, int32_t id) {
  RecordUses uses;
  int32_t count = 0;
  const TB_BillRecord* loaded = bill_records_.GetRecords(&count);
  const TB_BillRecord* loaded_end = loaded + count;
  const auto in_memory = [loaded, loaded_end](const TB_BillRecord& bill) {
    return std::binary_search(loaded, loaded_end, bill, ById);
  };
  uses.bills = static_cast<int32_t>(std::count_if(
      loaded, loaded_end, [field, id](const TB_BillRecord& bill) { return BillRefOf(bill, field) == id; }));
  for (const TB_BillRecord& bill : session_bills_) {
    if ((bill.entity_flag & FLAG_IS_DELETED) == 0 && BillRefOf(bill, field) == id && !in_memory(bill)) ++uses.bills;
  }
  std::vector<TB_BillRecord> stored;
  if (tables::ReadBillFile(paths_.GetBillRecordFile(), &stored)) {
    for (const TB_BillRecord& bill : stored) {
      if (BillRefOf(bill, field) != id || in_memory(bill)) continue;
      if (!std::binary_search(session_bills_.begin(), session_bills_.end(), bill, ById)) ++uses.bills;
    }
  } else {
    uses.bills_unknown = true;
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
// account above them itself.) Bills are read from memory, from this
// login's record and from the bill file (which, when it cannot be read,
// names none).
int32_t CZELUserImpl::LargestIdNamed(int32_t field) {
  int32_t largest = 0;
  const auto note = [&largest](int32_t id) { largest = std::max(largest, id); };
  const auto note_bill = [&note, field](const TB_BillRecord& bill) {
    if ((bill.entity_flag & FLAG_IS_DELETED) == 0) note(BillRefOf(bill, field));
  };
  if (field != kRefBillBook) {
    int32_t count = 0;
    const TB_BillRecord* loaded = bill_records_.GetRecords(&count);
    std::for_each(loaded, loaded + count, note_bill);
    std::for_each(session_bills_.begin(), session_bills_.end(), note_bill);
    (void)tables::VisitBillFileRows(paths_.GetBillRecordFile(), [&note_bill](const TB_BillRecord* rows, size_t n) {
      std::for_each(rows, rows + n, note_bill);
      return true;
    });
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
