// The look of CCheckComboBox: a sunken field with the text and a drop
// button with a downward arrow, in the system colours.

#include <algorithm>
#include <string>

#include "base/text/fixed_field.h"
#include "gui/controls/combos/check_combo_box.h"
#include "ui/drawing/ui_brush.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_pen.h"
#include "ui/windows/ui_sys.h"

namespace {

// The drawing objects, made on first use from the system colours and kept
// for the process.
struct ComboDrawObjects {
  ui::CUiBrush window{ui::UiSys::GetSysColor(ui::COLOR_WINDOW)};
  ui::CUiBrush face{ui::UiSys::GetSysColor(ui::COLOR_BTNFACE)};
  ui::CUiBrush shadow{ui::UiSys::GetSysColor(ui::COLOR_BTNSHADOW)};
  ui::CUiPen black{ui::PS_SOLID, 1, ui::RGB(0, 0, 0)};
  ui::CUiPen shadow_pen{ui::PS_SOLID, 1, ui::UiSys::GetSysColor(ui::COLOR_BTNSHADOW)};
  ui::CUiPen focus{ui::PS_DOT, 1, ui::RGB(0, 0, 0)};
};

// The objects are built by the first paint that asks for them, not during static initialisation,
// and every later call answers the same set.
ComboDrawObjects& DrawObjects() {
  static ComboDrawObjects objects;
  return objects;
}

void Shrink(ui::UiRect* r, int dx, int dy) {
  r->left += dx;
  r->right -= dx;
  r->top += dy;
  r->bottom -= dy;
}

// `right` and `bottom` lie just outside the rectangle, hence the - 1. LineTo leaves out its end
// pixel, so each side starts on the corner the previous one left open, and the last line returns
// to the start.
void DrawFocusFrame(ui::CUiDC& dc, const ui::UiRect& r) {
  ui::CUiPen* old = dc.SelectObject(&DrawObjects().focus);
  dc.MoveTo(r.left, r.top);
  dc.LineTo(r.right - 1, r.top);
  dc.LineTo(r.right - 1, r.bottom - 1);
  dc.LineTo(r.left, r.bottom - 1);
  dc.LineTo(r.left, r.top);
  if (old != nullptr) dc.SelectObject(old);
}

// The drop button in `b`; answers the rectangle the arrow is placed in.
ui::UiRect DrawDropButton(ui::CUiDC& dc, ui::UiRect b, bool pressed) {
  ComboDrawObjects& o = DrawObjects();
  // `b` is a copy, so the caller learns of the steps only through the result. From (102, 2, 118,
  // 22) the pressed button answers (104, 6, 117, 21), the raised one (103, 3, 118, 22); the arrow
  // thus moves one pixel right and down when pressed.
  if (pressed) {
    dc.FrameRect(b, &o.shadow);
    Shrink(&b, 1, 1);
    dc.FillRect(b, &o.face);
    b.left += 1;
    b.top += 3;
  } else {
    dc.FrameRect(b, &o.face);
    b.left += 1;
    b.top += 1;
    dc.DrawFrameControl(b, ui::DFC_BUTTON, ui::DFCS_BUTTONPUSH);
  }
  return b;
}

void DrawArrow(ui::CUiDC& dc, const ui::UiRect& b, bool enabled) {
  ComboDrawObjects& o = DrawObjects();
  ui::CUiPen* old = dc.SelectObject(enabled ? &o.black : &o.shadow_pen);
  const int cy = b.top + (b.bottom - b.top) / 2;
  // The rows are 7, 5, 3 and 1 pixels long. The white pixel of a disabled arrow falls on the row
  // below, right of where that shorter row ends, so no later row paints over it.
  for (int i = 0; i < 4; ++i) {
    dc.MoveTo(b.left + 3 + i, cy + i - 2);
    dc.LineTo(b.left + 10 - i, cy + i - 2);
    if (!enabled) dc.SetPixel(b.left + 10 - i, cy + i - 1, ui::RGB(255, 255, 255));
  }
  if (old != nullptr) dc.SelectObject(old);
}

}  // namespace

void CCheckComboBox::DrawItem(ui::UiDrawItem& item) {
  if (item.dc == nullptr) return;
  ui::CUiDC& dc = *item.dc;
  ComboDrawObjects& o = DrawObjects();
  const bool enabled = !item.disabled;
  ui::UiRect r = item.rect;
  dc.DrawEdge(&r, ui::EDGE_SUNKEN, ui::BF_RECT);
  // DrawEdge without an adjust flag leaves `r` alone, so the two pixels of the sunken edge are
  // taken off here.
  Shrink(&r, 2, 2);
  dc.FillRect(r, enabled ? &o.window : &o.face);

  ui::UiRect b = r;
  // In a field narrower than 16 pixels the button starts at the left edge instead of outside it.
  b.left = std::max(r.right - 16, r.left);
  ui::UiRect t = r;
  t.right = std::max(b.left - 1, r.left);
  Shrink(&t, 1, 1);
  // The frame is drawn before the insets below, which keep the text clear of it.
  if (item.focused) DrawFocusFrame(dc, t);
  t.left += 2;
  t.right -= 2;
  t.top += 1;
  t.bottom -= 1;

  const std::string text = base::CutGbk(GetWindowText(), 254);
  const ui::COLORREF old_text = dc.SetTextColor(ui::RGB(0, 0, 0));
  const ui::COLORREF old_bk = dc.SetBkColor(ui::UiSys::GetSysColor(enabled ? ui::COLOR_WINDOW : ui::COLOR_BTNFACE));
  dc.DrawText(text.c_str(), t, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_LEFT | ui::DT_END_ELLIPSIS);
  dc.SetTextColor(old_text);
  dc.SetBkColor(old_bk);

  DrawArrow(dc, DrawDropButton(dc, b, item.selected), enabled);
}
