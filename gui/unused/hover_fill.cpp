/*
 * Draws pseudo-random colours from one generator shared by all callers and blends them over
 * rectangles. FillHover only fetches the window's DC and leaves the painting to PaintHover.
 */
#include "gui/unused/hover_fill.h"

#include <random>

#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_graphics.h"

namespace {

constexpr uint32_t kHoverAlpha = 0x50;

std::minstd_rand& Source() {
  static std::minstd_rand source;
  return source;
}

}  // namespace

void SeedHoverColors(uint32_t seed) { Source().seed(seed); }

ui::COLORREF NextHoverColor() {
  // Separate statements fix the order of the draws, so a seed gives a repeatable colour; as
  // arguments of one call their order would be unspecified.
  const int b = static_cast<int>(Source()() % 256);
  const int g = static_cast<int>(Source()() % 256);
  const int r = static_cast<int>(Source()() % 256);
  return ui::RGB(r, g, b);
}

void FillHover(ui::CUiWindow& window, const ui::UiRect& rect, ui::COLORREF color) {
  if (std::unique_ptr<ui::CUiDC> dc = window.GetDC()) PaintHover(*dc, rect, color);
}

void PaintHover(ui::CUiDC& dc, const ui::UiRect& rect, ui::COLORREF color) {
  ui::CUiGraphics graphics(dc);
  graphics.FillRectangle(ui::MakeArgb(kHoverAlpha, color),
                         {static_cast<float>(rect.left), static_cast<float>(rect.top),
                          static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top)});
}
