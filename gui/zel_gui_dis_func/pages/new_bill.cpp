/*
 * Replaces a bill with a fresh one that keeps only what the next entry reuses, built aside because
 * the kept fields are read from the bill being overwritten.
 */
#include "gui/zel_gui_dis_func/pages/new_bill.h"

#include <cstring>

#include "base/time/local_now.h"

namespace dis_func {

void ClearToNewBill(BillRecord* bill) {
  BillRecord fresh{};
  std::memcpy(fresh.person, bill->person, sizeof fresh.person);
  std::memcpy(fresh.accounting_account, bill->accounting_account, sizeof fresh.accounting_account);
  std::memcpy(fresh.project, bill->project, sizeof fresh.project);
  std::memcpy(fresh.bill_type, bill->bill_type, sizeof fresh.bill_type);
  fresh.type = bill->type;
  // Read once so that all three times are equal.
  const int32_t now = base::LocalNow();
  fresh.t_time = fresh.t_create = fresh.t_last_modify = now;
  *bill = fresh;
}

}  // namespace dis_func
