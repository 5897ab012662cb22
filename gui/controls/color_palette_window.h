#pragma once
// The palette window of the colour button, as it draws itself: a topmost
// pop-up of 191 x 150 with a one-pixel black border; its client area is the
// inside, at (1,1) of the window. The colour grid, the light-grey strip
// below it with the preview swatch, the "#RRGGBB" text of the current colour
// and the 16 x 16 "more colours" button. Mouse handling is not built yet.

#include <memory>

#include "ui/ui_font.h"
#include "ui/ui_window.h"

class CColorPaletteWindow : public ui::CUiWindow {
 public:
  static constexpr int kWidth = 191, kHeight = 150;
  static constexpr ui::COLORREF kStripColor = ui::RGB(192, 192, 192);

  CColorPaletteWindow();
  // Opens at `left`, `top` (screen) showing `color`.
  bool Open(int left, int top, ui::COLORREF color);
  void SetCurrentColor(ui::COLORREF color);
  ui::COLORREF CurrentColor() const { return current_; }

 protected:
  void OnPaint(ui::CUiDC& dc) override;

 private:
  void DrawMoreButton(ui::CUiDC& dc, int x, int y) const;

  ui::COLORREF current_ = 0;
  ui::CUiFont font_;
};
