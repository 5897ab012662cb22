/*
 * Runs a find page that shows one list of conditions, with the form, combo and list ids and the
 * vector to show all taken from a FindConTabForm. AddFindConTabForm catalogues that form, which
 * the page's window needs. Opening the window binds the list, records the anchors and subscribes
 * the list; destroying it takes the subscription back. SetView then writes conditions into list
 * rows, while Enter and Esc go on to the find.
 */
#include "gui/find_stats/dlg_tab_find_con.h"

#include <cstdio>

#include "gui/find_stats/find_tab_pages.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kButtonField = 1254;
constexpr int kLabelCompare = 1255;
constexpr int kLabelValue = 1256;
constexpr int kEditField = 1251;
constexpr int kEditValue = 1253;
constexpr int kButtonAdd = 1016;

// Row 0 stays, row 1 stays, row 2 (the list) takes the height change.
LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 100}};

}  // namespace

// Keeps a reference to `form`, which must therefore outlive the page. The rates in row 1 share out
// the width change: when the page grows by 100, the combo moves 33 and grows 33, the value edit
// moves 66 and grows 34, and the button moves the full 100.
CDlgTabFindCon::CDlgTabFindCon(const FindConTabForm& form)
    : CDlgBase(form.form_id, nullptr),
      form_(form),
      list_(form.state_key, 23, 25),
      controls_{{0, kButtonField, 0, 0}, {0, kLabelCompare, 33, 0},  {0, kLabelValue, 66, 0},
                {1, kEditField, 0, 33},  {1, form.combo_id, 33, 33}, {1, kEditValue, 66, 34},
                {1, kButtonAdd, 100, 0}, {2, form.list_id, 0, 100}} {}

// The base's destructor would drop a live window without OnDestroy and
// leave the pool calling into this freed object.
CDlgTabFindCon::~CDlgTabFindCon() {
  if (IsWindow()) DestroyWindow();
}

void CDlgTabFindCon::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(form_.list_id, list_); }

bool CDlgTabFindCon::OnInitDialog() {
  // InitLayout sorts both tables in place and keeps pointers to them, so controls_ must not be
  // resized afterwards.
  InitLayout(g_rows, 3, controls_.data(), static_cast<int>(controls_.size()));
  SubscribeFindTabList(list_);
  return true;
}

void CDlgTabFindCon::OnDestroy() {
  UnsubscribeFindTabList(list_);
  CDlgBase::OnDestroy();
}

void CDlgTabFindCon::OnOK() { PassCommandToFind(*this, ui::IDOK); }

void CDlgTabFindCon::OnCancel() { PassCommandToFind(*this, ui::IDCANCEL); }

void CDlgTabFindCon::SetView(const View_ComplexFind& view) {
  const std::vector<FindCondition>& conditions = view.*form_.conditions;
  for (size_t i = 0; i < conditions.size(); ++i) ShowCondition(static_cast<int>(i), conditions[i]);
}

void CDlgTabFindCon::ShowCondition(int row, const FindCondition& condition) {
  // Rows are filled in ascending order: with 2 rows in the list and 3 conditions, rows 0 and 1 are
  // rewritten and row 2 is inserted.
  if (row >= list_.GetItemCount())
    list_.InsertItem(row, condition.object);
  else
    list_.SetItemText(row, 0, condition.object);
  list_.SetItemText(row, 1, condition.field);
  // Room for a 32-bit int: "-2147483648" takes 11 characters and the terminator.
  char compare[16];
  std::snprintf(compare, sizeof compare, "%d", static_cast<int>(condition.comp_operate));
  list_.SetItemText(row, 2, compare);
  list_.SetItemText(row, 3, condition.comp_value);
}

void AddFindConTabForm(const FindConTabForm& form) {
  constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;
  ui::UiForm page{form.form_id, "", kFindTabPageWidth, kFindTabPageHeight, ui::UiFormKind::kChild};
  page.items = {
      {kButtonField, ui::UiItemKind::kButton, "字段▼", {8, 8, 100, 32}, kTab},
      {kLabelCompare, ui::UiItemKind::kStatic, "条件", {104, 12, 196, 28}},
      {kLabelValue, ui::UiItemKind::kStatic, "值", {200, 12, 292, 28}},
      {kEditField, ui::UiItemKind::kEdit, "", {8, 36, 100, 60}, kTab},
      {form.combo_id, ui::UiItemKind::kComboBox, "", {104, 36, 196, 60}, kTab | ui::CBS_DROPDOWNLIST},
      {kEditValue, ui::UiItemKind::kEdit, "", {200, 36, 292, 60}, kTab},
      {kButtonAdd, ui::UiItemKind::kButton, "添加到列表", {296, 36, 376, 60}, kTab},
      {form.list_id, ui::UiItemKind::kListView, "", {8, 64, 376, 192}, kTab},
  };
  ui::UiFormCatalog::Add(page);
}
