#pragma once
// The random hover fill of the item panel and the report grid: a rectangle
// of a window washed with a translucent random colour (alpha 0x50). The
// item panel draws it over the window until the next repaint; the report
// grid keeps it and paints it. The colours come from one pseudo-random
// source that tests can seed.

#include <cstdint>

#include "ui/windows/ui_window.h"

namespace ui {
class CUiDC;
}

// Restarts the colour source at `seed`.
void SeedHoverColors(uint32_t seed);
// The next colour: blue, green and red drawn in that order, each modulo 256.
ui::COLORREF NextHoverColor();
// Washes `rect` (client coordinates) of `window` with `color` at alpha 0x50
// until the window is painted again.
void FillHover(ui::CUiWindow& window, const ui::UiRect& rect, ui::COLORREF color);
// The same wash drawn into `dc`, for a window that paints it itself.
void PaintHover(ui::CUiDC& dc, const ui::UiRect& rect, ui::COLORREF color);
