// CZELUser: the page heads of one account, person, category or project,
// each with its record's name and the sums of its bills.

#include <algorithm>
#include <cstring>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/runtime/fixed_text.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "tables/views/id_set.h"

namespace {

constexpr const char* kPageIcon = "./pic/__single_head.png";

struct BillSums {
  double income = 0;
  double expense = 0;  // 0 or negative
  double total = 0;    // every amount
};

// Writes the name of `record`, the icon and the sums into one page head.
// A page whose record is gone shows an empty name with the sums of the
// bills that still name it.
template <class Record>
void WriteHead(const Record* record, const BillSums& sums, FmtRsSingleBillType* head) {
  std::memset(head->name, 0, sizeof(head->name));
  fixed_text::CopyNameOf(head->name, record);
  head->icon_path = kPageIcon;
  head->d_total = sums.total;
}

template <class Record, class Head>
void WriteHead(const Record* record, const BillSums& sums, Head* head) {
  std::memset(head->name, 0, sizeof(head->name));
  fixed_text::CopyNameOf(head->name, record);
  head->icon_path = kPageIcon;
  head->d_income = sums.income;
  head->d_expense = sums.expense;
}

// The ids of a sub-tree as a set; a start that is gone from its table
// still counts the bills that name it.
tables::IdSet TreeSet(int32_t start, std::vector<int32_t> ids) {
  if (ids.empty()) ids.push_back(start);
  std::sort(ids.begin(), ids.end());
  return tables::IdSet(std::move(ids));
}

}  // namespace

// The bills are walked in place, in id order (the order the sums were
// always taken in); nothing is copied.
template <class Page, class RecordOf, class InPage>
void CZELUserImpl::RefreshPages(RecordOf record_of, InPage in_page) {
  CGuiDataPool* pool = GetDataPool();
  if (pool == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  std::vector<void*> pages;
  pool->ModifyDataOfType(batch, MdClassOf<Page>(), &pages);
  int32_t count = 0;
  const TB_BillRecord* bills = bill_records_.GetRecords(&count);
  for (void* data : pages) {
    auto* page = static_cast<Page*>(data);
    if (page == nullptr) continue;
    const auto wanted = in_page(page->id);
    BillSums sums;
    for (int32_t i = 0; i < count; ++i) {
      if (!wanted(bills[i])) continue;
      // An amount of 0.001 or less is an expense.
      (bills[i].money > 0.001 ? sums.income : sums.expense) += bills[i].money;
      sums.total += bills[i].money;
    }
    WriteHead(record_of(page->id), sums, page);
  }
  pool->EndUpdate(batch);
}

void CZELUserImpl::RefreshSingleAccountPages() {
  RefreshPages<FmtRsSingleAcc>(
      [this](int32_t id) { return (accounts_.FindById(id)); },
      [](int32_t id) { return [id](const TB_BillRecord& bill) { return bill.accounting_account == id; }; });
}

void CZELUserImpl::RefreshSinglePersonPages() {
  RefreshPages<FmtRsSinglePerson>(
      [this](int32_t id) { return (persons_.FindById(id)); },
      [](int32_t id) { return [id](const TB_BillRecord& bill) { return bill.person == id; }; });
}

// A category page counts the bills of the category and all its descendants.
void CZELUserImpl::RefreshSingleBillTypePages() {
  RefreshPages<FmtRsSingleBillType>(
      [this](int32_t id) { return (bill_types_.FindById(id)); },
      [this](int32_t id) {
        std::vector<int32_t> tree;
        if (bill_types_.FindById(id) != nullptr)
          bill_types_.GetSubTree(SUBTREE_INCOME | SUBTREE_EXPENSE | SUBTREE_SELF | SUBTREE_ALL, id, tree);
        return [ids = TreeSet(id, std::move(tree))](const TB_BillRecord& bill) { return ids.Has(bill.bill_type); };
      });
}

// A project page counts the bills of the project and all its descendants.
void CZELUserImpl::RefreshSingleProjectPages() {
  RefreshPages<FmtRsSingleProject>(
      [this](int32_t id) { return (projects_.FindById(id)); },
      [this](int32_t id) {
        std::vector<int32_t> tree;
        const TB_Project* project = projects_.FindById(id);
        if (project != nullptr)
          projects_.GetSubTreeIds(PRJ_SUBTREE_SELF | PRJ_SUBTREE_ALL, id, project->bill_book, tree);
        return [ids = TreeSet(id, std::move(tree))](const TB_BillRecord& bill) { return ids.Has(bill.project); };
      });
}
