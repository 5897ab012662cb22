/*
 * Runs the upgrade prompt on the user-interface thread and hands the user's choice back to the
 * calling thread as a yes or no.
 */
#include "gui/update/update_prompt.h"

#include "gui/kit/client_system.h"
#include "gui/update/dlg_pop_update_msg.h"
#include "ui/layout/ui_frame.h"
#include "ui/windows/ui_app.h"

bool AskNewVersion(const UpdateMessage& message) {
  // Starts as a refusal, so only a dialog that ends with OK gives true.
  int result = ui::IDCANCEL;
  // Capturing by reference relies on this call returning only after the lambda has run.
  ui::RunOnUiThread([&message, &result] {
    CDlgPopUpdateMsg dialog(message, GetClientMainFrame());
    result = dialog.DoModal();
  });
  return result == ui::IDOK;
}
