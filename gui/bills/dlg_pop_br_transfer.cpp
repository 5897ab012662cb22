/*
 * Builds the batch change form from a table of rows. AddDlgPopBRTransfer walks kRows from top to
 * bottom, AddFieldRow turns each entry into two items side by side, and the list and the button
 * that runs the change are added after them. The finished form is catalogued under the same id the
 * constructor passes to its base.
 */
#include "gui/bills/dlg_pop_br_transfer.h"

#include <vector>

#include "gui/kit/dialog_factory.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 510;
constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;
constexpr uint32_t kCheck = kTab | ui::BS_AUTOCHECKBOX;
constexpr uint32_t kCombo = kTab | ui::CBS_DROPDOWNLIST;

// One row on the pitch of 28: the check (or label) that names the field,
// then the field's control.
struct FieldRow {
  // -1 makes the row's name a plain label instead of a check box, as for 金额, which has nothing to
  // tick.
  int check_id;
  const char* check_text;
  int field_id;
  ui::UiItemKind field_kind;
  // For a button this also decides the height, see AddFieldRow; it must not be null, since its
  // first character is read.
  const char* field_text;
  uint32_t field_style;
  int field_width;
};

// The order here is both the order on screen and the order of the items in the form. The type
// takes two rows, one radio button in each, with a check box of its own beside it.
const FieldRow kRows[] = {
    {1067, "变更【人员】", 1033, ui::UiItemKind::kComboBox, "", kCombo, 176},
    {601, "变更【项目】", 1036, ui::UiItemKind::kComboBox, "", kCombo, 176},
    {602, "变更【科目】", 1035, ui::UiItemKind::kComboBox, "", kCombo, 176},
    {1240, "变更【账户】", 1034, ui::UiItemKind::kComboBox, "", kCombo, 176},
    {1239, "变更【时间】", 1039, ui::UiItemKind::kDateTime, "", kTab, 176},
    {1241, "变更【类型】", 1042, ui::UiItemKind::kButton, "收入", kTab | ui::BS_AUTORADIOBUTTON, 56},
    {1242, "变更【类型】", 1043, ui::UiItemKind::kButton, "支出", kTab | ui::BS_AUTORADIOBUTTON, 56},
    {-1, "金额：", 1038, ui::UiItemKind::kEdit, "", kTab, 176},
    {1243, "变更【备注】", 1005, ui::UiItemKind::kEdit, "", kTab, 176},
    {1244, "变更【颜色】", 1072, ui::UiItemKind::kButton, "", kTab, 56},
};

void AddFieldRow(const FieldRow& row, int top, std::vector<ui::UiFormItem>& items) {
  // The colour button has no text and so gets the full 24 like the edits and combos; the radio
  // buttons 收入 and 支出 get 20.
  const bool radio_or_check = row.field_kind == ui::UiItemKind::kButton && row.field_text[0] != '\0';
  const int field_height = radio_or_check ? 20 : 24;
  // Centres the field in the row's 24 units: for 收入, top is 176, so the button spans 178 to 198,
  // level with its check box.
  const int field_top = top + (24 - field_height) / 2;
  if (row.check_id == -1)
    items.push_back({-1, ui::UiItemKind::kStatic, row.check_text, {8, top + 4, 112, top + 20}});
  else
    items.push_back({row.check_id, ui::UiItemKind::kButton, row.check_text, {8, top + 2, 112, top + 22}, kCheck});
  // The widest fields end at 116 + 176 = 292, 8 short of the list that starts at 300.
  items.push_back({row.field_id,
                   row.field_kind,
                   row.field_text,
                   {116, field_top, 116 + row.field_width, field_top + field_height},
                   row.field_style});
}

}  // namespace

CDlgPopBRTransfer::CDlgPopBRTransfer(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void AddDlgPopBRTransfer() {
  ui::UiForm form{kFormId, "批量变更", 600, 352};
  form.items.push_back({1071, ui::UiItemKind::kStatic, "账本：", {8, 12, 292, 28}});
  // The ten rows start at 36, 64 and so on to 288, so the last one ends at 312, level with the
  // bottom of the list.
  int top = 36;
  for (const FieldRow& row : kRows) {
    AddFieldRow(row, top, form.items);
    top += 28;
  }
  form.items.push_back({1041, ui::UiItemKind::kListView, "", {300, 8, 592, 312}, kTab});
  form.items.push_back({800, ui::UiItemKind::kButton, "执行变更", {512, 320, 592, 344}, kTab | ui::BS_DEFPUSHBUTTON});
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(48, [] { return new CDlgPopBRTransfer(nullptr); });
}
