/*
 * Builds a form of two buttons in code, catalogues it under the number the constructor passes to
 * its base, and registers a factory for the dialog.
 */
#include "gui/update/dlg_live_update.h"

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 168;

}  // namespace

CDlgLiveUpdate::CDlgLiveUpdate(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void AddDlgLiveUpdate() {
  constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;
  ui::UiForm form{kFormId, "Dialog", 256, 96};
  form.items = {
      {ui::IDOK, ui::UiItemKind::kButton, "OK", {92, 64, 168, 88}, kTab | ui::BS_DEFPUSHBUTTON},
      {ui::IDCANCEL, ui::UiItemKind::kButton, "Cancel", {172, 64, 248, 88}, kTab},
  };
  ui::UiFormCatalog::Add(form);
  // The number 8 has to agree with GetDlgId.
  RegisterDialogFactory(8, [] { return new CDlgLiveUpdate(nullptr); });
}
