#pragma once
// System colours, metrics and the mouse position. The colours are a fixed
// table (README), the same on every desktop, so pictures do not depend on
// the theme.

#include <cstdint>
#include <memory>

#include "ui/windows/ui_cursor.h"
#include "ui/windows/ui_defs.h"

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
  SM_CXHTHUMB = 10,
};
// clang-format on

class UiSys {
 public:
  // The colour of system colour `index` (COLOR_*); black for an unknown one.
  static COLORREF GetSysColor(int index);
  // The metric `index` (SM_*) in pixels; 0 for an unknown one.
  static int GetSystemMetrics(int index);
  // The rectangle of the screen that holds screen point `p` (the primary
  // screen when none does); empty without a screen.
  static UiRect ScreenRectAt(UiPoint p);
  // The same screen's work area: what the desktop's panels leave free (its
  // available geometry); empty without a screen.
  static UiRect WorkAreaAt(UiPoint p);
  // The mouse position in screen coordinates.
  static UiPoint GetCursorPos();
  // The innermost window of ours under screen point `p`, or null.
  static CUiWindow* WindowFromPoint(UiPoint p);
  // The system cursor `id` (IDC_*), never freed; null for an unknown id.
  static const CUiCursor* LoadCursor(int id);
  // A cursor of `width` × `height` pixels with its hot spot at (hot_x,
  // hot_y), made from Win32 bit planes: rows of whole 16-bit words, the
  // highest bit leftmost. AND 0 / XOR 0 is black, 0 / 1 white, 1 / 0 shows
  // the screen, 1 / 1 inverts it. Null for a size outside 1..256.
  static std::unique_ptr<CUiCursor> CreateMonoCursor(int hot_x, int hot_y, int width, int height,
                                                     const uint8_t* and_plane, const uint8_t* xor_plane);
  // The colour at screen point `p` of the program's own top-level window
  // there (a topmost one first), rendered from that window; false when none
  // of its windows is there.
  static bool ReadOwnPixel(UiPoint p, COLORREF* color);
};

}  // namespace ui
