// Shows a Yes/No box before any application object exists and exits with
// the answer: the box must take the standard-error form.

#include "platform/message_box.h"
#include "ui/windows/ui_modal_hook.h"

int main() { return ui::UiMessageBox(nullptr, "启动失败", "zel", platform::MB_YESNO | platform::MB_DEFBUTTON2); }
