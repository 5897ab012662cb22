/*
 * Lays out a child page holding a list and a filter combo, then catalogues the form and registers
 * a factory that makes the page. The item ids tie the form's controls to the members bound in
 * DoDataExchange.
 */
#include "gui/organizer/dlg_alerts.h"

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 154;
constexpr int kComboFilter = 1019;
constexpr int kListAlerts = 1070;
constexpr const char* kFilters[] = {"所有", "仅已确认", "仅未确认"};

}  // namespace

CDlgAlerts::CDlgAlerts(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void CDlgAlerts::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kListAlerts, m_ListAlerts);
  dx.Bind(kComboFilter, m_ComboFilter);
}

bool CDlgAlerts::OnInitDialog() {
  CDlgBase::OnInitDialog();
  // The filter's items are part of the form, as a template's combo data.
  for (const char* filter : kFilters) m_ComboFilter.AddString(filter);
  return true;
}

void AddDlgAlerts() {
  ui::UiForm form{kFormId, "", 400, 300, ui::UiFormKind::kChild};
  // Rectangles are left, top, right, bottom; the two hidden buttons lie inside the list's area, so
  // showing them means shortening the list first.
  form.items = {
      {-1, ui::UiItemKind::kStatic, "历史提醒列表:", {8, 12, 108, 28}},
      {kComboFilter,
       ui::UiItemKind::kComboBox,
       "",
       {112, 8, 232, 32},
       ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST},
      {kListAlerts, ui::UiItemKind::kListView, "", {8, 36, 392, 292}, ui::WS_VISIBLE | ui::WS_TABSTOP},
      // Hidden: Enter and Esc still reach them.
      {ui::IDOK, ui::UiItemKind::kButton, "OK", {232, 268, 312, 292}, ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
      {ui::IDCANCEL, ui::UiItemKind::kButton, "Cancel", {316, 268, 392, 292}, ui::WS_TABSTOP},
  };
  ui::UiFormCatalog::Add(form);
  // The number equals what GetDlgId answers; keep the two in step.
  RegisterDialogFactory(2, [] { return new CDlgAlerts(nullptr); });
}
