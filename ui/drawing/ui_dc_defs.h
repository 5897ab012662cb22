#pragma once
// Win32 drawing constants of CUiDC and its objects, with their Win32 names
// and values. No toolkit type appears here.

#include <cstdint>

namespace ui {

// clang-format off
// Text drawing formats beyond the alignments of ui_defs.h.
// (constants, not an enumeration, so that they combine with those of ui_defs.h)
constexpr uint32_t DT_TOP = 0x0, DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000;

// Pen styles 0 to 8.
enum : int {
  PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
  PS_INSIDEFRAME = 6, PS_USERSTYLE = 7, PS_ALTERNATE = 8,
};

// Mix modes of SetROP2.
enum : int { R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_COPYPEN = 13, R2_WHITE = 16 };

// Stock objects.
enum : int {
  WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4, NULL_BRUSH = 5,
  WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, DEFAULT_GUI_FONT = 17, DC_BRUSH = 18, DC_PEN = 19,
};

// DrawEdge.
enum : uint32_t {
  BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
  EDGE_RAISED = 0x5, EDGE_SUNKEN = 0xA, EDGE_ETCHED = 0x6, EDGE_BUMP = 0x9,
  BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_RECT = 0xF,
  BF_MIDDLE = 0x800, BF_FLAT = 0x4000, BF_ADJUST = 0x2000,
};

// DrawFrameControl.
enum : uint32_t {
  DFC_BUTTON = 4, DFC_SCROLL = 3,
  DFCS_BUTTONCHECK = 0x0, DFCS_BUTTONRADIO = 0x4, DFCS_BUTTONPUSH = 0x10,
  DFCS_SCROLLUP = 0x0, DFCS_SCROLLDOWN = 0x1, DFCS_SCROLLLEFT = 0x2, DFCS_SCROLLRIGHT = 0x3,
  DFCS_SCROLLCOMBOBOX = 0x5,
  DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400, DFCS_FLAT = 0x4000,
};

// Raster operation of BitBlt.
enum : uint32_t { SRCCOPY = 0x00CC0020 };

// Font weights.
enum : int { FW_NORMAL = 400, FW_BOLD = 700 };
// clang-format on

// Line metrics of the selected font, in pixels.
struct UiTextMetric {
  int32_t height = 0;  // ascent + descent
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t ave_char_width = 0;
};

}  // namespace ui
