// Partial repaints with their log, topmost pop-ups without a parent, and
// the pixel of the program's own windows.

#include <gtest/gtest.h>

#include <QWidget>

#include "ui/drawing/ui_dc.h"
#include "ui/testing/ui_invalidate_log.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_sys.h"
#include "ui/windows/ui_window.h"

namespace ui {
namespace {

// A window filled with one colour.
class CFilled : public CUiWindow {
 public:
  explicit CFilled(COLORREF color) : color_(color) {}

 protected:
  void OnPaint(CUiDC& dc) override { dc.FillSolidRect(GetClientRect(), color_); }

 private:
  COLORREF color_;
};

TEST(UiWindowPopup, InvalidateRectIsLoggedPerWindow) {
  CUiWindow a, b;
  ASSERT_TRUE(a.Create(nullptr, 1, "a", {0, 0, 50, 50}));
  // b is a child of a, so the checks below also show that a child's rectangles stay out of its
  // parent's list.
  ASSERT_TRUE(b.Create(&a, 2, "b", {0, 0, 20, 20}));
  {
    CUiInvalidateLog log;
    a.InvalidateRect({1, 2, 11, 12});
    b.InvalidateRect({0, 0, 5, 5});
    a.InvalidateRect({3, 3, 4, 4});
    // Order is kept and nothing is merged, although {3, 3, 4, 4} lies inside the first rectangle.
    EXPECT_EQ(log.Rects(a), (std::vector<UiRect>{{1, 2, 11, 12}, {3, 3, 4, 4}}));
    EXPECT_EQ(log.Rects(b), (std::vector<UiRect>{{0, 0, 5, 5}}));
    log.Clear();
    EXPECT_TRUE(log.Rects(a).empty());
  }
  a.InvalidateRect({0, 0, 1, 1});  // no log: nothing recorded, nothing breaks
  a.DestroyWindow();
}

TEST(UiWindowPopup, TopmostPopupHasNoParentAndStaysOnTop) {
  CUiWindow popup;
  ASSERT_TRUE(popup.CreateTopmostPopup(7, "Palatte", {300, 200, 491, 350}));
  QWidget* widget = popup.Impl()->widget;
  EXPECT_TRUE(widget->isWindow());
  EXPECT_EQ(popup.GetParent(), nullptr);
  EXPECT_TRUE(widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(widget->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(popup.IsWindowVisible());
  EXPECT_EQ(popup.GetWindowRect(), (UiRect{300, 200, 491, 350}));
  EXPECT_EQ(popup.GetWindowText(), "Palatte");
  // The object already has a window, so a second creation is refused.
  EXPECT_FALSE(popup.CreateTopmostPopup(7, "again", {0, 0, 1, 1}));
  popup.DestroyWindow();
}

TEST(UiWindowPopup, ReadOwnPixelRendersTheTopmostOwnWindowThere) {
  CUiTestDriver driver;
  CFilled back(RGB(0, 0, 255)), top(RGB(255, 0, 0));
  ASSERT_TRUE(top.CreateTopmostPopup(2, "", {100, 100, 140, 140}));
  ASSERT_TRUE(back.Create(nullptr, 1, "", {100, 100, 200, 200}));  // shown later, not topmost
  driver.Flush();
  COLORREF color = 0;
  // (120, 120) lies in both windows, so red shows that the topmost one wins although the other was
  // shown later.
  ASSERT_TRUE(UiSys::ReadOwnPixel({120, 120}, &color));
  EXPECT_EQ(color, RGB(255, 0, 0));
  // 80 is past the 40 pixels that `top` covers from the same corner, so `back` shows here.
  UiPoint in_back = back.ClientToScreen({80, 80});
  ASSERT_TRUE(UiSys::ReadOwnPixel(in_back, &color));
  EXPECT_EQ(color, RGB(0, 0, 255));
  // A marker that differs from both fill colours: a failed read must leave the caller's value
  // alone.
  color = 7;
  // Outside both windows, neither of which reaches past 200 on either axis.
  EXPECT_FALSE(UiSys::ReadOwnPixel({1200, 780}, &color));
  EXPECT_EQ(color, 7u);
  back.DestroyWindow();
  top.DestroyWindow();
}

}  // namespace
}  // namespace ui
