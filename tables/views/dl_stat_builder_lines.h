#pragma once
// Writes the lines of a data link: each an item with a label (at most 31
// bytes), a value text (at most 255 bytes) and default colours (-1).
// Amounts are "%.2lf" (expense amounts as absolute values), counts "%d",
// times "YYYY-MM-DD hh:mm:ss" of the stored value. The contributor and bill
// groups number their own lines from 1 and leave out entries without a
// name or id, or whose amount has the wrong sign.

#include <cstdint>
#include <vector>

#include "md/accounting_dl.h"

namespace tables {

class DLStatLines {
 public:
  // Appends to `items`, which must outlive this object.
  explicit DLStatLines(std::vector<DLItem>* items) : items_(items) {}

  void Text(const char* label, const char* value);
  void Money(const char* label, double value);
  // The absolute value, as expense totals are shown.
  void ExpenseMoney(const char* label, double value);
  void Count(const char* label, int32_t value);
  // "创建时间" and "最后活跃".
  void Times(int32_t t_create, int32_t t_last_active);

  // "收入者-N": "person - money", for a named person with money >= 0.
  void IncomePerson(const TopPerson& person);
  // "消费者-N": "person - |money|", for a named person with money <= 0.
  void ExpensePerson(const TopPerson& person);
  // `prefix` N: "money (category)", for a bill with an id and money >= 0.
  void IncomeBill(const char* prefix, const BillRecord& bill);
  // `prefix` N: "|money| (category)", for a bill with an id and money <= 0.
  void ExpenseBill(const char* prefix, const BillRecord& bill);

 private:
  std::vector<DLItem>* items_;
  int income_persons_ = 0;
  int expense_persons_ = 0;
  int income_bills_ = 0;
  int expense_bills_ = 0;
};

// The four groups that every kind but the person shows, in order: income
// and expense contributors, then income and expense bills. The entries are
// copied out one by one, since the records are packed.
template <class Record>
void AddDLContributorsAndBills(DLStatLines* lines, const Record& record) {
  for (int i = 0; i < 3; ++i) lines->IncomePerson(TopPerson(record.top_person_income[i]));
  for (int i = 0; i < 3; ++i) lines->ExpensePerson(TopPerson(record.top_person_expense[i]));
  for (int i = 0; i < 3; ++i) lines->IncomeBill("收入单", BillRecord(record.top_income_br[i]));
  for (int i = 0; i < 3; ++i) lines->ExpenseBill("消费单-", BillRecord(record.top_expense_br[i]));
}

}  // namespace tables
