// The row fillers: colours and row counts of the lists drawn on demand, the
// real rows of the account and person lists, and the listeners with no
// effect.

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <vector>

#include "base/time/time_format.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/zel_gui_dis_func/lists/cell_text.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/lists/list_whole_text.h"
#include "md/accounting_dto.h"

namespace {

constexpr int32_t kNoColor = -1;

CDataListCtrl* ListOf(GuiDataListener* listener) { return ListOfOwner(listener->owner); }

// The colour with each of its three channels inverted.
ui::COLORREF Complement(int32_t color) { return ~static_cast<ui::COLORREF>(color) & 0xFFFFFFu; }

// A colour of DisBillRecord and the header position of the cell it paints.
struct ColorCell {
  int column;
  int32_t DisBillRecord::*color;
};

// The colour of DisBillRecord shown in the column of bill-record `field`;
// null for a field without one (the creator's and modifier's colours are
// not shown).
int32_t DisBillRecord::*ColorOfField(int field) {
  // Bill-record field indices: account 1, project 2, category 3, person 6,
  // comment 7.
  switch (field) {
    case 1: return &DisBillRecord::cor_acc;
    case 2: return &DisBillRecord::cor_project;
    case 3: return &DisBillRecord::cor_bill_type;
    case 6: return &DisBillRecord::cor_user;
    case 7: return &DisBillRecord::cor_br;
    default: return nullptr;
  }
}

// The colours of bill `id` in `colors` (sorted by id), or null.
const DisBillRecord* FindColors(const std::vector<DisBillRecord>& colors, int32_t id) {
  auto it = std::lower_bound(colors.begin(), colors.end(), id,
                             [](const DisBillRecord& entry, int32_t key) { return entry.id < key; });
  return it == colors.end() || it->id != id ? nullptr : &*it;
}

// A bill list's cell colours, read from its pool item when the cell is
// painted, so a refill of many bills touches none of them: the colour as
// background, its complement as text.
bool BillCellColor(CDataListCtrl* list, int row, int column, ui::COLORREF* text, ui::COLORREF* background) {
  int32_t DisBillRecord::*color = ColorOfField(list->GetColumnField(column));
  if (color == nullptr) return false;
  const auto* bills = static_cast<const VEC_BillRecord*>(dis_func::ListItemData(list, MdClassOf<VEC_BillRecord>()));
  if (bills == nullptr || !bills->b_show_color) return false;
  const BillRecord* bill = dis_func::RowOf(bills->vec_bill_record, row);
  if (bill == nullptr) return false;
  const DisBillRecord* colors = FindColors(bills->vec_dis_br, bill->id);
  if (colors == nullptr || colors->*color == kNoColor) return false;
  *text = Complement(colors->*color);
  *background = static_cast<ui::COLORREF>(colors->*color);
  return true;
}

// Sets the row count of a list drawn on demand and what its columns show
// whole, which the new rows may have changed.
void SetRowCount(GuiDataListener* listener, size_t count, ListWholeTextFn whole) {
  CDataListCtrl* list = ListOf(listener);
  list->SetItemCount(static_cast<int>(count));
  list->SetWholeTextCallback(whole);
}

// Where the records of the pool item `Items` (in its member `records`)
// that `list` listens to keep their ids, read when the list asks.
template <class Items, auto records>
ListRowIds RecordIdsOf(CDataListCtrl* list) {
  const auto* items = static_cast<const Items*>(dis_func::ListItemData(list, MdClassOf<Items>()));
  if (items == nullptr || (items->*records).empty()) return ListRowIds{};
  const auto& first = (items->*records).front();
  static_assert(std::is_same_v<decltype(first.id), int32_t>);
  return ListRowIds{reinterpret_cast<const char*>(&first.id), sizeof(first), (items->*records).size()};
}

// Sets the row count of a list drawn on demand whose rows show the records
// of the pool item `Items`, keeping the selection on the records the user
// chose; the ids stay in the pool item until the list needs one.
template <class Items, auto records>
void RefillRows(GuiDataListener* listener, const Items& items, ListWholeTextFn whole) {
  CDataListCtrl* list = ListOf(listener);
  list->BeginRefill();
  list->SetItemCount(static_cast<int>((items.*records).size()));
  list->EndRefill(&RecordIdsOf<Items, records>);
  list->SetWholeTextCallback(whole);
}

// Writes row `row` of `list`: adds it when missing, sets the text of each
// field that the list shows and the record's id as the item data.
class RowWriter {
 public:
  RowWriter(CDataListCtrl* list, int row) : list_(list), row_(row) {
    if (list_->GetItemCount() <= row_) list_->InsertItem(row_, "");
  }
  void Text(int field, const char* text) {
    const int column = list_->FindColumnByField(field);
    if (column >= 0) list_->SetItemText(row_, column, text);
  }
  void Money(int field, double value) {
    std::snprintf(buffer_, sizeof buffer_, "%.2lf", value);
    Text(field, buffer_);
  }
  // "in / out", as the transfer column shows them.
  void MoneyPair(int field, double in, double out) {
    std::snprintf(buffer_, sizeof buffer_, "%.2lf / %.2lf", in, out);
    Text(field, buffer_);
  }
  // Local wall-clock seconds, printed as they are.
  void Time(int field, int32_t value) { Text(field, base::FormatDateTimeInto(buffer_, sizeof buffer_, value)); }
  void Id(int32_t id) { list_->SetItemData(row_, id); }

