#pragma once
// The id sets of a quick-statistics condition: which categories and which
// projects its two tree choices reach. They are made from the trees as they
// are when the sums are made, so a category or project added since the
// condition was picked is counted as a new bill is.

#include <cstdint>

#include "md/accounting_dto.h"

class CTBBillType;
class CTBProject;

namespace tables {

// The root markers of the pickers' fixed choices ("所有", "收入类别",
// "支出类别" for categories, "所有" for projects).
constexpr int32_t kQsfAllCategories = -100;
constexpr int32_t kQsfIncomeCategories = -99;
constexpr int32_t kQsfExpenseCategories = -98;
constexpr int32_t kQsfAllProjects = -97;

// Replaces filter->vec_bill_type with the ascending ids of the categories
// below filter->bt_root_id (a marker or a category id) as far as
// filter->bt_range reaches, and filter->vec_project with those of the
// projects below filter->prj_root_id within the bill book `bill_book` as
// far as filter->project_range reaches. A root id that names no record (the
// category or project chosen was deleted since) makes its set that id
// alone, which no bill names: the choice counts nothing, in the bill list
// as in the sums. Root 0 (a picked name that no longer existed when the
// condition was made) counts as the top of its tree; a reach outside 0 to
// 2 selects nothing. A null table leaves its set empty.
void ExpandQuickSummaryRanges(const CTBBillType* categories, const CTBProject* projects, int32_t bill_book,
                              QuickSummaryFilter* filter);

}  // namespace tables
