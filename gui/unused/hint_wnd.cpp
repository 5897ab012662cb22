#include "gui/unused/hint_wnd.h"

#include "ui/windows/ui_sys.h"

namespace {

// Win32 message numbers of the keys and the presses the hint watches.
constexpr uint32_t kFirstKeyMsg = 0x0100;  // WM_KEYDOWN
constexpr uint32_t kLastKeyMsg = 0x0107;   // WM_SYSDEADCHAR
constexpr uint32_t kLButtonDown = 0x0201;
constexpr uint32_t kHidingPresses[] = {
    0x0203, 0x0204, 0x0206, 0x0207, 0x0209,          // L dbl, R down, R dbl, M down, M dbl
    0x00A1, 0x00A3, 0x00A4, 0x00A6, 0x00A7, 0x00A9,  // the non-client presses
};

bool Hides(uint32_t msg) {
  if (msg >= kFirstKeyMsg && msg <= kLastKeyMsg) return true;
  for (uint32_t m : kHidingPresses)
    if (m == msg) return true;
  return false;
}

}  // namespace

bool CHintWnd::IsCursorInside() const {
  if (!IsWindow()) return false;
  const ui::UiPoint p = ui::UiSys::GetCursorPos();
  const ui::UiRect r = GetWindowRect();
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void CHintWnd::FilterMessage(const ui::UiMsg& msg) {
  const bool hide = msg.message == kLButtonDown ? !IsCursorInside() : Hides(msg.message);
  if (hide && IsWindowVisible()) ShowWindow(ui::SW_HIDE);
}
