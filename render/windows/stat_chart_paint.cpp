// The chart's painting (background and grid, axes with ticks and labels,
// series) and its selection rectangle.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "render/windows/stat_chart.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_font.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/drawing/ui_pen.h"

namespace {

// Ticks point into the plot: up from the x axis, right from the y axis.
constexpr int32_t kTickLength = 8;

// Ranges are 64-bit because an axis can run past its points, for example to 3000000000, while
// labels take 32-bit values.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Cuts the segment (x0, y0)-(x1, y1) to `box` (Liang-Barsky); false when
// nothing of it lies inside.
bool ClipSegment(const ui::UiRect& box, double* x0, double* y0, double* x1, double* y1) {
  // The segment is walked as start + t × (dx, dy) with t from 0 to 1; each edge of the box narrows
  // the part [t0, t1] that is kept.
  const double dx = *x1 - *x0, dy = *y1 - *y0;
  double t0 = 0, t1 = 1;
  // One entry per edge, in the order left, right, top, bottom. A negative `p` means the segment
  // enters across that edge, a positive one that it leaves.
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {*x0 - box.left, box.right - *x0, *y0 - box.top, box.bottom - *y0};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: it is wholly outside or the edge does not cut it,
    // and dividing by `p` is impossible.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    // With the left edge at 40 and a segment from x 20 to 60, p is -40 and q is -20, so t is 0.5
    // and the kept part starts at x 40.
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return false;
  // Both ends are computed from the old start, which the next assignments overwrite.
  const double sx = *x0, sy = *y0;
  *x0 = sx + t0 * dx;
  *y0 = sy + t0 * dy;
  *x1 = sx + t1 * dx;
  *y1 = sy + t1 * dy;
  return true;
}

}  // namespace

// Answering true without drawing avoids flicker; OnPaint covers the whole client area from its
// buffer.
bool CStatChart::OnEraseBkgnd(ui::CUiDC& /*dc*/) { return true; }

void CStatChart::OnPaint(ui::CUiDC& dc) {
  if (client_width_ <= 0 || client_height_ <= 0) return;
  ui::CUiMemDC buffer(client_width_, client_height_);
  // The order is the stacking order: the fill would wipe out anything drawn before it, and series
  // go over grid and axes.
  DrawBackground(buffer);
  DrawAxes(buffer);
  DrawSeries(buffer);
  dc.BitBlt(0, 0, client_width_, client_height_, buffer, 0, 0);
}

void CStatChart::DrawBackground(ui::CUiDC& dc) const {
  dc.FillSolidRect(ui::UiRect{0, 0, client_width_, client_height_}, background_);
  // Set before the early return, because DrawAxes draws its labels opaque and needs this colour
  // behind them with or without a grid.
  dc.SetBkColor(background_);
  if (!grid_visible_) return;
  ui::CUiPen pen(grid_pen_style_, grid_pen_width_, grid_color_);
  ui::CUiPen* old = dc.SelectObject(&pen);
  const int32_t base = client_height_ - bottom_margin_;
  // The first line is one spacing right of the y axis. The test for a positive spacing stands in
  // the condition because x would otherwise never advance.
  for (int32_t x = left_margin_ + grid_x_; grid_x_ > 0 && x < client_width_; x += grid_x_) {
    dc.MoveTo(x, 0);
    dc.LineTo(x, base);
  }
  for (int32_t y = base; grid_y_ > 0 && y > 0; y -= grid_y_) {
    dc.MoveTo(left_margin_, y);
    dc.LineTo(client_width_, y);
  }
  dc.SelectObject(old);
}

void CStatChart::DrawAxes(ui::CUiDC& dc) const {
  ui::CUiPen pen(ui::PS_SOLID, 1, axis_color_);
  // A point size in tenths, as a point font is made: pixels at 96 dpi.
  ui::CUiFont font(font_face_.c_str(), -static_cast<int>(std::lround(font_size_ * 96.0 / 720.0)));
  ui::CUiPen* old_pen = dc.SelectObject(&pen);
  ui::CUiFont* old_font = dc.SelectObject(&font);
  const ui::COLORREF old_text = dc.SetTextColor(label_color_);
  const int old_mode = dc.SetBkMode(ui::OPAQUE);

  // One pixel below the lowest row of the plot, so a series lying on the minimum does not cover
  // the axis.
  const int32_t axis = client_height_ - bottom_margin_ + 1;
  dc.MoveTo(left_margin_, axis);
  dc.LineTo(client_width_, axis);
  dc.MoveTo(left_margin_, axis);
  dc.LineTo(left_margin_, 0);
  const int32_t s = tick_x_;
  // Tick `i` stands for the minimum plus `i` steps. At width 440 and spacing 40 there are ten
  // ticks, from x 40 to 400; the maximum would fall on 440, outside the window.
  for (int32_t i = 0, x = left_margin_; s > 0 && x < client_width_; ++i, x += s) {
    dc.MoveTo(x, axis - kTickLength);
    dc.LineTo(x, axis);
    DrawLabel(dc, 0, ranges_.x_step * i + ranges_.x_min,
              ui::UiRect{x - s / 2, axis + 1, x + s - s / 2, client_height_});
  }
  const int32_t t = tick_y_;
  // Counting starts at 1: the minimum lies on the x axis and gets no tick or label here.
  for (int32_t h = 1, y = client_height_ - bottom_margin_ - t; t > 0 && y > 0; ++h, y -= t) {
    dc.MoveTo(left_margin_, y);
    dc.LineTo(left_margin_ + kTickLength, y);
    DrawLabel(dc, 1, h * ranges_.y_step + ranges_.y_min, ui::UiRect{0, y - t / 2, left_margin_, y + t / 2});
  }

  dc.SetBkMode(old_mode);
  dc.SetTextColor(old_text);
  // The old font and pen go back before the local ones are destroyed at the end of the method.
  dc.SelectObject(old_font);
  dc.SelectObject(old_pen);
}

