// Drawing on a window outside OnPaint: the rubber band of R2_NOT shapes and
// a translucent highlight, read back from the window's pixels.

#include <gtest/gtest.h>

#include <QImage>

#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_graphics.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_window.h"

namespace ui {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A window whose look is a blue left half and a white right half.
class HalfWindow : public CUiWindow {
 protected:
  void OnPaint(CUiDC& dc) override {
    UiRect r = GetClientRect();
    dc.FillSolidRect(r, kWhite);
    dc.FillSolidRect(UiRect{0, 0, r.right / 2, r.bottom}, kBlue);
  }
};

COLORREF At(const QImage& image, int x, int y) {
  QRgb c = image.pixel(x, y);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

class UiWindowDcTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.Create(nullptr, 0, "", UiRect{0, 0, 120, 80}));
    driver_.Flush();
    look_ = CUiTestDriver::Grab(window_);
  }

  // Outlines `r` inverting, with a hollow brush, as a rubber band does.
  void Band(const UiRect& r) {
    std::unique_ptr<CUiDC> dc = window_.GetDC();
    dc->SetROP2(R2_NOT);
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(r);
  }

  CUiTestDriver driver_;
  HalfWindow window_;
  QImage look_;
};

TEST_F(UiWindowDcTest, TheSameInvertedShapeTwiceLeavesEveryPixel) {
  Band(UiRect{10, 10, 90, 60});
  QImage once = CUiTestDriver::Grab(window_);
  EXPECT_EQ(At(once, 10, 30), RGB(255, 255, 0));  // left edge over blue
  EXPECT_EQ(At(once, 89, 30), RGB(0, 0, 0));      // right edge over white
  EXPECT_EQ(At(once, 40, 59), RGB(255, 255, 0));  // bottom edge
  EXPECT_EQ(At(once, 40, 30), kBlue);             // inside untouched
  EXPECT_EQ(At(once, 90, 30), kWhite);            // the right edge is excluded
  EXPECT_EQ(At(once, 40, 60), kBlue);

  // A band that moves: the old one drawn again, the new one drawn.
  Band(UiRect{10, 10, 90, 60});
  Band(UiRect{20, 20, 100, 70});
  QImage moved = CUiTestDriver::Grab(window_);
  EXPECT_EQ(At(moved, 10, 30), kBlue);
  EXPECT_EQ(At(moved, 99, 30), RGB(0, 0, 0));
  Band(UiRect{20, 20, 100, 70});
  EXPECT_EQ(CUiTestDriver::Grab(window_), look_);
}

TEST_F(UiWindowDcTest, AHighlightShowsUntilTheNextRepaint) {
  {
    std::unique_ptr<CUiDC> dc = window_.GetDC();
    CUiGraphics graphics(*dc);
    graphics.FillRectangle(MakeArgb(0x80, RGB(255, 0, 0)), UiRectF{20, 20, 40, 20});
  }
  QImage lit = CUiTestDriver::Grab(window_);
  COLORREF mixed = At(lit, 30, 30);
  EXPECT_GT(GetRValue(mixed), 100);
  EXPECT_LT(GetBValue(mixed), 200);
  EXPECT_EQ(At(lit, 30, 45), kBlue);
  EXPECT_EQ(At(lit, 70, 30), kWhite);

  // Copying the look back over the highlight removes it, as a back buffer does.
  CUiMemDC back(120, 80);
  back.FillSolidRect(UiRect{0, 0, 60, 80}, kBlue);
  window_.GetDC()->BitBlt(20, 20, 40, 20, back, 20, 20);
  EXPECT_EQ(CUiTestDriver::Grab(window_), look_);

  window_.GetDC()->FillSolidRect(UiRect{0, 0, 10, 10}, RGB(0, 255, 0));
  EXPECT_EQ(At(CUiTestDriver::Grab(window_), 5, 5), RGB(0, 255, 0));
  window_.Invalidate();
  EXPECT_EQ(CUiTestDriver::Grab(window_), look_);
  window_.GetDC()->FillSolidRect(UiRect{0, 0, 10, 10}, RGB(0, 255, 0));
  window_.MoveWindow(UiRect{0, 0, 140, 80});
  EXPECT_EQ(At(CUiTestDriver::Grab(window_), 5, 5), kBlue);
}

