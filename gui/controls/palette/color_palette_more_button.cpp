/*
 * Paints the small button and turns a press and release inside it into a posted request to the
 * owner. The pressed flag links the two mouse handlers and also selects the look.
 */
#include "gui/controls/palette/color_palette_more_button.h"

#include "gui/controls/palette/color_palette_button.h"
#include "ui/drawing/ui_dc.h"
#include "ui/windows/ui_sys.h"

void CColorPaletteMoreButton::Draw(ui::CUiDC& dc, int x, int y, bool pressed) {
  const ui::COLORREF light = ui::RGB(255, 255, 255), shade = ui::RGB(0, 0, 0);
  const ui::COLORREF top_left = pressed ? shade : light, bottom_right = pressed ? light : shade;
  dc.FillSolidRect({x, y, x + kSize, y + kSize}, ui::RGB(192, 192, 192));
  dc.FillSolidRect({x, y, x + kSize, y + 1}, top_left);
  dc.FillSolidRect({x, y, x + 1, y + kSize}, top_left);
  // Drawn after the top and left strips, so the shared corner pixels take the bottom-right colour.
  dc.FillSolidRect({x, y + kSize - 1, x + kSize, y + kSize}, bottom_right);
  dc.FillSolidRect({x + kSize - 1, y, x + kSize, y + kSize}, bottom_right);
  const ui::COLORREF fills[] = {ui::RGB(255, 0, 0), ui::RGB(0, 255, 0), ui::RGB(255, 255, 0)};
  const ui::COLORREF dark = ui::UiSys::GetSysColor(ui::COLOR_3DDKSHADOW);
  const int shift = pressed ? 1 : 0;
  for (int i = 0; i < 3; ++i) {
    // The squares start at 3, 5 and 7, each covering part of the one before. The last ends at 12,
    // or 13 when pressed, inside the frame.
    int sx = x + 3 + 2 * i + shift, sy = y + 3 + 2 * i + shift;
    dc.FillSolidRect({sx, sy, sx + 5, sy + 5}, dark);
    dc.FillSolidRect({sx + 1, sy + 1, sx + 4, sy + 4}, fills[i]);
  }
}

void CColorPaletteMoreButton::OnPaint(ui::CUiDC& dc) { Draw(dc, 0, 0, pressed_); }

void CColorPaletteMoreButton::OnLButtonDown(uint32_t, ui::UiPoint) {
  pressed_ = true;
  Invalidate();
}

void CColorPaletteMoreButton::OnLButtonUp(uint32_t, ui::UiPoint p) {
  if (!pressed_) return;
  // Cleared wherever the release lands, so dragging off the button cancels the click.
  pressed_ = false;
  Invalidate();
  // Posted: the owner destroys the palette, and this button with it.
  if (GetClientRect().Contains(p) && owner_ != nullptr) owner_->Post(CColorPaletteButton::kMoreColors, 0, 0);
}
