/*
 * Turns the result of a refused add or update into at most one message box, dropping success and
 * refusals already told before it picks a text.
 */
#include "gui/bills/bill_change_result.h"

#include <cstdio>

#include "base/text/fixed_field.h"
#include "biz_fa_src/runtime/biz_fa_base.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/zel_gui_dis_func/pages/user_call_result.h"
#include "md/accounting_dto.h"
#include "ui/windows/ui_modal_hook.h"

void ShowBillChangeResult(ui::CUiWindow* owner, int32_t result, const BillRecord& sent, bool added) {
  if (result == kBizResultOk) return;
  if (added && g_curUser != nullptr && g_curUser->LastAddRefusalTold()) return;
  if (result != kBizResultBadRelation) {
    ShowUserCallResult(owner, result);
    return;
  }
  // The sign of the amount sent decides the kind: -30 names 支出, and so would 0.
  const char* kind = sent.money > 0 ? "收入" : "支出";
  char text[256];
  std::snprintf(text, sizeof text, "科目“%s”不是%s科目，这笔账单没有保存。请选择一个%s科目。",
                base::FieldText(sent.bill_type).c_str(), kind, kind);
  ui::UiMessageBox(owner, text, "", platform::MB_OK);
}
