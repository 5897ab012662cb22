// The statistics chart: its ranges, its painting read back from its pixels,
// the selection rectangle, and the anti-aliased line.

#include "render/windows/stat_chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "render/drawing/anti_aliased_line.h"
#include "ui/drawing/ui_font.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using ui::RGB;

// The chart's item id, by which the driver sends it mouse input.
constexpr int kId = 200;
constexpr ui::COLORREF kBlack = RGB(0, 0, 0);
constexpr ui::COLORREF kWhite = RGB(255, 255, 255);
// The chart's default grid colour 0x998877, written by component: a COLORREF holds red in its low
// byte.
constexpr ui::COLORREF kGrid = RGB(0x77, 0x88, 0x99);

ui::COLORREF At(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Pixels of the (anti-aliased) label text: near white on black.
int CountBright(const QImage& image, const ui::UiRect& r) {
  // The threshold leaves out the grid colour, whose grey value is about 0x84, and the faint edges
  // of the glyphs.
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = std::max(r.left, 0); x < r.right; ++x) count += qGray(image.pixel(x, y)) >= 0xC0;
  return count;
}

// The rectangle is cut to the image, so a caller may pass one that reaches past its edges.
int CountIn(const QImage& image, const ui::UiRect& r, ui::COLORREF color) {
  int count = 0;
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.height()); ++y)
    for (int x = std::max(r.left, 0); x < std::min(r.right, image.width()); ++x) count += At(image, x, y) == color;
  return count;
}

struct LabelCall {
  int32_t axis, value;
  bool operator==(const LabelCall&) const = default;
};
// A label callback is a plain function pointer and can carry no state, so its calls are recorded
// in this shared list. SetUp clears it for each test.
std::vector<LabelCall>& LabelCalls() {
  static std::vector<LabelCall> calls;
  return calls;
}
// Records the call and leaves an empty text, for which DrawLabel draws nothing.
void EmptyLabel(int32_t axis, int32_t value, char* text) {
  LabelCalls().push_back({axis, value});
  text[0] = '\0';
}

ChartSeries Series(std::vector<ChartPoint> points, ui::COLORREF color = RGB(255, 0, 0)) {
  ChartSeries series;
  series.color = color;
  series.points = std::move(points);
  return series;
}

// The chart fills its parent from (0, 0), so both share coordinates. At 440 × 220 the plot is 400
// × 200, which the default spacing of 40 splits into 10 divisions across and 5 up.
class StatChartTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, 440, 220}));
    ASSERT_TRUE(chart_.CreateAsItem(&parent_, kId, ui::UiRect{0, 0, 440, 220}, 0));
    driver_.SetTarget(&parent_);
    LabelCalls().clear();
  }
  QImage Look() {
    driver_.Flush();
    return ui::CUiTestDriver::Grab(chart_);
  }

  // Members are destroyed in reverse order, so the chart goes before its parent and the driver
  // last.
  ui::CUiTestDriver driver_;
  ui::CUiWindow parent_;
  CStatChart chart_;
};

// Label rectangles at 440 × 220: under x ticks 40 ... 400 and beside y ticks
// 160, 120, 80, 40.
std::vector<ui::UiRect> LabelRects() {
  std::vector<ui::UiRect> rects;
  // The x axis is at row 201, so its labels start at 202 and reach the window's bottom; each is
  // one spacing wide and centred on its tick.
  for (int x = 40; x < 440; x += 40) rects.push_back({x - 20, 202, x + 20, 220});
  for (int y = 160; y > 0; y -= 40) rects.push_back({0, y - 20, 40, y + 20});
  return rects;
}

