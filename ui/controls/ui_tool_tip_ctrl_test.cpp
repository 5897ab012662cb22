// The tooltip control: waiting, showing and hiding for the tools that relay
// their mouse messages, one control shared by two tools, and tools dropped
// when their windows go.

#include "ui/controls/ui_tool_tip_ctrl.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <memory>

#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_sys.h"

namespace ui {
namespace {

// Two tools share one tip control. The tests fire its timers through the driver instead of waiting
// for real time, and a false answer from FireTimer is read as the timer not being armed.
class UiToolTipTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(top_.Create(nullptr, 0, "", {100, 100, 400, 300}));
    ASSERT_TRUE(a_.Create(&top_, 1, "", {0, 0, 50, 20}));
    ASSERT_TRUE(b_.Create(&top_, 2, "", {0, 40, 50, 60}));
    tip_.AddTool(&a_, "first tool");
    tip_.AddTool(&b_, "second");
    driver_.Flush();
  }
  void TearDown() override { top_.DestroyWindow(); }
  // Shows a's tip: a move on it and the initial delay.
  void ShowA() {
    // Works only from idle or waiting: after a press or a run-out display time, a leave must come
    // first or the move arms nothing.
    tip_.RelayMouseMove(&a_);
    ASSERT_TRUE(driver_.FireTimer(tip_, CUiToolTipCtrl::kShowTimer));
  }

  CUiTestDriver driver_;
  // Declared before tip_, so these windows outlive the control that holds their addresses.
  CUiWindow top_, a_, b_;
  CUiToolTipCtrl tip_;
};

TEST_F(UiToolTipTest, ShowsAfterTheInitialDelayBelowTheCursorForTheDisplayTime) {
  EXPECT_EQ(tip_.GetDelayTime(CUiToolTipCtrl::TTDT_INITIAL), CUiToolTipCtrl::kDefaultInitialMs);
  EXPECT_EQ(tip_.GetDelayTime(CUiToolTipCtrl::TTDT_AUTOPOP), CUiToolTipCtrl::kDefaultAutoPopMs);
  // The tip takes the cursor's x and sits 20 pixels below it, hence left 150 and top 130 further
  // down.
  QCursor::setPos(150, 110);
  tip_.RelayMouseMove(&a_);
  EXPECT_EQ(tip_.ShownTool(), nullptr);  // waiting
  EXPECT_FALSE(tip_.IsWindowVisible());
  tip_.RelayMouseMove(&a_);  // the wait starts again
  EXPECT_TRUE(driver_.FireTimer(tip_, CUiToolTipCtrl::kShowTimer));
  EXPECT_EQ(tip_.ShownTool(), &a_);
  EXPECT_TRUE(tip_.IsWindowVisible());
  EXPECT_EQ(tip_.GetWindowText(), "first tool");
  const UiRect shown = tip_.GetWindowRect();
  EXPECT_EQ(shown.left, 150);
  EXPECT_EQ(shown.top, 130);
  // The info colours, framed.
  QImage image = CUiTestDriver::Grab(tip_);
  // One pixel in from the corner is inside the frame but still in the padding around the text, so
  // the plain background shows.
  EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 225));
  EXPECT_EQ(image.pixel(0, 0), qRgb(100, 100, 100));

  tip_.UpdateTipText("first tool, renamed", &a_);  // a shown tip follows
  EXPECT_EQ(tip_.GetWindowText(), "first tool, renamed");
  // The new text is longer, so the tip must have been measured and placed again, not just
  // repainted.
  EXPECT_GT(tip_.GetWindowRect().Width(), shown.Width());
  // The hide timer armed by the first showing is still running after the text change.
  EXPECT_TRUE(driver_.FireTimer(tip_, CUiToolTipCtrl::kHideTimer));
  EXPECT_EQ(tip_.ShownTool(), nullptr);
  EXPECT_FALSE(tip_.IsWindowVisible());
  tip_.RelayMouseMove(&a_);  // nothing again on this tool until the mouse leaves
  // The state is done, so the move returned before setting the show timer.
  EXPECT_FALSE(driver_.FireTimer(tip_, CUiToolTipCtrl::kShowTimer));
  tip_.RelayMouseLeave(&a_);
  ShowA();
  EXPECT_EQ(tip_.ShownTool(), &a_);
}

