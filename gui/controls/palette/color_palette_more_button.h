#pragma once
// The 16 x 16 "more colours" button of the colour palette (child 100): a
// light-grey face with a one-pixel frame and three overlapping squares. A
// click asks the palette's owner to open the colour dialog.

#include "ui/windows/ui_window.h"

class CColorPaletteMoreButton : public ui::CUiWindow {
 public:
  static constexpr int kId = 100, kSize = 16;
  // `owner` receives the request (CColorPaletteButton::kMoreColors).
  explicit CColorPaletteMoreButton(ui::CUiWindow* owner) : owner_(owner) {}
  // Draws the button at (x, y) of `dc`; pressed, the frame is reversed and
  // the squares move one pixel right and down.
  static void Draw(ui::CUiDC& dc, int x, int y, bool pressed);

 protected:
  void OnPaint(ui::CUiDC& dc) override;
  void OnLButtonDown(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonUp(uint32_t flags, ui::UiPoint p) override;

 private:
  ui::CUiWindow* owner_;
  bool pressed_ = false;
};
