#pragma once
// The bills of the benchmarks over a bill book: one every ten minutes.

#include <cstdint>
#include <cstdio>

#include "md/accounting_db_def.h"

namespace zel_bench {

// Bill `id` of a book with a bill every ten minutes from `start`, every
// third one income (`income`), the others expense (`expense`); project,
// person and account 1.
inline TB_BillRecord TenMinuteBill(int32_t id, int32_t start, int32_t income, int32_t expense) {
  TB_BillRecord bill{};
  bill.id = id;
  bill.project = 1;
  bill.person = 1;
  bill.accounting_account = 1;
  bill.bill_type = id % 3 == 0 ? income : expense;
  bill.money = id % 3 == 0 ? 50 : -(id % 1000) - 1.5;
  bill.t_time = start + id * 600;
  std::snprintf(bill.comment, sizeof(bill.comment), "%s", "午饭");
  return bill;
}

}  // namespace zel_bench
