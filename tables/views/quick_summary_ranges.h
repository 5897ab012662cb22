#pragma once
// The id sets of a quick-statistics condition: which categories and which
// projects its two tree choices reach. They are made from the trees as they
// are when the sums are made, so a category or project added since the
// condition was picked is counted as a new bill is. A choice whose record
// was deleted since counts nothing.

#include <cstdint>
#include <vector>

#include "md/accounting_dto.h"

class CTBAccPerson;
class CTBAccountingAccount;
class CTBBillType;
class CTBProject;

namespace tables {

// The root markers of the pickers' fixed choices ("所有", "收入类别",
// "支出类别" for categories, "所有" for projects).
constexpr int32_t kQsfAllCategories = -100;
constexpr int32_t kQsfIncomeCategories = -99;
constexpr int32_t kQsfExpenseCategories = -98;
constexpr int32_t kQsfAllProjects = -97;
// A choice whose record was deleted since it was picked, as the person, the
// account, the category root or the project root: it counts no bill. Record
// ids are positive, so it names no record, also once a table gives the
// deleted record's id to a new one (a new id is the largest one + 1).
constexpr int32_t kQsfGone = -1;

// Turns each choice of `filter` (person, account, category root, project
// root) whose id names no record of its table into kQsfGone; markers and 0
// stay. Done at every count of a stored condition, so the count after a
// delete already keeps the deleted choice from the next record of its
// kind. A null table leaves its choice as it is.
void ForgetGoneChoices(const CTBAccPerson* persons, const CTBAccountingAccount* accounts, const CTBBillType* categories,
                       const CTBProject* projects, QuickSummaryFilter* filter);

// Replaces filter->vec_bill_type with the ascending ids of the categories
// below filter->bt_root_id (a marker or a category id) as far as
// filter->bt_range reaches, and filter->vec_project with those of the
// projects below filter->prj_root_id within the bill book `bill_book` as
// far as filter->project_range reaches. Root kQsfGone, and a root id that
// names no record (the category or project chosen was deleted since), make
// its set that id alone, which no bill names: the choice counts nothing, in
// the bill list as in the sums. Root 0 (a picked name that no longer
// existed when the condition was made) counts as the top of its tree; a
// reach outside 0 to 2 selects nothing. A null table leaves its set empty.
void ExpandQuickSummaryRanges(const CTBBillType* categories, const CTBProject* projects, int32_t bill_book,
                              QuickSummaryFilter* filter);

// The id set of a bill request (BRRequestFilter: the bill list of the
// detail mode, a sum row's bills) that takes the bills a condition's id set
// `counted` counts. The sums count no bill for an empty set (所有 with
// 仅仅本类别 reaches no category) where a request's empty set takes every
// bill: an empty set becomes one id that no record carries (kQsfGone), any
// other is kept as it is.
std::vector<int32_t> BillRequestIds(const std::vector<int32_t>& counted);

}  // namespace tables
