// The splitter's drag: applied on release, dropped by Esc.

#include "ui/layout/ui_splitter_wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kSplitId = 310;

// Builds a 2 x 2 splitter of 400 x 300 in a host window. Presses and releases are given in the
// splitter's client coordinates.
class SplitterDragTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Create(nullptr, 1, "host", {0, 0, 640, 400}));
    driver_.SetTarget(&host_);
    ASSERT_TRUE(splitter_.CreateStatic(&host_, 2, 2, kSplitId, {0, 0, 400, 300}));
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) {
        panes_.push_back(std::make_unique<ui::CUiWindow>());
        // The id ties the window to its cell; the 10 x 10 rectangle is replaced by the layout.
        ASSERT_TRUE(panes_.back()->Create(&splitter_, ui::CUiSplitterWnd::IdFromRowCol(r, c), "", {0, 0, 10, 10}));
      }
    // With the default gap of 8 the column bar covers x 100..107 and the row bar y 80..87, so
    // presses at 103 and 83 land 3 pixels into them.
    splitter_.SetColumnInfo(0, 100, 10);
    splitter_.SetRowInfo(0, 80, 10);
    splitter_.RecalcLayout();
  }
  void TearDown() override { host_.DestroyWindow(); }

  struct Sizes {
    // The -1 stays if a size cannot be read, so it cannot pass for a real one.
    int col = -1;
    int row = -1;
    ui::UiRect pane;  // the bottom-right pane, in the splitter's client coordinates
    bool operator==(const Sizes&) const = default;
  };
  Sizes Now() {
    Sizes s;
    splitter_.GetColumnInfo(0, &s.col, nullptr);
    splitter_.GetRowInfo(0, &s.row, nullptr);
    // The pane's rectangle comes in screen coordinates and is turned back, so the host's place on
    // the screen does not matter.
    const ui::UiRect outer = splitter_.GetPane(1, 1)->GetWindowRect();
    const ui::UiPoint a = splitter_.ScreenToClient({outer.left, outer.top});
    const ui::UiPoint b = splitter_.ScreenToClient({outer.right, outer.bottom});
    s.pane = {a.x, a.y, b.x, b.y};
    return s;
  }

  ui::CUiTestDriver driver_;
  ui::CUiWindow host_;
  ui::CUiSplitterWnd splitter_;
  std::vector<std::unique_ptr<ui::CUiWindow>> panes_;
};

// Fault guarded: Esc did nothing, so the release that followed still moved
// the bar the user meant to let go of.
TEST_F(SplitterDragTest, EscDropsTheDragWhereverTheKeyArrives) {
  const struct {
    const char* what;
    ui::UiPoint press, release;
    int key_target;
  } kCases[] = {
      {"column bar, key on the splitter", {103, 200}, {250, 200}, kSplitId},
      {"row bar, key on a pane", {200, 83}, {200, 20}, ui::CUiSplitterWnd::IdFromRowCol(1, 0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Sizes before = Now();
    ASSERT_TRUE(driver_.Press(kSplitId, c.press));
    ASSERT_TRUE(splitter_.IsTracking());
    // Moving first gives Esc a changed position to drop.
    ASSERT_TRUE(driver_.MoveMouse(kSplitId, c.release));
    ASSERT_TRUE(driver_.KeyClick(c.key_target, ui::VK_ESCAPE));
    EXPECT_FALSE(splitter_.IsTracking());
    // The outline went with the drag: nothing dark is left over the panes.
    EXPECT_EQ(splitter_.GetDlgItem(-1), nullptr);
    // The button is still down after Esc, so its release must be ignored.
    ASSERT_TRUE(driver_.Release(kSplitId, c.release));
    EXPECT_EQ(Now(), before);
  }
}

TEST_F(SplitterDragTest, ACompletedDragStillMovesTheBarsAfterAnEsc) {
  // A dropped drag first, to show that it leaves no state that spoils the next ones.
  ASSERT_TRUE(driver_.Press(kSplitId, {103, 200}));
  ASSERT_TRUE(driver_.KeyClick(kSplitId, ui::VK_ESCAPE));
  ASSERT_TRUE(driver_.Release(kSplitId, {103, 200}));

  ASSERT_TRUE(driver_.Press(kSplitId, {103, 200}));
  ASSERT_TRUE(driver_.Release(kSplitId, {203, 200}));
  // The column bar now lies at 200, so x = 300 is clear of it and the press takes the row bar.
  ASSERT_TRUE(driver_.Press(kSplitId, {300, 83}));
  ASSERT_TRUE(driver_.Release(kSplitId, {300, 123}));
  const Sizes after = Now();
  // The press was 3 pixels into the bar, so a release at 203 puts it at 200; likewise 123 gives
  // 120.
  EXPECT_EQ(after.col, 200);
  EXPECT_EQ(after.row, 120);
  // The last pane starts one gap after each bar's position: 200 + 8 and 120 + 8.
  EXPECT_EQ(after.pane, (ui::UiRect{208, 128, 400, 300}));
}

}  // namespace
