#pragma once
// A line chart: named series of integer points drawn as polylines over a
// dotted grid, with an x axis at the bottom and a y axis at the left, tick
// marks and numeric labels, painted through a back buffer. The left button
// drags an inverted selection rectangle that has no other effect.
//
// The plot size is taken when the chart gets its window (bound to a form
// item) and on every Reposition; a plain resize keeps it. The ranges are
// computed on every series change and Reposition and keep their last values
// when there is nothing to compute from.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/windows/ui_window.h"

struct ChartPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct ChartSeries {
  ui::COLORREF color = 0;
  int32_t pen_width = 1;
  int32_t pen_style = 0;           // PS_* value
  std::vector<ChartPoint> points;  // kept in ascending x
};

// Writes the label of `value` on `axis` (0 x, 1 y) into `text` (128 bytes,
// terminated).
using ChartLabelFn = void (*)(int32_t axis, int32_t value, char* text);

// The axis ranges: minimum + step × divisions = maximum.
struct ChartRanges {
  int64_t x_min = 0, x_max = 0, y_min = 0, y_max = 0, x_step = 0, y_step = 0;
  bool operator==(const ChartRanges&) const = default;
};

class CStatChart : public ui::CUiWindow {
 public:
  static constexpr size_t kLabelSize = 128;

  CStatChart();
  ~CStatChart() override;

  // False when `name` exists (the old series stays); else stores a copy
  // with its points sorted by x, recomputes the ranges and repaints.
  bool AddSeries(const std::string& name, const ChartSeries& series);
  // False when `name` is absent; else replaces its pen and points as
  // AddSeries stores them.
  bool ModifySeries(const std::string& name, const ChartSeries& series);
  // False when `name` is absent; removing the last series keeps the ranges.
  bool RemoveSeries(const std::string& name);
  // Removes every series without recomputing or repainting. Always true.
  bool RemoveAllSeries();
  // False when `name` is absent; else sets its pen and repaints.
  bool SetSeriesPen(const std::string& name, ui::COLORREF color, int32_t pen_style, int32_t pen_width);
  // Null formats labels with "%d". Always true; no repaint.
  bool SetLabelCallback(ChartLabelFn callback);
  bool SetGridSpacing(int32_t x, int32_t y);
  // The distance between ticks, which also sets the number of divisions
  // from the next range computation on.
  bool SetTickSpacing(int32_t x, int32_t y);
  int32_t GetSeriesCount() const { return static_cast<int32_t>(series_.size()); }
  // False (and no repaint) when the value is the current one.
  bool SetGridVisible(bool visible);
  bool SetBackgroundColor(ui::COLORREF color);
  // Moves the window to `rect` (parent's client coordinates), takes its new
  // size and recomputes the ranges; answers RecalcRanges.
  bool Reposition(const ui::UiRect& rect, bool repaint);

  // False, keeping the ranges, without series or plot width; else fits each
  // axis to its points with a step of the nice-step table.
  bool RecalcRanges();
  // The first table step not below `raw` (0.001 tolerance); -1 past the
  // table's end.
  static int32_t FindNiceStep(double raw);
  // The pixel of `point`; false when a range has zero width.
  bool PointToPixel(const ChartPoint& point, ui::UiPoint* pixel) const;

  const ChartRanges& Ranges() const { return ranges_; }
  // The stored series of `name`, or null.
  const ChartSeries* FindSeries(const std::string& name) const;

  bool CreateFromItem(ui::CUiWindow* parent, const ui::UiFormItem& item) override;

 protected:
  bool OnEraseBkgnd(ui::CUiDC& dc) override;
  void OnPaint(ui::CUiDC& dc) override;
  void OnLButtonDown(uint32_t flags, ui::UiPoint p) override;
  void OnMouseMove(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonUp(uint32_t flags, ui::UiPoint p) override;

 private:
  void TakeClientSize(int32_t width, int32_t height);
  void DrawBackground(ui::CUiDC& dc) const;
  void DrawAxes(ui::CUiDC& dc) const;
  void DrawLabel(ui::CUiDC& dc, int32_t axis, int64_t value, const ui::UiRect& rect) const;
  void DrawSeries(ui::CUiDC& dc) const;
  // Inverts the outline from the anchor to (x, y) on the window.
  void InvertBand(int32_t x, int32_t y);

  ui::COLORREF background_ = 0;
  bool grid_visible_ = true;
  int32_t grid_pen_width_ = 1;
  ui::COLORREF grid_color_ = 0x998877;
  int32_t grid_pen_style_ = 2;  // dotted
  int32_t grid_x_ = 40, grid_y_ = 40;
  int32_t tick_x_ = 40, tick_y_ = 40;
  std::string font_face_ = "宋体";
  int32_t font_size_ = 90;  // tenths of a point
  ui::COLORREF label_color_ = 0xFFFFFF;
  ui::COLORREF axis_color_ = 0xFFFFFF;
  int32_t left_margin_ = 40, bottom_margin_ = 20;
  int32_t client_width_ = 0, client_height_ = 0, plot_width_ = 0, plot_height_ = 0;
  std::map<std::string, ChartSeries> series_;
  ChartRanges ranges_;
  int32_t anchor_x_ = 0, anchor_y_ = 0, corner_x_ = 0, corner_y_ = 0;
  ChartLabelFn label_callback_ = nullptr;
};
