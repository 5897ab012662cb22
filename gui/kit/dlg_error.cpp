/*
 * Puts dialog 7 on its form and makes both known to the form catalogue and the dialog factory.
 */
#include "gui/kit/dlg_error.h"

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 169;

}  // namespace

CDlgError::CDlgError(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void AddDlgError() {
  ui::UiForm form{kFormId, "Dialog", 180, 40};
  form.items = {
      {ui::IDOK, ui::UiItemKind::kButton, "OK", {8, 8, 88, 32}, ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
      {ui::IDCANCEL, ui::UiItemKind::kButton, "Cancel", {92, 8, 172, 32}, ui::WS_VISIBLE | ui::WS_TABSTOP},
  };
  ui::UiFormCatalog::Add(form);
  // The maker keeps no hold on the parentless dialog it returns.
  RegisterDialogFactory(7, [] { return new CDlgError(nullptr); });
}
