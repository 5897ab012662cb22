#pragma once
// The random hover fill of the item panel and the report grid: a rectangle
// of a window washed with a translucent random colour (alpha 0x50) that
// stays until the window is painted again. The colours come from one
// pseudo-random source that tests can seed.

#include <cstdint>

#include "ui/ui_window.h"

// Restarts the colour source at `seed`.
void SeedHoverColors(uint32_t seed);
// The next colour: blue, green and red drawn in that order, each modulo 256.
ui::COLORREF NextHoverColor();
// Washes `rect` (client coordinates) of `window` with `color` at alpha 0x50.
void FillHover(ui::CUiWindow& window, const ui::UiRect& rect, ui::COLORREF color);
