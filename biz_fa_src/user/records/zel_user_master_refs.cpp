// CZELUser: whether a master record is still in use, over the whole set.

#include "biz_fa_src/user/records/zel_user_master_refs.h"

#include <algorithm>

#include "biz_fa_src/user/object/zel_user_impl.h"
#include "tables/bill_file/bill_record_file.h"
#include "tables/xml_table/table_change_callback.h"

int32_t BillRefOf(const TB_BillRecord& bill, int32_t field) {
  switch (field) {
    case kRefPerson: return bill.person;
    case kRefAccount: return bill.accounting_account;
    case kRefBillType: return bill.bill_type;
    case kRefProject: return bill.project;
    default: return 0;
  }
}

int32_t RuleRefOf(const TB_BRAutomation& rule, int32_t field) {
  switch (field) {
    case kRefPerson: return rule.person;
    case kRefAccount: return rule.accounting_acc;
    case kRefBillType: return rule.bill_type;
    case kRefProject: return rule.project;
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
// the open book's bills are in memory. A file that cannot be read counts
// as in use, so nothing is deleted on a guess.
bool CZELUserImpl::IsReferenced(int32_t field, int32_t id) {
  int32_t count = 0;
  const TB_BillRecord* loaded = bill_records_.GetRecords(&count);
  for (int32_t i = 0; i < count; ++i) {
    if (BillRefOf(loaded[i], field) == id) return true;
  }
  std::vector<TB_BillBook> books;
  bill_books_.GetAll(books);
  std::vector<TB_BRAutomation> rules;
  for (const TB_BillBook& book : books) {
    rules_.GetByBillBook(book.id, &rules);
    for (const TB_BRAutomation& rule : rules) {
      if (RuleRefOf(rule, field) == id) return true;
    }
  }
  for (const TB_BillRecord& bill : session_bills_) {
    if ((bill.entity_flag & FLAG_IS_DELETED) == 0 && BillRefOf(bill, field) == id) return true;
  }
  std::vector<TB_BillRecord> stored;
  if (!tables::ReadBillFile(paths_.GetBillRecordFile(), &stored)) return true;
  return std::any_of(stored.begin(), stored.end(), [this, field, id](const TB_BillRecord& bill) {
    return BillRefOf(bill, field) == id &&
           !std::binary_search(session_bills_.begin(), session_bills_.end(), bill, ById);
  });
}
