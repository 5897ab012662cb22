#pragma once
// Test-only: counting pixels of memory contexts.

#include "ui/drawing/ui_dc.h"

namespace gui_test {

// Pixels of `dc` inside `rect` that have `color`.
inline int CountColor(const ui::CUiDC& dc, const ui::UiRect& rect, ui::COLORREF color) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) count += dc.GetPixel(x, y) == color;
  return count;
}

// Pixels of `dc` inside `rect` within `tolerance` of `color` in every
// channel (antialiased text has few pixels of its exact colour).
inline int CountNear(const ui::CUiDC& dc, const ui::UiRect& rect, ui::COLORREF color, int tolerance = 64) {
  auto near = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const ui::COLORREF c = dc.GetPixel(x, y);
      count += near(ui::GetRValue(c), ui::GetRValue(color)) && near(ui::GetGValue(c), ui::GetGValue(color)) &&
               near(ui::GetBValue(c), ui::GetBValue(color));
    }
  return count;
}

// Pixels inside `rect` where `a` and `b` differ.
inline int CountDiff(const ui::CUiDC& a, const ui::CUiDC& b, const ui::UiRect& rect) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) count += a.GetPixel(x, y) != b.GetPixel(x, y);
  return count;
}

}  // namespace gui_test
