/*
 * Swaps a dialog's placeholder control for an HTML view and turns "app:" navigations into calls of
 * OnAppLink.
 */
#include "gui/unused/html_ctrl_ex.h"

#include <strings.h>

bool CHtmlCtrlEx::ReplaceStatic(int id, ui::CUiWindow* parent) {
  ui::CUiWindow* control = parent ? parent->GetDlgItem(id) : nullptr;
  if (!control) return false;
  const ui::UiRect outer = control->GetWindowRect();
  const ui::UiPoint top_left = parent->ScreenToClient({outer.left, outer.top});
  const ui::UiPoint bottom_right = parent->ScreenToClient({outer.right, outer.bottom});
  // The rectangle is read before this, since the window is gone afterwards; the id is then free
  // for the view.
  control->DestroyWindow();
  return CreateAsItem(parent, id, {top_left.x, top_left.y, bottom_right.x, bottom_right.y}, ui::WS_VISIBLE);
}

void CHtmlCtrlEx::OnBeforeNavigate(const char* url, bool* cancel) {
  // "App:elsewhere" matches and hands on "elsewhere"; other addresses leave `cancel` untouched.
  if (strncasecmp(url, "app:", 4) != 0) return;
  *cancel = true;
  OnAppLink(url + 4);
}

void CDlgHtmlCtrl::OnAppLink(const char* text) {
  // Posted: the dialog ends after the click that asked for it.
  if (strcasecmp(text, "ok") == 0 && GetParent()) GetParent()->Post(ui::WM_COMMAND, ui::IDOK, 0);
}