TEST_F(UiToolTipTest, NearTheScreensEdgesTheTipStaysOnTheScreen) {
  const int screen_w = UiSys::GetSystemMetrics(SM_CXSCREEN), screen_h = UiSys::GetSystemMetrics(SM_CYSCREEN);
  // On a screen of 1024 by 768 the cursor is at 1022, 766. The tip is pushed left until its right
  // side is at 1024, and as it does not fit below, its bottom goes to 766.
  QCursor::setPos(screen_w - 2, screen_h - 2);
  ShowA();
  const UiRect r = tip_.GetWindowRect();
  EXPECT_EQ(r.right, screen_w);
  EXPECT_EQ(r.bottom, screen_h - 2);  // above the cursor
}

TEST_F(UiToolTipTest, PressLeavePopAndDelToolHide) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the tip and both tools come
    // in as arguments.
    void (*act)(CUiToolTipCtrl& tip, CUiWindow& a, CUiWindow& b);
  };
  // The move to another tool has to stay last, because the checks after the loop continue from the
  // wait it starts.
  const Case cases[] = {
      {"press", [](CUiToolTipCtrl& tip, CUiWindow& a, CUiWindow&) { tip.RelayButtonDown(&a); }},
      {"leave", [](CUiToolTipCtrl& tip, CUiWindow& a, CUiWindow&) { tip.RelayMouseLeave(&a); }},
      {"pop", [](CUiToolTipCtrl& tip, CUiWindow&, CUiWindow&) { tip.Pop(); }},
      {"del tool", [](CUiToolTipCtrl& tip, CUiWindow& a, CUiWindow&) { tip.DelTool(&a); }},
      {"another tool", [](CUiToolTipCtrl& tip, CUiWindow&, CUiWindow& b) { tip.RelayMouseMove(&b); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Registers the tool again, since the case that deletes it would leave the next round without
    // it.
    tip_.AddTool(&a_, "first tool");
    // Clears the done state that the press leaves behind; otherwise the move in ShowA would not
    // start a wait.
    tip_.RelayMouseLeave(&a_);
    ShowA();
    c.act(tip_, a_, b_);
    EXPECT_NE(tip_.ShownTool(), &a_);
    EXPECT_FALSE(tip_.IsWindowVisible());
    // Hiding must stop the display timer too, or it would still be pending for a later tip.
    EXPECT_FALSE(driver_.FireTimer(tip_, CUiToolTipCtrl::kHideTimer));
  }
  // The move onto the other tool waits for its own text.
  EXPECT_TRUE(driver_.FireTimer(tip_, CUiToolTipCtrl::kShowTimer));
  EXPECT_EQ(tip_.ShownTool(), &b_);
  EXPECT_EQ(tip_.GetWindowText(), "second");
}

TEST_F(UiToolTipTest, EmptyTextAndUnknownToolsShowNothing) {
  CUiWindow stranger;
  ASSERT_TRUE(stranger.Create(&top_, 3, "", {0, 80, 50, 100}));
  tip_.RelayMouseMove(&stranger);
  // The move was turned away because the window is not a registered tool, so no wait began.
  EXPECT_FALSE(driver_.FireTimer(tip_, CUiToolTipCtrl::kShowTimer));
  tip_.UpdateTipText("never added", &stranger);
  // Updating a text does not register an unknown window.
  EXPECT_FALSE(tip_.HasTool(&stranger));
  tip_.UpdateTipText("", &a_);
  // The wait still starts for an empty text, so the timer fires here; the text is looked at only
  // on that tick, which then shows nothing.
  ShowA();
  EXPECT_EQ(tip_.ShownTool(), nullptr);
  EXPECT_FALSE(tip_.IsWindowVisible());
}

// Guards against a shared tip keeping the address of a tool that is gone.
TEST_F(UiToolTipTest, ADestroyedToolIsDropped) {
  // Held by pointer so that the window object can be destroyed in the middle of the test.
  auto gone = std::make_unique<CUiWindow>();
  ASSERT_TRUE(gone->Create(&top_, 4, "", {0, 100, 50, 120}));
  tip_.AddTool(gone.get(), "soon gone");
  tip_.RelayMouseMove(gone.get());
  ASSERT_TRUE(driver_.FireTimer(tip_, CUiToolTipCtrl::kShowTimer));
  // Kept only as a lookup key; it is not dereferenced once the window is gone.
  const CUiWindow* key = gone.get();
  gone.reset();
  EXPECT_FALSE(tip_.HasTool(key));
  // The tool was showing its tip when it went, so dropping it also had to hide the pop-up.
  EXPECT_EQ(tip_.ShownTool(), nullptr);
  EXPECT_FALSE(tip_.IsWindowVisible());
  // The shared control keeps its other tools.
  EXPECT_EQ(tip_.GetText(&a_), "first tool");
}

}  // namespace
}  // namespace ui
