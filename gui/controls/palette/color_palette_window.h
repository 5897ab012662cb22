#pragma once
// The palette window of the colour button, as it draws itself: a topmost
// pop-up of 191 x 150 with a one-pixel black border; its client area is the
// inside, at (1,1) of the window. The colour grid, the light-grey strip
// below it with the preview swatch, the "#RRGGBB" text of the current colour
// and the 16 x 16 "more colours" button (child 100). A move picks the
// colour under the mouse (a cell, or any pixel); a release, or the palette's
// deactivation, after a move hands it to the button. Moving onto the "more
// colours" button releases the capture so that it can be clicked.

#include <memory>

#include "ui/drawing/ui_font.h"
#include "ui/windows/ui_window.h"

class CColorPaletteMoreButton;

class CColorPaletteButton;

class CColorPaletteWindow : public ui::CUiWindow {
 public:
  static constexpr int kWidth = 191, kHeight = 150;
  static constexpr ui::COLORREF kStripColor = ui::RGB(192, 192, 192);
  // Posted to the palette: show the colour in wparam, also remembered as the
  // colour it opened with.
  static constexpr uint32_t kShowColor = 1025;

  CColorPaletteWindow();
  explicit CColorPaletteWindow(CColorPaletteButton* owner) : CColorPaletteWindow() { owner_ = owner; }
  ~CColorPaletteWindow() override;
  // The press that opened it (screen point).
  void StartPress(ui::UiPoint screen);
  int HotIndex() const { return hot_; }
  // Opens at `left`, `top` (screen); kShowColor gives it its colour.
  bool Open(int left, int top);
  CColorPaletteMoreButton* MoreButton() const { return more_.get(); }
  void SetCurrentColor(ui::COLORREF color);
  ui::COLORREF CurrentColor() const { return current_; }

 protected:
  void OnPaint(ui::CUiDC& dc) override;
  void OnMouseMove(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonUp(uint32_t flags, ui::UiPoint p) override;
  void OnActivate(bool active) override;
  void OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

 private:
  void MoveInside(ui::UiPoint client, bool have_pixel, ui::COLORREF pixel);
  void SetHot(int hot);
  void HandOver();

  CColorPaletteButton* owner_ = nullptr;
  ui::COLORREF current_ = 0;
  ui::COLORREF opening_ = 0;
  ui::UiPoint press_;
  bool moved_ = false;
  int hot_ = -1;
  ui::CUiFont font_;
  std::unique_ptr<CColorPaletteMoreButton> more_;
};
