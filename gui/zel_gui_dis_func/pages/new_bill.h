#pragma once
// The bill the entry form starts from when it leaves a stored one: a row
// left in the list, a stored bill gone, or the navigation's 记收入 and
// 记支出, which start a new bill of their kind and never turn a stored bill
// into the other kind.

#include "md/accounting_dto.h"

namespace dis_func {

// Clears `bill` to a new bill made now (no id, amount, colour or memo);
// its kind, category, person, account and project stay, so the next 新增
// can use them.
void ClearToNewBill(BillRecord* bill);

}  // namespace dis_func
