#include "gui/kit/gui_manager.h"

#include "gui/kit/dialog_factory.h"

namespace {

// Lives until the process ends.
CDlgBase* g_pStatPopup = nullptr;

}  // namespace

CDlgBase* CGuiManager::GetStatPopupDlg() {
  if (g_pStatPopup != nullptr) return g_pStatPopup;
  g_pStatPopup = NewDialogById(32);
  // A window that fails to come leaves the object without one.
  if (g_pStatPopup->Create(nullptr)) g_pStatPopup->ShowWindow(ui::SW_HIDE);
  return g_pStatPopup;
}

CGuiManager* GetGuiManager() {
  static CGuiManager manager;
  return &manager;
}
