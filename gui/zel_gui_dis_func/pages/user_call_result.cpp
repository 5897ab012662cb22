/*
 * Shows a result code with the current user object's error description, or null without a user.
 */
#include "gui/zel_gui_dis_func/pages/user_call_result.h"

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/result_box.h"

void ShowUserCallResult(ui::CUiWindow* owner, int32_t code) {
  ShowResultBox(owner, code, g_curUser != nullptr ? g_curUser->get_extend_err_description() : nullptr);
}
