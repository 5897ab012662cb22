#pragma once
// Plain types and the Win32 constants the windows of the program use, with
// their Win32 names and values. No toolkit type appears here.

#include <cstdint>

#include "platform/message_box.h"

namespace ui {

using COLORREF = uint32_t;  // 0x00BBGGRR
using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct UiPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const UiPoint&) const = default;
};

struct UiRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool Contains(UiPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool operator==(const UiRect&) const = default;
};

// clang-format off
enum : uint32_t {
  WM_CLOSE = 0x0010, WM_NOTIFY = 0x004E, WM_COMMAND = 0x0111, WM_TIMER = 0x0113, WM_USER = 0x0400,
};

// Notification codes.
enum : int {
  BN_CLICKED = 0, BN_DOUBLECLICKED = 5, STN_CLICKED = 0, STN_DBLCLK = 1, EN_CHANGE = 0x0300,
};

// Common notification codes of lists and trees.
enum : int { NM_CLICK = -2, NM_DBLCLK = -3, NM_RCLICK = -5, NM_CUSTOMDRAW = -12 };

// Window, static, button and edit styles.
enum : uint32_t {
  WS_TABSTOP = 0x00010000, WS_GROUP = 0x00020000, WS_DISABLED = 0x08000000, WS_VISIBLE = 0x10000000,
  SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2, SS_OWNERDRAW = 0xD, SS_NOTIFY = 0x100,
  BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_CHECKBOX = 0x2, BS_AUTOCHECKBOX = 0x3,
  BS_RADIOBUTTON = 0x4, BS_GROUPBOX = 0x7, BS_AUTORADIOBUTTON = 0x9, BS_OWNERDRAW = 0xB, BS_TYPEMASK = 0xF,
  ES_MULTILINE = 0x4, ES_PASSWORD = 0x20, ES_AUTOVSCROLL = 0x40, ES_AUTOHSCROLL = 0x80, ES_READONLY = 0x800,
};

enum : int { BST_UNCHECKED = 0, BST_CHECKED = 1 };
enum : int { SW_HIDE = 0, SW_SHOW = 5 };

// Kinds asked of OnCtlColor.
enum : int { CTLCOLOR_EDIT = 1, CTLCOLOR_LISTBOX = 2, CTLCOLOR_BTN = 3, CTLCOLOR_DLG = 4, CTLCOLOR_STATIC = 6 };

// Mouse key flags.
enum : uint32_t { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };

// System cursors.
enum : int {
  IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515,
  IDC_SIZEWE = 32644, IDC_SIZENS = 32645, IDC_SIZEALL = 32646, IDC_NO = 32648, IDC_HAND = 32649,
};

// Virtual keys (letters and digits are their upper-case ASCII codes).
enum : int {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
  VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_DELETE = 0x2E,
};

// Text drawing formats.
enum : uint32_t { DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_SINGLELINE = 0x20 };
// clang-format on

// A notification from a control to its parent (the fields of NMHDR).
class CUiWindow;
struct UiNotify {
  CUiWindow* from = nullptr;
  int id_from = 0;
  int code = 0;
};

// An input message offered to OnPreTranslate before the window sees it.
struct UiMsg {
  uint32_t message = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

// Input message numbers offered to OnPreTranslate.
enum : uint32_t {
  WM_KEYDOWN = 0x0100,
  WM_CHAR = 0x0102,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
};

constexpr uint32_t MakeWParam(int low, int high) {
  return (static_cast<uint32_t>(low) & 0xFFFF) | ((static_cast<uint32_t>(high) & 0xFFFF) << 16);
}

}  // namespace ui
