/*
 * Readies a quick-statistics condition for counting by working on the filter in place.
 * ForgetGoneChoices marks chosen ids that their tables no longer hold, and
 * ExpandQuickSummaryRanges reads the two root ids and replaces the two id sets. Run in that order,
 * a marked root carries through into its set. BillRequestIds then adapts a finished set for a bill
 * request, where an empty set has the opposite meaning.
 */
#include "tables/views/quick_summary_ranges.h"

#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"

namespace tables {

namespace {

constexpr int kAllFlags = 0xFFFF;

bool KnownReach(int32_t reach) { return reach >= 0 && reach <= 2; }

// The category flag word: every bit but the kind the root leaves out and
// the levels the reach leaves out; 0 for a reach outside 0 to 2.
int CategoryFlags(int32_t root, int32_t reach) {
  // Indexed by reach: 0 clears nothing, 1 clears SUBTREE_ALL, and 2 clears SUBTREE_CHILDREN as
  // well. The range check has to come before the lookup, or another reach would read outside the
  // array.
  constexpr int kReachOff[] = {0, SUBTREE_ALL, SUBTREE_ALL | SUBTREE_CHILDREN};
  if (!KnownReach(reach)) return 0;
  int flags = kAllFlags & ~kReachOff[reach];
  if (root == kQsfIncomeCategories) flags &= ~SUBTREE_EXPENSE;
  if (root == kQsfExpenseCategories) flags &= ~SUBTREE_INCOME;
  return flags;
}

int ProjectFlags(int32_t reach) {
  constexpr int kReachOff[] = {0, PRJ_SUBTREE_ALL, PRJ_SUBTREE_ALL | PRJ_SUBTREE_CHILDREN};
  if (!KnownReach(reach)) return 0;
  return kAllFlags & ~kReachOff[reach];
}

// `id` as kQsfGone when it is a record id (above 0) that `table` lacks.
template <class Table>
void ForgetIfGone(const Table* table, int32_t* id) {
  // Markers and 0 are not above 0, so they pass through untouched.
  if (table != nullptr && *id > 0 && table->FindById(*id) == nullptr) *id = kQsfGone;
}

}  // namespace

void ForgetGoneChoices(const CTBAccPerson* persons, const CTBAccountingAccount* accounts, const CTBBillType* categories,
                       const CTBProject* projects, QuickSummaryFilter* filter) {
  ForgetIfGone(persons, &filter->person);
  ForgetIfGone(accounts, &filter->accounting_account);
  ForgetIfGone(categories, &filter->bt_root_id);
  ForgetIfGone(projects, &filter->prj_root_id);
}

void ExpandQuickSummaryRanges(const CTBBillType* categories, const CTBProject* projects, int32_t bill_book,
                              QuickSummaryFilter* filter) {
  filter->vec_bill_type.clear();
  if (categories != nullptr) {
    const auto reach = static_cast<int32_t>(filter->bt_range);
    const int32_t root = filter->bt_root_id;
    // kQsfGone needs its own test: being negative, it would otherwise be passed on as root 0 and
    // select from the whole tree.
    if (root == kQsfGone || (root > 0 && categories->FindById(root) == nullptr)) {
      filter->vec_bill_type.push_back(root);  // gone: no bill names it
    } else {
      // Marker roots are negative and go in as 0, the top of the tree; for income or expense the
      // flags then narrow the kind.
      const bool known = KnownReach(reach) && root > 0;
      categories->GetSubTree(CategoryFlags(root, reach), known ? root : 0, filter->vec_bill_type);
    }
  }
  filter->vec_project.clear();
  if (projects != nullptr) {
    const auto reach = static_cast<int32_t>(filter->project_range);
    const int32_t root = filter->prj_root_id;
    if (root == kQsfGone || (root > 0 && projects->FindById(root) == nullptr)) {
      filter->vec_project.push_back(root);
    } else {
      const bool known = KnownReach(reach) && root > 0;
      projects->GetSubTreeIds(ProjectFlags(reach), known ? root : 0, bill_book, filter->vec_project);
    }
  }
}

std::vector<int32_t> BillRequestIds(const std::vector<int32_t>& counted) {
  return counted.empty() ? std::vector<int32_t>{kQsfGone} : counted;
}

}  // namespace tables