// Without series the ranges are still all 0, so each tick is labelled 0.
TEST_F(StatChartTest, EmptyChartShowsGridAxesTicksAndZeroLabels) {
  const QImage look = Look();
  EXPECT_EQ(At(look, 5, 5), kBlack);
  EXPECT_GT(CountIn(look, {80, 0, 81, 200}, kGrid), 20) << "dotted vertical grid line";
  // Together with the check before it, this brackets a dotted line: some pixels in the grid
  // colour, but gaps between them.
  EXPECT_LT(CountIn(look, {80, 0, 81, 190}, kGrid), 190) << "dotted, not solid";
  EXPECT_GT(CountIn(look, {41, 160, 440, 161}, kGrid), 100) << "horizontal grid line";
  // The axis runs from the left margin to the window's right edge, 440 - 40 pixels.
  EXPECT_EQ(CountIn(look, {40, 201, 440, 202}, kWhite), 400) << "x axis";
  EXPECT_EQ(CountIn(look, {40, 1, 41, 202}, kWhite), 201) << "y axis";
  // Rows 193 to 200, just above the axis itself.
  for (int x = 40; x < 440; x += 40) EXPECT_EQ(CountIn(look, {x, 193, x + 1, 201}, kWhite), 8) << "tick " << x;
  for (int y : {160, 120, 80, 40}) EXPECT_EQ(CountIn(look, {40, y, 48, y + 1}, kWhite), 8) << "tick " << y;
  // The one white pixel is the y axis, which shows that the tick checks above do not count
  // something present in every row.
  EXPECT_EQ(CountIn(look, {40, 20, 48, 21}, kWhite), 1) << "no tick at y 20";
  for (const ui::UiRect& r : LabelRects()) EXPECT_GT(CountBright(look, r), 0) << r.left << "," << r.top;
}

TEST_F(StatChartTest, LabelCallbackAnsweringNothingLeavesTheLabelsEmpty) {
  // The 37 is fitted to an axis from 0 to 50 in steps of 10, so the labels are 10 apart on both
  // axes.
  ASSERT_TRUE(chart_.AddSeries("s", Series({{0, 0}, {100, 37}})));
  chart_.SetLabelCallback(EmptyLabel);
  const QImage look = Look();
  for (const ui::UiRect& r : LabelRects()) {
    // Every pixel must be background, which also shows that no axis or tick reaches into a label's
    // place.
    EXPECT_EQ(CountIn(look, r, kBlack), r.Width() * r.Height()) << r.left << "," << r.top;
  }
  // The order of one painting: the x ticks from the left, starting at the minimum, then the y
  // ticks from the bottom, starting one step above it.
  std::vector<LabelCall> expected;
  for (int i = 0; i < 10; ++i) expected.push_back({0, 10 * i});
  for (int h = 1; h <= 4; ++h) expected.push_back({1, 10 * h});
  // The chart may be painted more than once, so only the first 14 calls are compared.
  ASSERT_GE(LabelCalls().size(), expected.size());
  EXPECT_EQ(std::vector<LabelCall>(LabelCalls().begin(), LabelCalls().begin() + 14), expected);
}

// Nine digits in the chart's font are wider than the 40 pixels beside a y tick.
void LongLabel(int32_t, int32_t, char* text) { std::snprintf(text, 128, "%s", "123456789"); }

