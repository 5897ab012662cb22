/*
 * Reports a failed business call in an OK box, in the caller's own words or else with the text
 * that the result table has for the code.
 */
#include "gui/kit/result_box.h"

#include "biz_fa_src/runtime/result_text_table.h"
#include "ui/windows/ui_modal_hook.h"

void ShowResultBox(ui::CUiWindow* owner, int32_t code) {
  if (code == 0) return;
  // The same table CZELSystem::get_err_description reads.
  ui::UiMessageBox(owner, CResultTextTable::Get().Lookup(code), "", platform::MB_OK);
}

void ShowResultBox(ui::CUiWindow* owner, int32_t code, const char* reason) {
  if (code == 0) return;
  if (reason == nullptr || *reason == '\0') {
    ShowResultBox(owner, code);
    return;
  }
  ui::UiMessageBox(owner, reason, "", platform::MB_OK);
}
