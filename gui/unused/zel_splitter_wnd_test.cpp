// The splitter: panes placed from the ideal sizes, 1 pixel apart, and bars
// dragged as an outline that applies the new size on release.

#include "gui/unused/zel_splitter_wnd.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <vector>

#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr int kSplitterId = 300;

// Holds a host with a splitter of 400 by 300 in it. A test calls Make for the grid, sets the ideal
// sizes, calls RecalcLayout and then compares the panes' places through Pane.
class ZelSplitterWndTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Create(nullptr, 1, "host", {0, 0, 640, 400}));
    driver_.SetTarget(&host_);
  }
  void TearDown() override { host_.DestroyWindow(); }

  // Fills the grid row by row. IdFromRowCol gives each pane the child id of its cell, and the 10
  // by 10 rectangle is only a start that the layout replaces.
  void Make(int rows, int cols) {
    ASSERT_TRUE(splitter_.CreateStatic(&host_, rows, cols, kSplitterId, {0, 0, 400, 300}));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        // Held by pointer, so a pane's window object keeps its address when the vector grows.
        panes_.push_back(std::make_unique<ui::CUiWindow>());
        ASSERT_TRUE(panes_.back()->Create(&splitter_, CZELSplitterWnd::IdFromRowCol(r, c), "", {0, 0, 10, 10}));
      }
  }
  // A pane's rectangle in the splitter's client coordinates.
  ui::UiRect Pane(int row, int col) {
    // The window rectangle is in screen coordinates; both corners are converted so that the result
    // compares directly with the layout's numbers.
    const ui::UiRect outer = splitter_.GetPane(row, col)->GetWindowRect();
    const ui::UiPoint a = splitter_.ScreenToClient({outer.left, outer.top});
    const ui::UiPoint b = splitter_.ScreenToClient({outer.right, outer.bottom});
    return {a.x, a.y, b.x, b.y};
  }

  ui::CUiTestDriver driver_;
  ui::CUiWindow host_;
  CZELSplitterWnd splitter_;
  std::vector<std::unique_ptr<ui::CUiWindow>> panes_;
};

TEST_F(ZelSplitterWndTest, PanesFollowTheIdealSizesOnePixelApart) {
  Make(1, 2);
  const struct {
    int ideal, min, width;
    ui::UiRect left, right;
  } kCases[] = {
      {100, 10, 400, {0, 0, 100, 300}, {101, 0, 400, 300}},
      {100, 10, 500, {0, 0, 100, 300}, {101, 0, 500, 300}},  // the last column takes the rest
      {5, 10, 400, {0, 0, 0, 300}, {1, 0, 400, 300}},        // below its minimum: hidden
  };
  // With an ideal width of 100 the first column covers 0 to 100 and the second starts at 101,
  // after the gap. An ideal of 5 under a minimum of 10 gives the first column no width, yet the
  // gap stays and the second starts at 1.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.ideal);
    splitter_.SetColumnInfo(0, c.ideal, c.min);
    splitter_.MoveWindow({0, 0, c.width, 300});
    // The new ideal size and the new width are both in place before the layout is worked out.
    splitter_.RecalcLayout();
    EXPECT_EQ(Pane(0, 0), c.left);
    EXPECT_EQ(Pane(0, 1), c.right);
  }
}

TEST_F(ZelSplitterWndTest, RowsShareTheHeight) {
  Make(2, 1);
  splitter_.SetRowInfo(0, 50, 0);
  splitter_.RecalcLayout();
  EXPECT_EQ(Pane(0, 0), (ui::UiRect{0, 0, 400, 50}));
  EXPECT_EQ(Pane(1, 0), (ui::UiRect{0, 51, 400, 300}));
  // The press at y 50 lands on the gap between the rows, which runs from 50 to 51. No mouse move
  // comes between, so the release alone carries the new place: 70 pixels down, making the first
  // row 120 high.
  ASSERT_TRUE(driver_.Press(kSplitterId, {200, 50}));
  ASSERT_TRUE(driver_.Release(kSplitterId, {200, 120}));
  int current = 0;
  ASSERT_TRUE(splitter_.GetRowInfo(0, &current, nullptr));
  EXPECT_EQ(current, 120);
  EXPECT_EQ(Pane(1, 0), (ui::UiRect{0, 121, 400, 300}));
}

TEST_F(ZelSplitterWndTest, ADragShowsAnOutlineAndAppliesOnRelease) {
  Make(1, 2);
  splitter_.SetColumnInfo(0, 100, 10);
  splitter_.RecalcLayout();
  // x 100 is where the first pane ends and the gap begins.
  ASSERT_TRUE(driver_.Press(kSplitterId, {100, 150}));
  EXPECT_TRUE(splitter_.IsTracking());
  ASSERT_TRUE(driver_.MoveMouse(kSplitterId, {200, 150}));
  EXPECT_EQ(Pane(0, 0), (ui::UiRect{0, 0, 100, 300}));  // nothing moves yet
  driver_.Flush();
  const QImage shot = ui::CUiTestDriver::Grab(splitter_);
  const ui::COLORREF dark = ui::UiSys::GetSysColor(ui::COLOR_3DDKSHADOW);
  // The sampled pixel is just right of the mouse at x 200 and halfway down, where the outline has
  // to be drawn in the dark shadow colour.
  EXPECT_EQ(shot.pixel(201, 150), qRgb(ui::GetRValue(dark), ui::GetGValue(dark), ui::GetBValue(dark)));
  ASSERT_TRUE(driver_.Release(kSplitterId, {200, 150}));
  EXPECT_FALSE(splitter_.IsTracking());
  // The release applies the whole drag at once: the column grows from 100 to 200 and its neighbour
  // starts at 201.
  EXPECT_EQ(Pane(0, 0), (ui::UiRect{0, 0, 200, 300}));
  EXPECT_EQ(Pane(0, 1), (ui::UiRect{201, 0, 400, 300}));
  // Past the edge the bar stops where its outline still shows whole.
  ASSERT_TRUE(driver_.Press(kSplitterId, {200, 10}));
  ASSERT_TRUE(driver_.Release(kSplitterId, {1000, 10}));
  // 396 is the client width of 400 less the 4 pixels of the bar, although the mouse went to 1000.
  EXPECT_EQ(Pane(0, 0), (ui::UiRect{0, 0, 396, 300}));
  // A press beside the bar starts nothing.
  ASSERT_TRUE(driver_.Press(kSplitterId, {100, 10}));
  // x 100 now lies well inside the first pane, which reaches to 396, so the press does not catch
  // the bar and the release leaves the layout as it was.
  EXPECT_FALSE(splitter_.IsTracking());
  ASSERT_TRUE(driver_.Release(kSplitterId, {100, 10}));
  EXPECT_EQ(Pane(0, 0), (ui::UiRect{0, 0, 396, 300}));
}

}  // namespace
