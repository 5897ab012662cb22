#pragma once
// The palette window of the colour button, as it draws itself: a topmost
// pop-up of 191 x 150 with a one-pixel black border; its client area is the
// inside, at (1,1) of the window. The colour grid, the light-grey strip
// below it with the preview swatch, the "#RRGGBB" text of the current colour
// and the 16 x 16 "more colours" button. A move picks the colour under the mouse (a cell, or any pixel), a
// release after a move hands it to the button.

#include <memory>

#include "ui/ui_font.h"
#include "ui/ui_window.h"

class CColorPaletteButton;

class CColorPaletteWindow : public ui::CUiWindow {
 public:
  static constexpr int kWidth = 191, kHeight = 150;
  static constexpr ui::COLORREF kStripColor = ui::RGB(192, 192, 192);

  CColorPaletteWindow();
  explicit CColorPaletteWindow(CColorPaletteButton* owner) : CColorPaletteWindow() { owner_ = owner; }
  // The press that opened it (screen point).
  void StartPress(ui::UiPoint screen);
  int HotIndex() const { return hot_; }
  // Opens at `left`, `top` (screen) showing `color`.
  bool Open(int left, int top, ui::COLORREF color);
  void SetCurrentColor(ui::COLORREF color);
  ui::COLORREF CurrentColor() const { return current_; }

 protected:
  void OnPaint(ui::CUiDC& dc) override;
  void OnMouseMove(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonUp(uint32_t flags, ui::UiPoint p) override;

 private:
  void DrawMoreButton(ui::CUiDC& dc, int x, int y) const;

  CColorPaletteButton* owner_ = nullptr;
  ui::COLORREF current_ = 0;
  ui::COLORREF opening_ = 0;
  ui::UiPoint press_;
  bool moved_ = false;
  int hot_ = -1;
  ui::CUiFont font_;
};
