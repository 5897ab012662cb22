// The chart's series and its ranges.

#include "render/windows/stat_chart.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "ui/windows/ui_form.h"

namespace {

// clang-format off
constexpr int32_t kNiceSteps[] = {
    1, 2, 3, 5, 10, 15, 20, 25, 30, 40, 50, 100, 200, 250, 500, 1000, 2000, 2500, 5000, 10000, 20000, 25000,
    50000, 100000, 200000, 250000, 500000, 1000000, 2000000, 2500000, 5000000, 10000000, 20000000, 25000000,
    50000000, 100000000, 200000000, 250000000, 500000000};
// clang-format on
constexpr size_t kNiceCount = std::size(kNiceSteps);

// The position of the first table step not below `raw`; the last one past
// the table's end.
size_t NiceIndex(double raw) {
  for (size_t i = 0; i < kNiceCount; ++i) {
    // A step may fall short of `raw` by almost 0.001, so rounding noise in a quotient does not
    // cost a whole step: 10.0005 still gives 10, while 10.002 goes on to 15.
    if (kNiceSteps[i] - raw > -0.001) return i;
  }
  // FitAxis indexes the table with this result, so a `raw` past the end must still give a valid
  // position.
  return kNiceCount - 1;
}

// C++ division truncates toward zero, which would put a negative minimum to the right of its
// points. Here -7 / 10 gives -1 rather than 0, so FitAxis starts that axis at -10.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Fits [*min, *max] to `divisions` steps: the minimum floored to a multiple
// of the step, the step raised until the divisions reach the maximum.
void FitAxis(int64_t* min, int64_t* max, int64_t divisions, int64_t* step) {
  // This is only the smallest step that could do: flooring the minimum moves the whole axis down,
  // so the loop may still have to go up. A span of 37 over 5 divisions is 7.4 and starts at step
  // 10.
  size_t index = NiceIndex(static_cast<double>(*max - *min) / static_cast<double>(divisions));
  // Each round floors the original minimum. Flooring the previous result would drift: 5 floored to
  // step 3 is 3, and that floored to step 5 is 0 instead of 5.
  const int64_t lowest = *min;
  for (;;) {
    *step = kNiceSteps[index];
    *min = FloorDiv(lowest, *step) * *step;
    // At the last step the loop ends even when the maximum is not reached, so points can lie past
    // the range.
    if (*min + *step * divisions >= *max || index + 1 == kNiceCount) break;
    ++index;
  }
  *max = *min + *step * divisions;
}

// RecalcRanges reads the x range from the first and last point, and DrawSeries joins neighbours,
// so both need this order. Points of equal x keep the order they were given in.
void SortByX(std::vector<ChartPoint>* points) {
  std::stable_sort(points->begin(), points->end(), [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
}

}  // namespace

CStatChart::CStatChart() = default;
CStatChart::~CStatChart() = default;

bool CStatChart::CreateFromItem(ui::CUiWindow* parent, const ui::UiFormItem& item) {
  // The size is taken before the window is made, as when a control is bound.
  TakeClientSize(item.rect.Width(), item.rect.Height());
  return ui::CUiWindow::CreateFromItem(parent, item);
}

// Each margin is taken off one side only: 440 × 220 leaves a plot of 400 × 200. A window smaller
// than its margins gives a negative plot size.
void CStatChart::TakeClientSize(int32_t width, int32_t height) {
  client_width_ = width;
  client_height_ = height;
  plot_width_ = width - left_margin_;
  plot_height_ = height - bottom_margin_;
}

bool CStatChart::AddSeries(const std::string& name, const ChartSeries& series) {
  if (series_.count(name) != 0) return false;
  SortByX(&series_.emplace(name, series).first->second.points);
  // The answer is ignored: a chart without a size yet still stores the series, and the ranges wait
  // for a later computation.
  RecalcRanges();
  Invalidate();
  return true;
}

bool CStatChart::ModifySeries(const std::string& name, const ChartSeries& series) {
  auto found = series_.find(name);
  if (found == series_.end()) return false;
  found->second = series;
  SortByX(&found->second.points);
  RecalcRanges();
  Invalidate();
  return true;
}

bool CStatChart::RemoveSeries(const std::string& name) {
  if (series_.erase(name) == 0) return false;
  // With other series left, the ranges may shrink to fit them.
  RecalcRanges();
  Invalidate();
  return true;
}

bool CStatChart::RemoveAllSeries() {
  series_.clear();
  return true;
}

bool CStatChart::SetSeriesPen(const std::string& name, ui::COLORREF color, int32_t pen_style, int32_t pen_width) {
  auto found = series_.find(name);
  if (found == series_.end()) return false;
  found->second.color = color;
  found->second.pen_style = pen_style;
  found->second.pen_width = pen_width;
  Invalidate();
  return true;
}

bool CStatChart::SetLabelCallback(ChartLabelFn callback) {
  label_callback_ = callback;
  return true;
}

bool CStatChart::SetGridSpacing(int32_t x, int32_t y) {
  grid_x_ = x;
  grid_y_ = y;
  Invalidate();
  return true;
}

bool CStatChart::SetTickSpacing(int32_t x, int32_t y) {
  tick_x_ = x;
  tick_y_ = y;
  Invalidate();
  return true;
}

bool CStatChart::SetGridVisible(bool visible) {
  if (visible == grid_visible_) return false;
  grid_visible_ = visible;
  Invalidate();
  return true;
}

bool CStatChart::SetBackgroundColor(ui::COLORREF color) {
  if (color == background_) return false;
  background_ = color;
  Invalidate();
  return true;
}

bool CStatChart::Reposition(const ui::UiRect& rect, bool repaint) {
  // The move comes first, since the client size read next must be the new one.
  MoveWindow(rect, repaint);
  const ui::UiRect client = IsWindow() ? GetClientRect() : ui::UiRect{0, 0, rect.Width(), rect.Height()};
  TakeClientSize(client.Width(), client.Height());
  return RecalcRanges();
}

// The map does not move its elements, so the pointer holds until this series is removed, though
// ModifySeries changes what it points to.
const ChartSeries* CStatChart::FindSeries(const std::string& name) const {
  auto found = series_.find(name);
  return found == series_.end() ? nullptr : &found->second;
}

// The same search as NiceIndex, but a value past the table is reported instead of clamped.
int32_t CStatChart::FindNiceStep(double raw) {
  for (int32_t step : kNiceSteps) {
    if (step - raw > -0.001) return step;
  }
  return -1;
}

bool CStatChart::RecalcRanges() {
  if (series_.empty() || client_width_ == 0 || plot_width_ == 0) return false;
  ChartRanges r;
  bool first = true;
  for (const auto& [name, series] : series_) {
    for (const ChartPoint& p : series.points) {
      // The first point sets all four limits. Starting from the zeros of `r` would pull 0 into
      // every range, so values from 30 to 37 would get an axis from 0.
      if (first) {
        r.x_min = r.x_max = p.x;
        r.y_min = r.y_max = p.y;
        first = false;
      }
      r.y_max = std::max<int64_t>(r.y_max, p.y);
      r.y_min = std::min<int64_t>(r.y_min, p.y);
    }
    // An empty series has no front or back to read. If every series is empty, the limits stay 0
    // and FitAxis makes an axis of step 1 from there.
    if (series.points.empty()) continue;
    r.x_min = std::min<int64_t>(r.x_min, series.points.front().x);
    r.x_max = std::max<int64_t>(r.x_max, series.points.back().x);
  }
  // A spacing of 0 or less gives one division rather than a division by 0.
  const int64_t x_divisions = tick_x_ > 0 ? std::max(1, plot_width_ / tick_x_) : 1;
  // The lower bound of 1 also covers a spacing larger than the plot and a negative plot size.
  const int64_t y_divisions = tick_y_ > 0 ? std::max(1, plot_height_ / tick_y_) : 1;
  FitAxis(&r.x_min, &r.x_max, x_divisions, &r.x_step);
  FitAxis(&r.y_min, &r.y_max, y_divisions, &r.y_step);
  ranges_ = r;
  return true;
}

bool CStatChart::PointToPixel(const ChartPoint& point, ui::UiPoint* pixel) const {
  const ChartRanges& r = ranges_;
  // True before the first computation, when all limits are 0; a fitted axis spans at least one
  // step.
  if (r.x_max == r.x_min || r.y_max == r.y_min) return false;
  const long double fx = static_cast<long double>(point.x - r.x_min) / (r.x_max - r.x_min);
  const long double fy = static_cast<long double>(point.y - r.y_min) / (r.y_max - r.y_min);
  pixel->x = static_cast<int32_t>(fx * plot_width_ + left_margin_);
  // Pixels count downward, so the value is taken from the bottom: at height 220 with range 0 to
  // 50, y 50 lands on 0 and y 0 on 200. Nothing is clamped, so a point outside the ranges gets a
  // pixel outside the plot.
  pixel->y = static_cast<int32_t>(client_height_ - (fy * plot_height_ + bottom_margin_));
  return true;
}
