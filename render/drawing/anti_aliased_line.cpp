/*
 * Draws the end pixels in the pure colour and the inner ones as pairs. A 16-bit fraction of the
 * minor axis grows by the slope at each major step; its top byte shares the colour between the
 * pixel on the path and its neighbour. Each blend reads the pixel first, so the result depends on
 * what is already drawn.
 */
#include "render/drawing/anti_aliased_line.h"

#include <cstdlib>
#include <utility>

namespace {

double GreyOf(ui::COLORREF c) { return 0.299 * ui::GetRValue(c) + 0.587 * ui::GetGValue(c) + 0.114 * ui::GetBValue(c); }

int BlendChannel(int present, int line, int weight) {
  return present > line ? line + (present - line) * weight / 255 : present + (line - present) * weight / 255;
}

// Blends the pixel at (x, y) towards `color`: `weight` when the line is
// darker than the pixel, its complement otherwise (`invert` swaps them).
void BlendPixel(ui::CUiDC& dc, int32_t x, int32_t y, ui::COLORREF color, double line_grey, int weight, bool invert) {
  const ui::COLORREF present = dc.GetPixel(x, y);
  if (present == ui::CLR_INVALID) return;
  const bool darker = line_grey < GreyOf(present);
  const int w = darker != invert ? weight : 255 - weight;
  dc.SetPixel(x, y,
              ui::RGB(BlendChannel(ui::GetRValue(present), ui::GetRValue(color), w),
                      BlendChannel(ui::GetGValue(present), ui::GetGValue(color), w),
                      BlendChannel(ui::GetBValue(present), ui::GetBValue(color), w)));
}

}  // namespace

ui::COLORREF DrawAntiAliasedLine(ui::CUiDC& dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, ui::COLORREF color) {
  // With y only growing, step_x alone carries the direction.
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  dc.SetPixel(x0, y0, color);
  int32_t dx = std::abs(x1 - x0);
  const int32_t step_x = x1 - x0 >= 0 ? 1 : -1;
  int32_t dy = y1 - y0;
  // Equal ends give a count of 0, so just the first pixel is drawn.
  if (dy == 0 || dx == 0 || dx == dy) {
    // Straight lines need no blending.
    const int32_t count = dy == 0 ? dx : dy;
    for (int32_t i = 0; i < count; ++i) {
      if (dy != 0) ++y0;
      if (dx != 0) x0 += step_x;
      dc.SetPixel(x0, y0, color);
    }
    return color;
  }
  const double line_grey = GreyOf(color);
  uint16_t error = 0;
  if (dy > dx) {
    // The slope as a 16-bit fraction: dx 3, dy 4 gives 49152, and the error runs 49152, 32768,
    // 16384.
    const auto adjust = static_cast<uint16_t>((static_cast<uint32_t>(dx) << 16) / static_cast<uint32_t>(dy));
    while (--dy > 0) {
      const uint16_t before = error;
      error = static_cast<uint16_t>(error + adjust);
      // A sum that wraps past 65535 has crossed a whole column; in that example x moves on the
      // second and third rows.
      if (error <= before) x0 += step_x;
      ++y0;
      const int weight = error >> 8;
      BlendPixel(dc, x0, y0, color, line_grey, weight, false);
      BlendPixel(dc, x0 + step_x, y0, color, line_grey, weight, true);
    }
  } else {
    const auto adjust = static_cast<uint16_t>((static_cast<uint32_t>(dy) << 16) / static_cast<uint32_t>(dx));
    while (--dx > 0) {
      const uint16_t before = error;
      error = static_cast<uint16_t>(error + adjust);
      if (error <= before) ++y0;
      x0 += step_x;
      const int weight = error >> 8;
      BlendPixel(dc, x0, y0, color, line_grey, weight, false);
      BlendPixel(dc, x0, y0 + 1, color, line_grey, weight, true);
    }
  }
  dc.SetPixel(x1, y1, color);
  return color;
}
