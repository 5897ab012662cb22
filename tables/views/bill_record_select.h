#pragma once
// The selection of bills by a BRRequestFilter, as the bill lists ask it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"

namespace tables {

// True when `record` meets every condition of `filter` (t_from, t_to,
// person, accounting_account, br_automation, vec_bill_type, vec_project; a
// zero value or an empty set asks nothing; the sets must be ascending).
bool MeetsRequest(const BRRequestFilter& filter, const TB_BillRecord& record);

// Replaces `out` with the bills `filter` selects from `records` (ascending
// by id) and answers their number. The rows are ordered by the filter's
// ordering functions (lexicographically; none: id order). A selection
// function, when set, chooses the rows alone. Otherwise the rows are walked
// from the first, or from the last with b_back_range, and the walk ends
// once max_cnt rows met the conditions, so the answer holds the first (or
// the last) max_cnt matching rows. With b_back_range the answer is then
// reversed into forward order.
int32_t SelectBillRecords(const std::vector<TB_BillRecord>& records, const BRRequestFilter& filter,
                          std::vector<TB_BillRecord>* out);

// Whether `filter` can be compared with SameRequest: no selection function
// and every ordering function a plain function.
bool ComparableRequest(const BRRequestFilter& filter);

// Whether two comparable filters select the same rows: every field equal,
// the same ordering functions.
bool SameRequest(const BRRequestFilter& a, const BRRequestFilter& b);

// Brings `answer`, what SelectBillRecords answered for comparable `filter`
// over the records before `from`, up to the answer over all of `records`,
// whose rows from `from` on were appended since (larger ids, nothing else
// changed). The answer over all rows is the answer over the old answer and
// the appended rows, so only those are walked.
void ExtendSelection(const std::vector<TB_BillRecord>& records, size_t from, const BRRequestFilter& filter,
                     std::vector<TB_BillRecord>* answer);

}  // namespace tables
