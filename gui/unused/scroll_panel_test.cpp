// The scroll base: when its bars show, their ranges, and the scroll step.

#include "gui/unused/scroll_panel.h"

#include <gtest/gtest.h>

#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kPanelId = 100;

// Counts the OnScrolled calls, so that a test can tell a real change of position from a request
// that changed nothing.
class CountingPanel : public CScrollPanel {
 public:
  int scrolled = 0;

 protected:
  void OnScrolled(Bar /*bar*/, int /*pos*/) override { ++scrolled; }
};

class ScrollPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Create(nullptr, 1, "host", {0, 0, 400, 300}));
    // The expected numbers below rest on this view of 200 by 100 pixels.
    ASSERT_TRUE(panel_.Create(&host_, kPanelId, {0, 0, 200, 100}));
    driver_.Flush();
  }
  void TearDown() override { host_.DestroyWindow(); }
  // The upper end of a bar's range; the other two values are fetched along with it and dropped.
  int Max(CScrollPanel::Bar bar) {
    int min = 0, max = 0, page = 0;
    panel_.GetBar(bar).GetScrollRange(&min, &max, &page);
    return max;
  }

  ui::CUiTestDriver driver_;
  ui::CUiWindow host_;
  CountingPanel panel_;
};

TEST_F(ScrollPanelTest, BarShowsOnlyForContentWiderThanTheView) {
  EXPECT_EQ(panel_.GetBarFlags(), 0u);
  // Exactly the view's width, so the size is stored but no bar appears.
  EXPECT_TRUE(panel_.SetContentSize(200, 50));
  EXPECT_FALSE(panel_.SetContentSize(200, 50));
  EXPECT_EQ(panel_.GetBarFlags(), 0u);
  EXPECT_FALSE(panel_.GetBar(CScrollPanel::kHorz).IsWindowVisible());

  ASSERT_TRUE(panel_.SetContentSize(201, 50));
  EXPECT_EQ(panel_.GetBarFlags(), CScrollPanel::kHorzBarShown);
  EXPECT_TRUE(panel_.GetBar(CScrollPanel::kHorz).IsWindowVisible());
  // 201 pixels of content less the 200 of the view.
  EXPECT_EQ(Max(CScrollPanel::kHorz), 1);
}

TEST_F(ScrollPanelTest, ShrinkingHidesTheBarAndResetsThePosition) {
  panel_.SetContentSize(150, 400);
  ASSERT_EQ(panel_.GetBarFlags(), CScrollPanel::kVertBarShown);
  // 120 lies within the range 0 to 300 and is taken as it is.
  panel_.Scroll(CScrollPanel::kVert, ui::SB_THUMBTRACK, 120);
  EXPECT_EQ(panel_.GetScrollY(), 120);
  // A height of 60 fits the view of 100, so the bar goes and takes the position 120 with it.
  panel_.SetContentSize(150, 60);
  EXPECT_EQ(panel_.GetBarFlags(), 0u);
  EXPECT_EQ(panel_.GetScrollY(), 0);
  EXPECT_EQ(panel_.GetBar(CScrollPanel::kVert).GetScrollPos(), 0);
}

TEST_F(ScrollPanelTest, ScrollStepsClampAndAnUnchangedPositionStops) {
  panel_.SetContentSize(150, 400);  // vertical range [0, 300], page 30
  // The steps build on each other: each starts from the position the previous one left, and
  // `scrolled` is the running total of OnScrolled calls. The line down from 290 stops at 300 and
  // still counts, while the next one finds the position unchanged and leaves the total at 4.
  const struct {
    int code, thumb, pos, scrolled;
  } kSteps[] = {
      {ui::SB_LINEDOWN, 0, 30, 1},   {ui::SB_PAGEDOWN, 0, 60, 2},  {ui::SB_THUMBTRACK, 290, 290, 3},
      {ui::SB_LINEDOWN, 0, 300, 4},  {ui::SB_LINEDOWN, 0, 300, 4}, {ui::SB_THUMBPOSITION, 300, 300, 4},
      {ui::SB_TOP, 0, 0, 5},         {ui::SB_LINEUP, 0, 0, 5},     {ui::SB_BOTTOM, 0, 300, 6},
      {ui::SB_ENDSCROLL, 0, 300, 6},
  };
  for (const auto& s : kSteps) {
    SCOPED_TRACE(testing::Message() << "code " << s.code << " thumb " << s.thumb);
    panel_.Scroll(CScrollPanel::kVert, s.code, s.thumb);
    EXPECT_EQ(panel_.GetScrollY(), s.pos);
    EXPECT_EQ(panel_.GetBar(CScrollPanel::kVert).GetScrollPos(), s.pos);
    EXPECT_EQ(panel_.scrolled, s.scrolled);
  }
}

}  // namespace
