/*
 * Lets the user tick and reorder column captions in a one-column check list. RunFieldSel runs a
 * fresh dialog over the caller's lists: FillRows copies the captions into rows and ticks the shown
 * ones, the move buttons swap neighbouring rows, and OnOK reads the ticks back. Between those two
 * ends the rows themselves hold the order and the ticks, so a move leaves the caller's lists
 * alone. The move buttons depend on the selected row, so UpdateMoveButtons has to follow a change
 * of selection.
 */
#include "gui/bills/dlg_pop_field_sel.h"

#include <cstdio>
#include <string>

#include "base/text/fixed_field.h"
#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormFieldSel = 504;
constexpr int kListField = 1070;
constexpr int kButtonUp = 1195;
constexpr int kButtonDown = 1196;
constexpr int kListTypeFieldSel = 15;

// The first row whose caption equals `caption`, else the first that begins
// with it, else -1: a prefix alone would tick "收入/支出 次数" for "收入"
// when that row stands above it.
int RowOfCaption(const FieldSelLists& lists, const std::string& caption) {
  for (size_t row = 0; row < lists.all.size(); ++row) {
    if (lists.all[row] == caption) return static_cast<int>(row);
  }
  // The comparison covers at most the first caption.size() bytes of a row, so a row shorter than
  // the caption does not match, while the caption "备注" finds a row "备注说明".
  for (size_t row = 0; row < lists.all.size(); ++row) {
    if (lists.all[row].compare(0, caption.size(), caption) == 0) return static_cast<int>(row);
  }
  return -1;
}

}  // namespace

CDlgPopFieldSel::CDlgPopFieldSel(FieldSelLists* lists, ui::CUiWindow* parent)
    : CDlgBase(kFormFieldSel, parent), lists_(lists), list_("CDlgPopFieldSel::m_ListField", 23, kListTypeFieldSel) {}

int CDlgPopFieldSel::RunFieldSel(FieldSelLists* lists, ui::CUiWindow* parent) {
  CDlgPopFieldSel dialog(lists, parent);
  return dialog.DoModal();
}

void CDlgPopFieldSel::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kListField, list_); }

bool CDlgPopFieldSel::OnInitDialog() {
  CDlgBase::OnInitDialog();
  list_.SetAutoRange(true);
  // At most one row is selected: UpdateMoveButtons and MoveSelected both take the first selected
  // row as the whole selection.
  list_.ModifyListStyle(0, ui::LVS_SINGLESEL);
  list_.SetExtendedStyle(ui::LVS_EX_FULLROWSELECT | ui::LVS_EX_CHECKBOXES | ui::LVS_EX_GRIDLINES);
  ListColumn_Ex column;
  column.lc.index = 0;
  base::CopyToField(column.lc.name, "field");
  base::CopyToField(column.lc.caption, "字段");
  column.lc.format = 1;
  column.lc.width = 250;
  column.lc.width_rate = 100;
  column.lc.min_width = 80;
  list_.SetColumns(&column, 1);
  FillRows();
  // Auto range refits the column to the list's width.
  UpdateMoveButtons();
  return true;
}

void CDlgPopFieldSel::FillRows() {
  if (lists_ == nullptr) return;
  for (const std::string& caption : lists_->all) list_.InsertItem(list_.GetItemCount(), caption.c_str());
  // A shown caption without a row is skipped, and a repeated one ticks the same row again.
  for (const std::string& caption : lists_->shown) {
    const int row = RowOfCaption(*lists_, caption);
    if (row >= 0) list_.SetCheck(row, true);
  }
}

void CDlgPopFieldSel::UpdateMoveButtons() {
  const int row = list_.GetNextItem(-1, ui::LVNI_SELECTED);
  const int last = list_.GetItemCount() - 1;
  const bool up = row > 0;
  // With three rows, row 0 gives up false and down true, row 2 the reverse, and no selection (-1)
  // turns both off. On a sole row last is 0 too, so down stays on and MoveSelected refuses the
  // step.
  const bool down = row >= 0 && !(row == last && row != 0);
  if (CUiWindow* button = GetDlgItem(kButtonUp)) button->EnableWindow(up);
  if (CUiWindow* button = GetDlgItem(kButtonDown)) button->EnableWindow(down);
}

void CDlgPopFieldSel::MoveSelected(int step) {
  const int row = list_.GetNextItem(-1, ui::LVNI_SELECTED);
  const int other = row + step;
  // The row < 0 test is needed on its own: with nothing selected row is -1, and a step of 1 gives
  // other 0, which passes the range checks.
  if (row < 0 || other < 0 || other >= list_.GetItemCount()) return;
  // Saved first, because the writes below overwrite this row's text and tick.
  const std::string text = list_.GetItemText(row, 0);
  const bool checked = list_.GetCheck(row);
  list_.SetItemText(row, 0, list_.GetItemText(other, 0).c_str());
  list_.SetCheck(row, list_.GetCheck(other));
  list_.SetItemText(other, 0, text.c_str());
  list_.SetCheck(other, checked);
  list_.SetItemState(row, 0, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
  list_.SetItemState(other, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
  list_.EnsureVisible(other);
  list_.SetFocus();
  UpdateMoveButtons();
}

void CDlgPopFieldSel::OnOK() {
  if (lists_ != nullptr) {
    // Captions already in chosen stay in front, as nothing clears it here.
    for (int row = 0; row < list_.GetItemCount(); ++row) {
      if (list_.GetCheck(row)) lists_->chosen.push_back(list_.GetItemText(row, 0));
    }
  }
  CDlgBase::OnOK();
}

bool CDlgPopFieldSel::OnCommand(int id, int code) {
  if (code == ui::BN_CLICKED && (id == kButtonUp || id == kButtonDown)) {
    MoveSelected(id == kButtonUp ? -1 : 1);
    return true;
  }
  return CDlgBase::OnCommand(id, code);
}

bool CDlgPopFieldSel::OnNotify(int id, ui::UiNotify& notify) {
  if (id == kListField && notify.code == ui::LVN_ITEMCHANGED) UpdateMoveButtons();
  return CDlgBase::OnNotify(id, notify);
}

void AddDlgPopFieldSel() {
  ui::UiForm form{kFormFieldSel, "字段选择器", 360, 320};
  form.items = {
      {kListField, ui::UiItemKind::kListView, "", {8, 8, 264, 312}, ui::WS_VISIBLE | ui::WS_TABSTOP},
      {kButtonUp, ui::UiItemKind::kButton, "上移", {272, 8, 352, 32}, ui::WS_VISIBLE | ui::WS_TABSTOP},
      {kButtonDown, ui::UiItemKind::kButton, "下移", {272, 36, 352, 60}, ui::WS_VISIBLE | ui::WS_TABSTOP},
      {ui::IDOK,
       ui::UiItemKind::kButton,
       "完成",
       {272, 288, 352, 312},
       ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(kDlgFieldSel, [] { return new CDlgPopFieldSel(nullptr, nullptr); });
}
