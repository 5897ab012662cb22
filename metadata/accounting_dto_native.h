#pragma once
// The members of accounting_dto records that live in memory only (no
// descriptor, never serialised, copied with the record): the ordering and
// selection functions of a bill-record selection and the list control of
// the statistics page.

#include <functional>
#include <vector>

#include "md/accounting_db_def.h"

class CDataListCtrl;
struct BRRequestFilter;

// "Less than" on two bill rows; a selection orders by its first function,
// rows equal under it by the second, and so on.
using BROrderFn = std::function<bool(const TB_BillRecord&, const TB_BillRecord&)>;

// Chooses the selected rows itself, in place of the filter's conditions:
// given the filter, the ordered rows and the output list.
using BRSelectFn = std::function<void(const BRRequestFilter& filter, const std::vector<TB_BillRecord>& rows,
                                      std::vector<TB_BillRecord>* selected)>;
