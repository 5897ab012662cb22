#pragma once
// A line drawn with anti-aliasing into a memory context (Wu's algorithm):
// each inner step blends two neighbouring pixels by the line's distance.

#include <cstdint>

#include "ui/drawing/ui_dc.h"

// Draws from (x0, y0) to (x1, y1) in `color` on `dc`, whose pixels it
// reads; answers the colour of the last pixel written.
ui::COLORREF DrawAntiAliasedLine(ui::CUiDC& dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, ui::COLORREF color);
