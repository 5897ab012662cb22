#include "gui/kit/result_box.h"

#include "biz_fa_src/runtime/result_text_table.h"
#include "ui/windows/ui_modal_hook.h"

void ShowResultBox(ui::CUiWindow* owner, int32_t code) {
  if (code == 0) return;
  // The same table CZELSystem::get_err_description reads.
  ui::UiMessageBox(owner, CResultTextTable::Get().Lookup(code), "", platform::MB_OK);
}
