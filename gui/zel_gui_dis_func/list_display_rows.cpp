// The row fillers: colours and row counts of the lists drawn on demand, the
// real rows of the account and person lists, and the listeners with no
// effect.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/time/time_format.h"
#include "gui/controls/data_list_ctrl.h"
#include "gui/zel_gui_dis_func/list_display.h"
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

// The colours that show in `list`, in the order of their columns, so that
// each row's entries follow the list's sorted colour entries. A field the
// list does not hold would show nothing and is left out.
std::vector<ColorCell> ShownColorCells(const CDataListCtrl* list) {
  // Bill-record field indices: person 6, account 1, project 2, category 3,
  // comment 7. The creator's and modifier's colours are not shown.
  const struct {
    int field;
    int32_t DisBillRecord::*color;
  } kFields[] = {{6, &DisBillRecord::cor_user},
                 {1, &DisBillRecord::cor_acc},
                 {2, &DisBillRecord::cor_project},
                 {3, &DisBillRecord::cor_bill_type},
                 {7, &DisBillRecord::cor_br}};
  std::vector<ColorCell> cells;
  for (const auto& f : kFields) {
    const int column = list->FindColumnByField(f.field);
    if (column >= 0) cells.push_back({column, f.color});
  }
  std::sort(cells.begin(), cells.end(), [](const ColorCell& a, const ColorCell& b) { return a.column < b.column; });
  return cells;
}

// Finds the colours of bills by id in `colors` (sorted by id): a binary
// search, after a look at the neighbours of the last one found, since the
// bills mostly come in id order, ascending or descending.
class ColorFinder {
 public:
  explicit ColorFinder(const std::vector<DisBillRecord>& colors) : colors_(colors) {}
  const DisBillRecord* Find(int32_t id) {
    if (last_ + 1 < colors_.size() && colors_[last_ + 1].id == id) return &colors_[++last_];
    if (last_ > 0 && last_ <= colors_.size() && colors_[last_ - 1].id == id) return &colors_[--last_];
    auto it = std::lower_bound(colors_.begin(), colors_.end(), id,
                               [](const DisBillRecord& entry, int32_t key) { return entry.id < key; });
    if (it == colors_.end() || it->id != id) return nullptr;
    last_ = static_cast<size_t>(it - colors_.begin());
    return &*it;
  }

 private:
  const std::vector<DisBillRecord>& colors_;
  size_t last_ = static_cast<size_t>(-1);  // none yet: the first look is at entry 0
};

void SetRowCount(GuiDataListener* listener, size_t count) { ListOf(listener)->SetItemCount(static_cast<int>(count)); }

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
  if (bills->b_show_color) {
    const std::vector<ColorCell> cells = ShownColorCells(list);
    ColorFinder finder(bills->vec_dis_br);
    const int rows = static_cast<int>(bills->vec_bill_record.size());
    for (int row = 0; row < rows; ++row) {
      const DisBillRecord* colors = finder.Find(bills->vec_bill_record[static_cast<size_t>(row)].id);
      if (colors == nullptr) continue;
      for (const ColorCell& cell : cells) {
        const int32_t color = colors->*cell.color;
        if (color != kNoColor)
          list->SetCellColor(row, cell.column, Complement(color), static_cast<ui::COLORREF>(color));
      }
    }
  }
  list->SetItemCount(static_cast<int>(bills->vec_bill_record.size()));
  // A count that did not change repaints nothing; the colours may have.
  if (list->IsWindow()) list->Invalidate();
}

void FillDaySummaryList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_DaySummaryBase*>(data)->vec_summary.size());
}
void FillMonthSummaryList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_MonthSummaryBase*>(data)->vec_summary.size());
}
void FillQuarterSummaryList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_QuarterSummaryBase*>(data)->vec_summary.size());
}
void FillHalfYearSummaryList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_HalfYearSummaryBase*>(data)->vec_summary.size());
}
void FillYearSummaryList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_YearSummaryBase*>(data)->vec_summary.size());
}
void FillAutomationList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_BRAutomation*>(data)->vec_bra.size());
}
void FillAutomationPointList(GuiDataListener* listener, const MdClassDef*, void* data) {
  SetRowCount(listener, static_cast<const VEC_BRAPoint*>(data)->vec_point.size());
}

void FillAccountList(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  CDataListCtrl* list = ListOf(listener);
  const auto& accounts = static_cast<const VEC_AccountingAccount*>(data)->vec_acc;
  list->ClearCellColors();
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
}

void FillPersonList(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  CDataListCtrl* list = ListOf(listener);
  const auto& persons = static_cast<const VEC_AccPerson*>(data)->vec_acc_person;
  list->ClearCellColors();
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
}

void ShowMgrUsers(GuiDataListener*, const MdClassDef*, void*) {}
void ShowMgrProfiles(GuiDataListener*, const MdClassDef*, void*) {}
void ShowMgrRoles(GuiDataListener*, const MdClassDef*, void*) {}
