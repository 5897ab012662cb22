/*
 * Lays out a small pop-up of four captioned rows above a button row, and registers the class that
 * binds its input controls. Captions carry the id -1 because no member is bound to them; each
 * input has an id that DoDataExchange repeats, so a changed id has to go through the constant both
 * use.
 */
#include "gui/organizer/dlg_pop_add_alerts.h"

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 159;
constexpr int kEditSubject = 1090;
constexpr int kComboTag = 1091;
constexpr int kDateTime = 1039;
constexpr int kCheckConfirmed = 1067;
constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

}  // namespace

CDlgPopAddAlerts::CDlgPopAddAlerts(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void CDlgPopAddAlerts::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kEditSubject, m_EditSubject);
  dx.Bind(kDateTime, m_DateTime);
  dx.Bind(kComboTag, m_ComboTag);
  dx.Bind(kCheckConfirmed, m_CheckConfirmed);
}

void AddDlgPopAddAlerts() {
  ui::UiForm form{kFormId, "Dialog", 300, 152};
  // Inputs start every 28 units, at 8, 36, 64 and 92, with captions 4 lower; the last caption sits
  // 2 lower, centred on the 20-high check box.
  form.items = {
      {-1, ui::UiItemKind::kStatic, "主题：", {8, 12, 56, 28}},
      {kEditSubject, ui::UiItemKind::kEdit, "", {60, 8, 292, 32}, kTab},
      {-1, ui::UiItemKind::kStatic, "标签：", {8, 40, 56, 56}},
      {kComboTag, ui::UiItemKind::kComboBox, "", {60, 36, 292, 60}, kTab | ui::CBS_DROPDOWN},
      {-1, ui::UiItemKind::kStatic, "时间：", {8, 68, 56, 84}},
      {kDateTime, ui::UiItemKind::kDateTime, "", {60, 64, 292, 88}, kTab},
      {-1, ui::UiItemKind::kStatic, "状态：", {8, 94, 56, 110}},
      {kCheckConfirmed, ui::UiItemKind::kButton, "已确认执行", {60, 92, 292, 112}, kTab | ui::BS_AUTOCHECKBOX},
      // Hidden: Esc still reaches it.
      {ui::IDCANCEL, ui::UiItemKind::kButton, "取消", {128, 120, 208, 144}, ui::WS_TABSTOP},
      {ui::IDOK, ui::UiItemKind::kButton, "保存", {212, 120, 292, 144}, kTab | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(22, [] { return new CDlgPopAddAlerts(nullptr); });
}
