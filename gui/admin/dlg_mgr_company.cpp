/*
 * Describes the company form as a table of controls and makes the dialog creatable by its number.
 * AddDlgMgrCompany has to run before dialog 14 is asked for, because it catalogues the form the
 * constructor names and registers the factory under that number. The window class itself adds only
 * one command rule on top of its base.
 */
#include "gui/admin/dlg_mgr_company.h"

#include "gui/kit/dialog_factory.h"
#include "ui/lists/ui_list_view.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 140;
constexpr int kButtonModify = 1012;

}  // namespace

CDlgMgrCompany::CDlgMgrCompany(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

bool CDlgMgrCompany::OnCommand(int id, int code) {
  // The button counts as handled whatever notification code comes with it, so the base class sees
  // only the other ids.
  if (id == kButtonModify) return true;  // no behaviour yet
  return CDlgBase::OnCommand(id, code);
}

void AddDlgMgrCompany() {
  using ui::UiItemKind;
  ui::UiForm form{kFormId, "公司信息", 368, 388, ui::UiFormKind::kChild};
  // OK and Cancel below get WS_TABSTOP without WS_VISIBLE, so both exist in the form but stay
  // hidden.
  const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
  // Captions are 16 high and start 4 lower than their 24-high field, which centres them: row 36
  // gives a caption from 40 to 56 beside a field from 36 to 60. Rows step by 28, leaving a gap of
  // 4.
  auto label = [](int top) { return ui::UiRect{8, top + 4, 68, top + 20}; };
  auto field = [](int top) { return ui::UiRect{72, top, 360, top + 24}; };
  form.items = {
      {-1, UiItemKind::kStatic, "姓名：", label(8)},
      {1004, UiItemKind::kEdit, "", field(8), shown},
      {-1, UiItemKind::kStatic, "国家", label(36)},
      {1078, UiItemKind::kEdit, "", field(36), shown},
      {-1, UiItemKind::kStatic, "城市：", label(64)},
      {1079, UiItemKind::kEdit, "", field(64), shown},
      {-1, UiItemKind::kStatic, "地址：", label(92)},
      {1080, UiItemKind::kEdit, "", field(92), shown},
      {-1, UiItemKind::kStatic, "电邮：", label(120)},
      {1002, UiItemKind::kEdit, "", field(120), shown},
      {-1, UiItemKind::kStatic, "电话", label(148)},
      {1082, UiItemKind::kEdit, "", field(148), shown},
      {-1, UiItemKind::kStatic, "备注：", label(176)},
      {1005, UiItemKind::kEdit, "", field(176), shown},
      {-1, UiItemKind::kStatic, "创建日期：", {8, 208, 68, 224}},
      {1081, UiItemKind::kStatic, "", {72, 208, 180, 224}},
      {-1, UiItemKind::kStatic, "创建者：", {188, 208, 248, 224}},
      {1083, UiItemKind::kStatic, "", {252, 208, 360, 224}},
      {-1, UiItemKind::kStatic, "修改日期：", {8, 228, 68, 244}},
      {1084, UiItemKind::kStatic, "", {72, 228, 180, 244}},
      {-1, UiItemKind::kStatic, "修改者：", {188, 228, 248, 244}},
      {1085, UiItemKind::kStatic, "", {252, 228, 360, 244}},
      {-1, UiItemKind::kStatic, "近期日志：", {8, 252, 68, 268}},
      {1070, UiItemKind::kListView, "", {8, 272, 360, 348}, shown | ui::LVS_REPORT},
      {kButtonModify, UiItemKind::kButton, "修改", {288, 356, 360, 380}, shown},
      {ui::IDOK, UiItemKind::kButton, "确定", {136, 356, 208, 380}, ui::WS_TABSTOP},
      {ui::IDCANCEL, UiItemKind::kButton, "取消", {212, 356, 284, 380}, ui::WS_TABSTOP},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(14, [] { return new CDlgMgrCompany(nullptr); });
}