 private:
  CDataListCtrl* list_;
  int row_;
  char buffer_[256];
};

}  // namespace

void FillBillRecordList(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  CDataListCtrl* list = ListOf(listener);
  const auto* bills = static_cast<const VEC_BillRecord*>(data);
  list->ClearCellColors();
  list->SetCellColorCallback(&BillCellColor);
  RefillRows<VEC_BillRecord, &VEC_BillRecord::vec_bill_record>(listener, *bills, &BillListWholeText);
  // A count that did not change repaints nothing; the colours may have.
  if (list->IsWindow()) list->Invalidate();
}

void FillDaySummaryList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_DaySummaryBase*>(data)->vec_summary.size(), &DaySummaryWholeText);
}
void FillMonthSummaryList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_MonthSummaryBase*>(data)->vec_summary.size(), &MonthSummaryWholeText);
}
void FillQuarterSummaryList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_QuarterSummaryBase*>(data)->vec_summary.size(), &QuarterSummaryWholeText);
}
void FillHalfYearSummaryList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_HalfYearSummaryBase*>(data)->vec_summary.size(),
              &HalfYearSummaryWholeText);
}
void FillYearSummaryList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_YearSummaryBase*>(data)->vec_summary.size(), &YearSummaryWholeText);
}
void FillAutomationList(GuiDataListener* listener, const MdClassDef*, void* data) {
  RefillRows<VEC_BRAutomation, &VEC_BRAutomation::vec_bra>(listener, *static_cast<const VEC_BRAutomation*>(data),
                                                           &RuleListWholeText);
}
void FillAutomationPointList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_BRAPoint*>(data)->vec_point.size(), &EveryFieldWholeText);
}

void FillAccountList(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  CDataListCtrl* list = ListOf(listener);
  const auto& accounts = static_cast<const VEC_AccountingAccount*>(data)->vec_acc;
  list->ClearCellColors();
  list->BeginRefill();
  for (size_t i = 0; i < accounts.size(); ++i) {
    const AccountingAccount& account = accounts[i];
    RowWriter row(list, static_cast<int>(i));
    row.Text(0, account.person);
    row.Text(1, account.name);
    row.Text(2, account.image);
    row.Money(3, account.initial_money);
    row.Money(4, account.balance);
    row.Money(5, account.total_income);
    row.Money(6, account.total_expense);
    row.MoneyPair(7, account.transfer_in, account.transfer_out);
    row.Text(8, account.comment);
    row.Id(account.id);
  }
  // Rows past the last record stay until the page trims them; they show
  // no record meanwhile.
  list->EndRefill(dis_func::IdsOf(accounts));
  list->SetWholeTextCallback(&AccountListWholeText);
}

void FillPersonList(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  CDataListCtrl* list = ListOf(listener);
  const auto& persons = static_cast<const VEC_AccPerson*>(data)->vec_acc_person;
  list->ClearCellColors();
  list->BeginRefill();
  for (size_t i = 0; i < persons.size(); ++i) {
    const AccPerson& person = persons[i];
    RowWriter row(list, static_cast<int>(i));
    row.Text(0, person.name);
    row.Text(1, person.comment);
    row.Text(2, person.creator);
    row.Time(3, person.t_create);
    row.Text(4, person.modifier);
    row.Time(5, person.t_last_modify);
    row.Id(person.id);
  }
  list->EndRefill(dis_func::IdsOf(persons));
  list->SetWholeTextCallback(&PersonListWholeText);
}

void ShowMgrUsers(GuiDataListener*, const MdClassDef*, void*) {}
void ShowMgrProfiles(GuiDataListener*, const MdClassDef*, void*) {}
void ShowMgrRoles(GuiDataListener*, const MdClassDef*, void*) {}
