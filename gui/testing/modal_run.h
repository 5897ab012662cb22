#pragma once
// Runs a modal dialog under the test driver without ever hanging: the
// drive acts on the shown dialog, and a dialog the drive left open is ended
// with kLeftOpen, so a test that expected it to close fails on the result
// instead of waiting in the dialog's loop for ever.

#include <functional>

#include "ui/dialogs/ui_dialog.h"
#include "ui/testing/ui_test_driver.h"

namespace gui_test {

// The result of a dialog still open when its drive returned.
constexpr int kLeftOpen = -100;

// Runs `dialog` (form `form_id`) modally with `drive` inside its loop; the
// dialog's result, or kLeftOpen.
inline int RunModalDriven(ui::CUiTestDriver& driver, ui::CUiDialog& dialog, const std::function<void()>& drive) {
  driver.ExpectDialog(dialog.GetFormId(), [&](ui::CUiDialog& shown) {
    drive();
    if (shown.IsRunningModal()) shown.EndDialog(kLeftOpen);
  });
  return dialog.DoModal();
}

// True while `dialog` runs: after the queued work of the last input ran.
inline bool StillOpen(ui::CUiTestDriver& driver, const ui::CUiDialog& dialog) {
  driver.Flush();
  return dialog.IsRunningModal();
}

}  // namespace gui_test
