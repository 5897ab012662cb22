#pragma once
// System colours, metrics and the mouse position. The colours are a fixed
// table (README), the same on every desktop, so pictures do not depend on
// the theme.

#include "platform/ui/ui_defs.h"

namespace ui {

class CUiWindow;

// clang-format off
enum : int {
  COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_WINDOWTEXT = 8,
  COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18, COLOR_BTNHIGHLIGHT = 20, COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
  COLOR_3DFACE = COLOR_BTNFACE, COLOR_3DSHADOW = COLOR_BTNSHADOW, COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT,
};
enum : int {
  SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CXBORDER = 5, SM_CYBORDER = 6,
  SM_CXEDGE = 45, SM_CYEDGE = 46, SM_CXCURSOR = 13, SM_CYCURSOR = 14, SM_CXSMICON = 49, SM_CYSMICON = 50,
};
// clang-format on

class UiSys {
 public:
  // The colour of system colour `index` (COLOR_*); black for an unknown one.
  static COLORREF GetSysColor(int index);
  // The metric `index` (SM_*) in pixels; 0 for an unknown one.
  static int GetSystemMetrics(int index);
  // The mouse position in screen coordinates.
  static UiPoint GetCursorPos();
  // The innermost window of ours under screen point `p`, or null.
  static CUiWindow* WindowFromPoint(UiPoint p);
};

}  // namespace ui
