#include "gui/kit/dialog_factory.h"

#include <map>

#include "gui/kit/dlg_blank_page.h"
#include "ui/windows/ui_form.h"

namespace {

// Touched on the user-interface thread only.
std::map<int, DialogCreator>& Creators() {
  static std::map<int, DialogCreator> creators;
  return creators;
}

// Catalogues an empty form for `form_id` when none is, so the blank page
// gets a window.
void EnsureForm(int form_id, ui::UiFormKind kind) {
  if (ui::UiFormCatalog::Find(form_id) != nullptr) return;
  ui::UiFormCatalog::Add(ui::UiForm(form_id, "", 320, 240, kind));
}

CDlgBase* MakeDialog(int dlg_id, ui::UiFormKind kind_if_missing) {
  auto it = Creators().find(dlg_id);
  if (it != Creators().end() && it->second) return it->second();
  EnsureForm(CDlgBlankPage::FormOf(dlg_id), kind_if_missing);
  return new CDlgBlankPage(dlg_id);
}

}  // namespace

// An empty creator removes the class: the id gives a blank page again.
void RegisterDialogFactory(int dlg_id, DialogCreator creator) {
  if (!creator) {
    Creators().erase(dlg_id);
    return;
  }
  Creators()[dlg_id] = std::move(creator);
}

bool IsDialogRegistered(int dlg_id) { return Creators().count(dlg_id) != 0; }

CDlgBase* NewDialogById(int dlg_id) { return MakeDialog(dlg_id, ui::UiFormKind::kPopup); }

CDlgBase* CreateDialogById(int dlg_id, ui::CUiWindow* parent) {
  CDlgBase* dialog = MakeDialog(dlg_id, ui::UiFormKind::kChild);
  dialog->Create(parent);
  return dialog;
}