TEST_F(UiWindowDcTest, ChildWindowsStayAboveTheDrawing) {
  HalfWindow child;
  ASSERT_TRUE(child.Create(&window_, 5, "", UiRect{70, 40, 110, 70}));
  window_.GetDC()->FillSolidRect(window_.GetClientRect(), RGB(0, 255, 0));
  QImage image = CUiTestDriver::Grab(window_);
  EXPECT_EQ(At(image, 10, 10), RGB(0, 255, 0));
  EXPECT_EQ(At(image, 75, 45), kBlue);  // the child's own left half
  CUiWindow none;
  none.GetDC()->FillSolidRect(UiRect{0, 0, 5, 5}, 0);  // no widget: draws nothing
}

// A context for an area repaints only that area of the overlay: what it
// draws must still reach the screen, and nothing outside the area changes.
TEST_F(UiWindowDcTest, AContextForAnAreaDrawsAndShowsThatAreaOnly) {
  const UiRect left{20, 20, 40, 40};
  const UiRect right{70, 20, 90, 40};
  constexpr COLORREF kGreen = RGB(0, 255, 0);
  constexpr COLORREF kRed = RGB(255, 0, 0);
  // The first context brings the overlay up, the next ones draw on it shown.
  window_.GetDC(left)->FillSolidRect(window_.GetClientRect(), kGreen);
  driver_.Flush();
  QImage shown = CUiTestDriver::Grab(window_);
  EXPECT_EQ(At(shown, 20, 20), kGreen);
  EXPECT_EQ(At(shown, 39, 39), kGreen);
  EXPECT_EQ(At(shown, 19, 30), kBlue) << "left of the area";
  EXPECT_EQ(At(shown, 40, 30), kBlue) << "right of the area";
  EXPECT_EQ(At(shown, 80, 30), kWhite);
  EXPECT_EQ(CUiTestDriver::Screen(window_), shown);

  window_.GetDC(right)->FillSolidRect(window_.GetClientRect(), kRed);
  driver_.Flush();
  shown = CUiTestDriver::Grab(window_);
  EXPECT_EQ(At(shown, 80, 30), kRed);
  EXPECT_EQ(At(shown, 30, 30), kGreen);
  EXPECT_EQ(At(shown, 95, 30), kWhite);
  EXPECT_EQ(CUiTestDriver::Screen(window_), shown);

  // The look copied back over both areas, each through its own context.
  CUiMemDC back(120, 80);
  back.FillSolidRect(UiRect{0, 0, 60, 80}, kBlue);
  back.FillSolidRect(UiRect{60, 0, 120, 80}, kWhite);
  for (const UiRect& area : {left, right})
    window_.GetDC(area)->BitBlt(area.left, area.top, area.Width(), area.Height(), back, area.left, area.top);
  driver_.Flush();
  EXPECT_EQ(CUiTestDriver::Grab(window_), look_);
  EXPECT_EQ(CUiTestDriver::Screen(window_), look_);
}

// A window that asks for a window context inside its own painting.
class SelfDrawingWindow : public HalfWindow {
 protected:
  void OnPaint(CUiDC& dc) override {
    HalfWindow::OnPaint(dc);
    GetDC()->FillSolidRect(GetClientRect(), RGB(255, 0, 0));
  }
};

TEST_F(UiWindowDcTest, AWindowContextInsideOnPaintDrawsNothing) {
  SelfDrawingWindow self;
  ASSERT_TRUE(self.Create(nullptr, 0, "", UiRect{0, 0, 40, 40}));
  EXPECT_EQ(At(CUiTestDriver::Grab(self), 5, 5), kBlue);
}

}  // namespace
}  // namespace ui
