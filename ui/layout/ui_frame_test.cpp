/*
 * Drives a real frame with a view, a docked bar and a window hosted in the bar, and checks the
 * resulting rectangles and the close path. SetUp docks the bar on the left at 230 pixels in a 900
 * x 700 client, and the expected numbers follow from that. The driver's Flush runs queued work, so
 * it comes before results that depend on posted messages.
 */
#include "ui/layout/ui_frame.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <thread>

#include "ui/layout/ui_dock_bar.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_internal.h"

namespace ui {
namespace {

// A frame that counts its close requests and refuses them until allowed.
class RefusingFrame : public CUiFrame {
 public:
  int closes = 0;
  bool allow = false;

 protected:
  void OnClose() override {
    ++closes;
    if (allow) CUiFrame::OnClose();
  }
};

class UiFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    frame_.SetMinTrackSize(600, 450);
    ASSERT_TRUE(frame_.CreateFrame("框架", 900, 700));
    // The empty rectangle is enough, because the frame's layout sizes the view once it is set as
    // the client view.
    ASSERT_TRUE(view_.Create(&frame_, 59648, "", UiRect{}, WS_VISIBLE));
    ASSERT_TRUE(bar_.CreateBar(&frame_, "DockPageBar", 230, 260, 77));
    ASSERT_TRUE(hosted_.Create(&bar_, 1, "", UiRect{0, 0, 10, 10}, WS_VISIBLE));
    bar_.SetChild(&hosted_);
    bar_.EnableDocking(CBRS_ALIGN_ANY);
    frame_.SetClientView(&view_);
    ASSERT_TRUE(bar_.DockAt(CBRS_ALIGN_LEFT));
    frame_.ShowWindow(SW_SHOW);
    driver_.SetTarget(&frame_);
    driver_.Flush();
  }

  CUiTestDriver driver_;
  // Members are destroyed in reverse order, so the frame outlives the view, the bar and the hosted
  // window declared after it.
  RefusingFrame frame_;
  CUiWindow view_;
  CUiDockBar bar_;
  CUiWindow hosted_;
};

TEST_F(UiFrameTest, SizeIsClampedToTheMinimumAndTheScreen) {
  // A wanted size of 0 stands for the screen's own extent, which differs between machines.
  const struct {
    int cx, cy, want_cx, want_cy;
  } kCases[] = {{900, 700, 900, 700}, {100, 100, 600, 450}, {5000, 5000, 0, 0}};
  const UiRect area = CUiFrame::AvailableScreenArea();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.cx);
    CUiFrame frame;
    frame.SetMinTrackSize(600, 450);
    ASSERT_TRUE(frame.CreateFrame("t", c.cx, c.cy));
    const UiRect client = frame.GetClientRect();
    EXPECT_EQ(client.Width(), c.want_cx ? c.want_cx : area.Width());
    EXPECT_EQ(client.Height(), c.want_cy ? c.want_cy : area.Height());
    // The minimum holds for later resizes too, not just for the size given at creation.
    frame.MoveWindow(UiRect{0, 0, 200, 200});
    EXPECT_GE(frame.GetClientRect().Width(), 600);
    EXPECT_GE(frame.GetClientRect().Height(), 450);
  }
}

TEST_F(UiFrameTest, CentresAndLaysTheBarAndViewOut) {
  frame_.CenterWindow();
  const UiRect area = CUiFrame::AvailableScreenArea();
  const UiRect outer = frame_.GetWindowRect();
  EXPECT_EQ(outer.left + outer.Width() / 2, area.left + area.Width() / 2);
  EXPECT_EQ(frame_.GetWindowText(), "框架");
  EXPECT_EQ(bar_.GetWindowText(), "DockPageBar");
  // The bar takes 0..230, so the view gets the remaining 230..900 at full height.
  EXPECT_EQ(driver_.Rect(59648), (UiRect{230, 0, 900, 700}));
  EXPECT_EQ(driver_.Rect(77), (UiRect{0, 0, 230, 700}));
  EXPECT_EQ(hosted_.GetClientRect(), (UiRect{0, 0, 230, 700}));
  frame_.MoveWindow(UiRect{outer.left, outer.top, outer.left + 1000, outer.top + 760});
  driver_.Flush();
  // The extra 100 pixels of width go to the view alone; the bar keeps its 230 and grows only in
  // height.
  EXPECT_EQ(driver_.Rect(59648), (UiRect{230, 0, 1000, 760}));
  EXPECT_EQ(hosted_.GetClientRect(), (UiRect{0, 0, 230, 760}));
}

TEST_F(UiFrameTest, DocksOnlyOnAllowedSides) {
  // Narrowing the allowed sides does not move a bar that is already docked.
  bar_.EnableDocking(CBRS_ALIGN_RIGHT);
  EXPECT_FALSE(bar_.DockAt(CBRS_ALIGN_TOP));
  EXPECT_EQ(bar_.GetDockedSide(), CBRS_ALIGN_LEFT);
  ASSERT_TRUE(bar_.DockAt(CBRS_ALIGN_RIGHT));
  // 900 - 230 = 670 is where the right-hand strip begins.
  EXPECT_EQ(driver_.Rect(77), (UiRect{670, 0, 900, 700}));
  EXPECT_EQ(driver_.Rect(59648), (UiRect{0, 0, 670, 700}));
}

TEST_F(UiFrameTest, CloseRequestsFromAnyThreadReachOnClose) {
  std::thread worker([this] { EXPECT_TRUE(frame_.PostClose()); });
  worker.join();
  // The worker only queued the request; OnClose runs here, on the test's thread.
  driver_.Flush();
  EXPECT_EQ(frame_.closes, 1);
  EXPECT_TRUE(frame_.IsWindow());
  // The close box takes the same way.
  frame_.Impl()->widget->close();
  driver_.Flush();
  EXPECT_EQ(frame_.closes, 2);
  EXPECT_TRUE(frame_.IsWindow());
  frame_.allow = true;
  frame_.PostClose();
  driver_.Flush();
  EXPECT_EQ(frame_.closes, 3);
  EXPECT_FALSE(frame_.IsWindow());
}

}  // namespace
}  // namespace ui