void CStatChart::DrawLabel(ui::CUiDC& dc, int32_t axis, int64_t value, const ui::UiRect& rect) const {
  char text[kLabelSize] = "";
  if (label_callback_ != nullptr) {
    label_callback_(axis, ClampToInt32(value), text);
    // Keeps the text bounded when the callback fills all 128 bytes without a terminator.
    text[kLabelSize - 1] = '\0';
  } else {
    std::snprintf(text, sizeof(text), "%d", ClampToInt32(value));
  }
  if (text[0] == '\0') return;
  // A label wider than its place ends in "..." rather than losing digits at
  // both sides of its centre.
  dc.DrawText(text, rect, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_END_ELLIPSIS);
}

void CStatChart::DrawSeries(ui::CUiDC& dc) const {
  // Points past the ranges (kept from an earlier computation) stay in the plot.
  const ui::UiRect plot{left_margin_, 0, client_width_ - 1, client_height_ - bottom_margin_};
  // The map is ordered by name, so where lines cross, the later name is on top.
  for (const auto& [name, series] : series_) {
    ui::CUiPen pen(series.pen_style, series.pen_width, series.color);
    ui::CUiPen* old = dc.SelectObject(&pen);
    ui::UiPoint last;
    for (size_t i = 0; i < series.points.size(); ++i) {
      ui::UiPoint next;
      // Failure depends only on the ranges, which are the same for all points, so no later point
      // could succeed.
      if (!PointToPixel(series.points[i], &next)) break;
      double x0 = last.x, y0 = last.y, x1 = next.x, y1 = next.y;
      // The first point has no predecessor, so a series of one point draws nothing.
      if (i > 0 && ClipSegment(plot, &x0, &y0, &x1, &y1)) {
        // Each segment sets its own start, since a clipped one need not begin where the one before
        // it ended.
        dc.MoveTo(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)));
        dc.LineTo(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
      }
      // The unclipped pixel is kept; continuing from a clipped end would change the slope of the
      // next segment.
      last = next;
    }
    dc.SelectObject(old);
  }
}

void CStatChart::InvertBand(int32_t x, int32_t y) {
  const ui::UiRect band{std::min(anchor_x_, x), std::min(anchor_y_, y), std::max(anchor_x_, x), std::max(anchor_y_, y)};
  // An empty band draws nothing, now and when it is drawn again to erase it.
  if (band.Width() == 0 || band.Height() == 0) return;
  std::unique_ptr<ui::CUiDC> dc = GetDC();
  // R2_NOT inverts what is on the screen, so drawing the same outline a second time restores it.
  // The null brush leaves the inside alone.
  dc->SetROP2(ui::R2_NOT);
  dc->SelectStockObject(ui::NULL_BRUSH);
  dc->Rectangle(band);
}

void CStatChart::OnLButtonDown(uint32_t /*flags*/, ui::UiPoint p) {
  // With both corners equal the band is empty, so the first erase in OnMouseMove draws nothing.
  anchor_x_ = corner_x_ = p.x;
  anchor_y_ = corner_y_ = p.y;
  SetCapture();
}

void CStatChart::OnMouseMove(uint32_t flags, ui::UiPoint p) {
  if ((flags & ui::MK_LBUTTON) == 0) return;
  // The corners must be those of the band last drawn, or the old outline would stay on the window;
  // hence they are updated only after both calls.
  InvertBand(corner_x_, corner_y_);
  InvertBand(p.x, p.y);
  corner_x_ = p.x;
  corner_y_ = p.y;
}

void CStatChart::OnLButtonUp(uint32_t /*flags*/, ui::UiPoint /*p*/) {
  // Erases the last band, which has to happen before the anchor is reset.
  InvertBand(corner_x_, corner_y_);
  ReleaseCapture();
  anchor_x_ = anchor_y_ = corner_x_ = corner_y_ = 0;
}