// A label wider than its place was once drawn centred and clipped at both
// sides, so 123456789 beside a y tick showed digits from its middle. It
// ends in "..." after its first digits, centred as before.
TEST_F(StatChartTest, ALabelTooWideForItsPlaceEndsInDots) {
  chart_.SetLabelCallback(LongLabel);
  const QImage look = Look();
  const ui::UiRect label{0, 140, 40, 180};  // beside the y tick at 160
  ui::CUiMemDC expected(label.Width(), label.Height());
  ui::CUiFont font("宋体", -12);  // the chart's 9 points
  expected.SelectObject(&font);
  // Finds the longest run of leading digits that fits together with the dots, measured in the same
  // font rather than fixed in the test.
  std::string shown = "123456789";
  while (expected.GetTextExtent((shown + "...").c_str()).x > label.Width()) shown.pop_back();
  // Without a digit left, the comparison would only show that dots are drawn.
  ASSERT_GE(shown.size(), 1u);
  expected.SetBkMode(ui::OPAQUE);
  expected.SetBkColor(kBlack);
  expected.SetTextColor(kWhite);
  expected.DrawText((shown + "...").c_str(), ui::UiRect{0, 0, label.Width(), label.Height()},
                    ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
  // The two pictures are compared pixel by pixel, so a shift of one pixel or another colour behind
  // the text fails as well.
  int differ = 0;
  for (int y = 0; y < label.Height(); ++y)
    for (int x = 0; x < label.Width(); ++x)
      differ += At(look, label.left + x, label.top + y) != expected.GetPixel(x, y);
  EXPECT_EQ(differ, 0);
}

TEST_F(StatChartTest, RangesFitEveryPointOnNiceSteps) {
  // Spacing 40 gives 10 divisions in x and 100 gives 4; y has 5 throughout. In the last case y
  // spans 10, so step 2 is tried first, but from -6 it reaches only 4, and step 3 gives -6 to 9.
  const struct {
    std::vector<ChartPoint> points;
    int32_t tick_x;
    ChartRanges ranges;
  } kCases[] = {
      {{{0, 0}, {100, 37}}, 40, {0, 100, 0, 50, 10, 10}},
      // Floored to the step, so (-7, 0) lies on the axes, not left of them.
      {{{-7, 0}, {13, 1}}, 100, {-10, 30, 0, 5, 10, 1}},
      // Step 3 reaches only 3 + 12 = 15 < 16: the next step, 5, is taken.
      {{{5, 0}, {16, 0}}, 100, {5, 25, 0, 5, 5, 1}},
      // A raw step past the table takes its last step.
      {{{0, 0}, {2000000000, 0}}, 100, {0, 2000000000, 0, 5, 500000000, 1}},
      {{{-2000000000, -5}, {2000000000, 5}}, 40, {-2000000000, 3000000000, -6, 9, 500000000, 3}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.points.front().x);
    // Frees the name "s", which AddSeries would otherwise refuse from the second case on.
    chart_.RemoveAllSeries();
    // Set before the series is added, because AddSeries computes the ranges and reads the spacing
    // then.
    chart_.SetTickSpacing(c.tick_x, 40);
    ASSERT_TRUE(chart_.AddSeries("s", Series(c.points)));
    EXPECT_EQ(chart_.Ranges(), c.ranges);
    for (const ChartPoint& p : c.points) {
      ui::UiPoint pixel;
      ASSERT_TRUE(chart_.PointToPixel(p, &pixel));
      // The y axis is at x 40 and the lowest row of the plot is 200, so no point may lie left of
      // the one or below the other.
      EXPECT_GE(pixel.x, 40);
      EXPECT_LE(pixel.y, 200);
    }
  }
}

TEST_F(StatChartTest, FindNiceStepKeepsATolerance) {
  // The first three pairs lie on either side of the tolerance, 60 falls in the gap between 50 and
  // 100, and the last is one past the final step.
  const std::pair<double, int32_t> kCases[] = {{9.9995, 10}, {10.0005, 10}, {10.002, 15}, {0, 1},
                                               {0.5, 1},     {45, 50},      {60, 100},    {500000000, 500000000},
                                               {5e8 + 1, -1}};
  for (auto [raw, step] : kCases) EXPECT_EQ(CStatChart::FindNiceStep(raw), step) << raw;
}

TEST_F(StatChartTest, SeriesOperationsRefuseUnknownOrTakenNames) {
  // The points are given out of order so that the sorting shows.
  ASSERT_TRUE(chart_.AddSeries("a", Series({{30, 3}, {10, 1}, {20, 2}}, RGB(1, 2, 3))));
  const ChartSeries* a = chart_.FindSeries("a");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->points.size(), 3u);
  EXPECT_EQ(a->points[0].x, 10) << "stored in ascending x";
  EXPECT_EQ(a->points[2].x, 30);

  EXPECT_FALSE(chart_.AddSeries("a", Series({{0, 0}})));
  // The refused series had the default red, so this colour proves that the first one was kept.
  EXPECT_EQ(chart_.FindSeries("a")->color, RGB(1, 2, 3));
  EXPECT_FALSE(chart_.ModifySeries("b", Series({})));
  EXPECT_FALSE(chart_.RemoveSeries("b"));
  EXPECT_FALSE(chart_.SetSeriesPen("b", 0, 0, 1));
  // The grid starts visible and the background starts as 0, so setting either to that value is no
  // change and answers false.
  EXPECT_FALSE(chart_.SetGridVisible(true));
  EXPECT_TRUE(chart_.SetGridVisible(false));
  EXPECT_FALSE(chart_.SetBackgroundColor(0));
  EXPECT_TRUE(chart_.SetBackgroundColor(RGB(9, 9, 9)));

  // Removing the last series keeps the ranges and the labels.
  const ChartRanges before = chart_.Ranges();
  const QImage look = Look();
  EXPECT_TRUE(chart_.RemoveSeries("a"));
  EXPECT_EQ(chart_.GetSeriesCount(), 0);
  EXPECT_EQ(chart_.Ranges(), before);
  const QImage after = Look();
  // Only the label places are compared, since the plot itself has lost its line.
  for (const ui::UiRect& r : LabelRects()) {
    EXPECT_EQ(after.copy(r.left, r.top, r.Width(), r.Height()), look.copy(r.left, r.top, r.Width(), r.Height()));
  }
}

