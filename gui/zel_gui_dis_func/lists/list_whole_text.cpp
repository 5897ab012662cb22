#include "gui/zel_gui_dis_func/lists/list_whole_text.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "base/text/fixed_field.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/zel_gui_dis_func/lists/cell_text.h"
#include "md/accounting_dto.h"

namespace {

// The longest of the list's cells of `field` in `rows`; rows past the end
// are skipped.
std::string LongestOf(CDataListCtrl* list, int field, std::initializer_list<int> rows) {
  const int column = list->FindColumnByField(field);
  std::string longest;
  if (column < 0) return longest;
  for (int row : rows) {
    if (row < 0 || row >= list->GetItemCount()) continue;
    std::string text = list->GetItemText(row, column);
    if (text.size() > longest.size()) longest = std::move(text);
  }
  return longest;
}

// The row of `records` with the largest `key`; -1 when there is none. One
// pass over the records, which a bill list may hold by the hundred thousand.
template <class Records, class Key>
int RowOfLargest(const Records& records, Key key) {
  int best = -1;
  for (size_t i = 0; i < records.size(); ++i) {
    if (best < 0 || key(records[i]) > key(records[static_cast<size_t>(best)])) best = static_cast<int>(i);
  }
  return best;
}

// The bytes of a name kept in a fixed field, which may fill it to the end.
template <size_t N>
size_t NameLength(const char (&name)[N]) {
  return strnlen(name, N);
}

// What a memo column keeps room for of its longest cell `longest`: its
// first characters, and the dots that end it when it is longer.
std::string CommentRoom(const std::string& longest) {
  const std::string first = base::CutGbk(longest, kCommentRoomBytes);
  return first.size() < longest.size() ? first + "..." : first;
}

int Digits(int32_t value) {
  int digits = value < 0 ? 2 : 1;
  for (int64_t rest = value < 0 ? -static_cast<int64_t>(value) : value; rest >= 10; rest /= 10) ++digits;
  return digits;
}

template <class Vec>
std::string SummaryWholeText(CDataListCtrl* list, int field) {
  const auto* sums = static_cast<const Vec*>(dis_func::ListItemData(list, MdClassOf<Vec>()));
  if (sums == nullptr) return {};
  const auto& rows = sums->vec_summary;
  using Row = typename std::decay_t<decltype(rows)>::value_type;
  switch (field) {
    case 0: return LongestOf(list, field, {0});  // the periods of one list are written alike
    case 1: return LongestOf(list, field, {RowOfLargest(rows, [](const Row& r) { return r.d_income; })});
    case 2: return LongestOf(list, field, {RowOfLargest(rows, [](const Row& r) { return -r.d_expense; })});
    case 3:
      return LongestOf(list, field,
                       {RowOfLargest(rows, [](const Row& r) { return r.d_income + r.d_expense; }),
                        RowOfLargest(rows, [](const Row& r) { return -(r.d_income + r.d_expense); })});
    case 4:
      return LongestOf(list, field,
                       {RowOfLargest(rows, [](const Row& r) { return Digits(r.count[0]) + Digits(r.count[1]); })});
    default: return {};
  }
}

}  // namespace

std::string BillListWholeText(CDataListCtrl* list, int field) {
  const auto* bills = static_cast<const VEC_BillRecord*>(dis_func::ListItemData(list, MdClassOf<VEC_BillRecord>()));
  if (bills == nullptr) return {};
  const auto& rows = bills->vec_bill_record;
  // Bill-record field indices: time 0, account 1, project 2, category 3,
  // income 4, expense 5, person 6, comment 7. A name is read whole as
  // well; only the comment may end in "...", after its first characters.
  switch (field) {
    case 0: return LongestOf(list, field, {0});  // every date is written alike
    case 1:
      return LongestOf(list, field,
                       {RowOfLargest(rows, [](const BillRecord& b) { return NameLength(b.accounting_account); })});
    case 2:
      return LongestOf(list, field, {RowOfLargest(rows, [](const BillRecord& b) { return NameLength(b.project); })});
    case 3:
      return LongestOf(list, field, {RowOfLargest(rows, [](const BillRecord& b) { return NameLength(b.bill_type); })});
    case 6:
      return LongestOf(list, field, {RowOfLargest(rows, [](const BillRecord& b) { return NameLength(b.person); })});
    case 4: return LongestOf(list, field, {RowOfLargest(rows, [](const BillRecord& b) { return b.money; })});
    case 5: return LongestOf(list, field, {RowOfLargest(rows, [](const BillRecord& b) { return -b.money; })});
    case 7:
      return CommentRoom(
          LongestOf(list, field, {RowOfLargest(rows, [](const BillRecord& b) { return NameLength(b.comment); })}));
    default: return {};
  }
}

std::string DaySummaryWholeText(CDataListCtrl* list, int field) {
  return SummaryWholeText<VEC_DaySummaryBase>(list, field);
}
std::string MonthSummaryWholeText(CDataListCtrl* list, int field) {
  return SummaryWholeText<VEC_MonthSummaryBase>(list, field);
}
std::string QuarterSummaryWholeText(CDataListCtrl* list, int field) {
  return SummaryWholeText<VEC_QuarterSummaryBase>(list, field);
}
std::string HalfYearSummaryWholeText(CDataListCtrl* list, int field) {
  return SummaryWholeText<VEC_HalfYearSummaryBase>(list, field);
}
std::string YearSummaryWholeText(CDataListCtrl* list, int field) {
  return SummaryWholeText<VEC_YearSummaryBase>(list, field);
}

std::string AccountListWholeText(CDataListCtrl* list, int field) {
  // Account fields: person 0, name 1, opening money 3, balance 4, income 5,
  // expense 6, the transfers in and out 7 and the comment 8.
  if (field == 8) return CommentRoom(list->LongestText(field));
  return field == 0 || field == 1 || (field >= 3 && field <= 7) ? list->LongestText(field) : std::string();
}

std::string PersonListWholeText(CDataListCtrl* list, int field) {
  // Name 0, comment 1, creator 2, created 3, modifier 4, last modified 5.
  return field == 1 ? CommentRoom(list->LongestText(field)) : list->LongestText(field);
}

std::string RuleListWholeText(CDataListCtrl* list, int field) {
  // Field 6 is the amount, 7 the comment.
  if (field == 7) return CommentRoom(list->LongestText(field));
  return field == 6 ? list->LongestText(field) : std::string();
}

std::string EveryFieldWholeText(CDataListCtrl* list, int field) { return list->LongestText(field); }
