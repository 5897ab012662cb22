// The item panel's hover, click and toggle protocol, and the hint window.

#include "gui/unused/item_panel.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <utility>
#include <vector>

#include "gui/unused/hint_wnd.h"
#include "gui/unused/hover_fill.h"
#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kPanelId = 100;

std::vector<std::pair<int, int>> g_events;  // (item id, event)

void Record(CItemPanel* /*panel*/, ItemPanelItem* item, int event) { g_events.emplace_back(item->id, event); }

class ItemPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    ASSERT_TRUE(host_.Create(nullptr, 1, "host", {0, 0, 400, 300}));
    ASSERT_TRUE(panel_.Create(&host_, kPanelId, {0, 0, 200, 200}));
    driver_.SetTarget(&host_);
    // Two cells one above the other, each toggling itself.
    for (int id : {1, 2}) {
      panel_.AddItem({.id = id, .key1 = id, .callback = Record});
      panel_.SetCell({.id = id, .toggle_id = id, .left = 0, .top = (id - 1) * 20, .right = 100, .bottom = id * 20});
    }
    driver_.Flush();
  }
  void TearDown() override { host_.DestroyWindow(); }

  ui::CUiTestDriver driver_;
  ui::CUiWindow host_;
  CItemPanel panel_{nullptr, 20};
};

TEST_F(ItemPanelTest, MovingAcrossCellsEntersAndLeavesOnce) {
  driver_.MoveMouse(kPanelId, {150, 150});  // off every cell (see below)
  driver_.MoveMouse(kPanelId, {10, 5});
  driver_.MoveMouse(kPanelId, {12, 6});    // same cell: nothing
  driver_.MoveMouse(kPanelId, {10, 25});   // the cell below
  driver_.MoveMouse(kPanelId, {150, 25});  // right of every cell
  driver_.MoveMouse(kPanelId, {10, 120});  // below every cell: nothing more
  const std::vector<std::pair<int, int>> want = {{1, IPN_ENTER}, {1, IPN_LEAVE}, {2, IPN_ENTER}, {2, IPN_LEAVE}};
  EXPECT_EQ(g_events, want);
  EXPECT_EQ(panel_.GetHotItem(), nullptr);
}

TEST_F(ItemPanelTest, ClickingAHotSelfToggleCellSwitchesItOnAndOff) {
  // Off the cell first: the toolkit drops a move to the point it already
  // has, which an earlier test may have left on the cell.
  driver_.MoveMouse(kPanelId, {150, 150});
  driver_.MoveMouse(kPanelId, {10, 5});
  g_events.clear();
  driver_.Press(kPanelId, {10, 5});
  driver_.Release(kPanelId, {10, 5});
  driver_.Press(kPanelId, {10, 5});
  driver_.Release(kPanelId, {10, 5});
  const std::vector<std::pair<int, int>> want = {{1, IPN_CLICK}, {1, IPN_ON}, {1, IPN_CLICK}, {1, IPN_OFF}};
  EXPECT_EQ(g_events, want);
  EXPECT_FALSE(panel_.ToggleItem(99));
  EXPECT_EQ(panel_.FindCell(99), nullptr);
  EXPECT_EQ(panel_.FindCell(2)->top, 20);
}

TEST_F(ItemPanelTest, SeededHoverColoursRepeat) {
  ui::COLORREF fills[2];
  for (ui::COLORREF& fill : fills) {
    SeedHoverColors(7);
    driver_.MoveMouse(kPanelId, {150, 150});
    driver_.MoveMouse(kPanelId, {10, 5});
    fill = panel_.GetLastHoverColor();
  }
  EXPECT_EQ(fills[0], fills[1]);
  SeedHoverColors(7);
  EXPECT_EQ(NextHoverColor(), fills[0]);
}

TEST_F(ItemPanelTest, HintHidesOnKeysAndOutsidePressesOnly) {
  CHintWnd hint(&host_);
  ASSERT_TRUE(hint.Create(&host_, 7, "", {250, 10, 350, 60}));
  const ui::UiRect r = hint.GetWindowRect();
  const ui::UiPoint inside{r.left + 5, r.top + 5};
  const ui::UiPoint outside{r.left - 50, r.top + 5};
  const struct {
    uint32_t msg;
    ui::UiPoint cursor;
    bool visible_after;
  } kCases[] = {
      {0x0200, outside, true},   // a move
      {0x0201, inside, true},    // a press inside
      {0x0201, outside, false},  // a press outside
      {0x0100, inside, false},   // a key
      {0x0104, inside, false},   // a system key
      {0x00A1, inside, false},   // a non-client press
      {0x0202, outside, true},   // a release
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "message " << c.msg);
    hint.ShowWindow(ui::SW_SHOW);
    QCursor::setPos(c.cursor.x, c.cursor.y);
    hint.FilterMessage({c.msg, 0, 0});
    EXPECT_EQ(hint.IsWindowVisible(), c.visible_after);
  }
}

TEST_F(ItemPanelTest, KeysNeverReachThePanel) {
  ui::UiMsg key{ui::WM_KEYDOWN, 0, 0};
  struct Probe : CItemPanel {
    using CItemPanel::CItemPanel;
    using CItemPanel::OnPreTranslate;
  };
  Probe probe(nullptr, 20);
  EXPECT_TRUE(probe.OnPreTranslate(key));
  key.message = 0x0101;
  EXPECT_TRUE(probe.OnPreTranslate(key));
  key.message = ui::WM_LBUTTONDOWN;
  EXPECT_FALSE(probe.OnPreTranslate(key));
}

}  // namespace