TEST_F(StatChartTest, SeriesAreDrawnInsideThePlot) {
  chart_.SetGridVisible(false);
  // Given from right to left. The ranges become 0 to 100 and 0 to 50, so the line crosses the plot
  // from corner to corner.
  ASSERT_TRUE(chart_.AddSeries("up", Series({{100, 50}, {0, 0}}, RGB(255, 0, 0))));
  QImage look = Look();
  // From (40, 200) to (440, 0): clipped at the window's edge.
  EXPECT_EQ(At(look, 240, 100), RGB(255, 0, 0));
  // The line spans 400 columns; the bound leaves room for how it is rasterized.
  EXPECT_GT(CountIn(look, {0, 0, 440, 220}, RGB(255, 0, 0)), 300);

  // A repositioned chart shows the same series over its new plot.
  ASSERT_TRUE(chart_.Reposition(ui::UiRect{0, 0, 240, 120}, true));
  look = Look();
  ASSERT_EQ(look.width(), 240);
  // The plot is now 200 × 100 with 5 and 2 divisions, which again gives 0 to 100 and 0 to 50. Row
  // 100 belongs to the plot, row 101 to the axis.
  EXPECT_EQ(CountIn(look, {0, 101, 240, 120}, RGB(255, 0, 0)), 0) << "nothing on or below the x axis";
  EXPECT_EQ(CountIn(look, {0, 0, 40, 120}, RGB(255, 0, 0)), 0) << "nothing left of the y axis";
  EXPECT_GT(CountIn(look, {40, 0, 240, 100}, RGB(255, 0, 0)), 100);
}

TEST_F(StatChartTest, RubberBandIsInvertedAndLeavesNoTrace) {
  // The picture before the drag, against which each later state is held.
  const QImage look = Look();
  ASSERT_TRUE(driver_.Press(kId, ui::UiPoint{100, 50}));
  ASSERT_TRUE(driver_.MoveMouse(kId, ui::UiPoint{200, 150}));
  QImage band = Look();
  // Row 50 carries no grid line and column 150 neither, so the pixel was plain background before.
  EXPECT_EQ(At(band, 150, 50), kWhite) << "the top edge inverts black";
  EXPECT_EQ(At(band, 150, 100), At(look, 150, 100)) << "inside untouched";
  ASSERT_TRUE(driver_.MoveMouse(kId, ui::UiPoint{300, 120}));
  // (100, 140) was on the left edge of the first band, which reached down to 150; the new one ends
  // at 120.
  EXPECT_EQ(At(Look(), 100, 140), At(look, 100, 140)) << "the old band is gone";
  ASSERT_TRUE(driver_.Release(kId, ui::UiPoint{300, 120}));
  // The whole picture must match, so a single pixel inverted an odd number of times would fail.
  EXPECT_EQ(Look(), look);
}

TEST(AntiAliasedLine, StraightLinesAreSolidAndSlopesTouchTwoPixelsPerColumn) {
  ui::CUiMemDC dc(40, 40);
  // Drawn from the larger y to the smaller. Both end points count, so rows 10 to 20 make 11
  // pixels.
  EXPECT_EQ(DrawAntiAliasedLine(dc, 10, 20, 10, 10, kBlack), kBlack);
  int solid = 0;
  for (int y = 0; y < 40; ++y) solid += dc.GetPixel(10, y) == kBlack;
  EXPECT_EQ(solid, 11);

  ui::CUiMemDC slope(40, 40);
  DrawAntiAliasedLine(slope, 0, 0, 10, 3, kBlack);
  EXPECT_EQ(slope.GetPixel(0, 0), kBlack);
  EXPECT_EQ(slope.GetPixel(10, 3), kBlack);
  // The end columns are left out, as their points fall on whole pixels. Between them y is 0.3 × x,
  // which is never whole for x from 1 to 9, so the line is shared between two rows.
  for (int x = 1; x < 10; ++x) {
    int touched = 0;
    for (int y = 0; y < 40; ++y) touched += slope.GetPixel(x, y) != kWhite;
    EXPECT_EQ(touched, 2) << "column " << x;
  }
  // Nothing may spill past the end point at column 10.
  for (int y = 0; y < 40; ++y) EXPECT_EQ(slope.GetPixel(11, y), kWhite);
}

}  // namespace
