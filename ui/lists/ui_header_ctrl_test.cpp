/*
 * Drives a CUiHeaderCtrl with synthetic mouse input and checks the notifications its parent
 * receives and the widths the items end up with. The host window is the header's parent and
 * records each notification in order, so a test compares whole sequences of codes as well as final
 * state. The fixture builds host, header and three items, one of them hidden, then points the
 * driver at the host. A test that builds a second time destroys the host first, and the record
 * starts empty at each build.
 */
#include "ui/lists/ui_header_ctrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/testing/ui_test_driver.h"
#include "ui/testing/ui_test_mouse.h"

namespace ui {
namespace {

constexpr int kHeaderCtl = 1301;
constexpr int kHeaderTall = 20;

struct HeaderNote {
  int code;
  int item;
  int width;
};

// Keeps every notification of the header and answers the refusals it is
// told to give.
class HeaderHost : public CUiWindow {
 public:
  std::vector<HeaderNote> notes;
  int refuse = 0;  // a code answered with 1

 protected:
  bool OnNotify(int id, UiNotify& notify) override {
    if (id != kHeaderCtl) return false;
    // The id check above makes this downcast valid: the header sends its notifications as
    // UiNmHeader.
    auto& nm = static_cast<UiNmHeader&>(notify);
    // Recorded before the refusal, so a refused notification still shows up in `notes`.
    notes.push_back({nm.code, nm.item, nm.width});
    // The HDN_ codes are all negative, so the default `refuse` of 0 matches none of them.
    if (nm.code == refuse) nm.result = 1;
    return true;
  }
};

class UiHeaderCtrlTest : public testing::Test {
 protected:
  // Items 0, 1 and 2 of width 60, 0 (hidden) and 50.
  void Make(uint32_t style) {
    host_.notes.clear();
    ASSERT_TRUE(host_.Create(nullptr, 0, "host", UiRect{0, 0, 400, 200}));
    ASSERT_TRUE(header_.Create(&host_, kHeaderCtl, UiRect{0, 0, 400, kHeaderTall}, WS_VISIBLE | style));
    // Item 0 covers x 0 to 60, item 1 has no extent at 60, and item 2 covers 60 to 110, so two
    // dividers meet at x = 60.
    header_.InsertItem(0, {"名称", 60});
    header_.InsertItem(1, {"隐藏", 0});
    header_.InsertItem(2, {"金额", 50, HDF_STRING | HDF_RIGHT});
    driver_.SetTarget(&host_);
    driver_.Flush();
  }
  int Width(int item) {
    UiHdItem hd;
    EXPECT_TRUE(header_.GetItem(item, &hd));
    return hd.width;
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const HeaderNote& n : host_.notes) codes.push_back(n.code);
    return codes;
  }
  // Presses at `from` on the header, moves through `moves`, releases at the last.
  void Drag(int from, const std::vector<int>& moves) {
    // A failed ASSERT returns from this helper only; the calling test carries on with its own
    // checks.
    ASSERT_TRUE(driver_.Press(kHeaderCtl, {from, kHeaderTall / 2}));
    for (int x : moves) ASSERT_TRUE(driver_.MoveMouse(kHeaderCtl, {x, kHeaderTall / 2}));
    // `moves` must not be empty, since the release takes its last position.
    ASSERT_TRUE(driver_.Release(kHeaderCtl, {moves.back(), kHeaderTall / 2}));
  }

  CUiTestDriver driver_;
  HeaderHost host_;
  CUiHeaderCtrl header_;
};

TEST_F(UiHeaderCtrlTest, FullDragChangesTheWidthAtEveryMoveOtherwiseOnRelease) {
  const struct {
    uint32_t style;
    int width_after_first_move;
    std::vector<int> codes;
  } kCases[] = {
      {HDS_FULLDRAG,
       70,
       {HDN_BEGINTRACK, HDN_TRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED, HDN_TRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED,
        HDN_ENDTRACK}},
      {0, 60, {HDN_BEGINTRACK, HDN_TRACK, HDN_TRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED, HDN_ENDTRACK}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.style);
    Make(c.style);
    // The width follows the distance from the press: 70 gives 60 + 10 = 70, then 45 gives 60 - 15
    // = 45.
    ASSERT_TRUE(driver_.Press(kHeaderCtl, {60, 10}));
    ASSERT_TRUE(driver_.MoveMouse(kHeaderCtl, {70, 10}));
    EXPECT_EQ(Width(0), c.width_after_first_move);
    ASSERT_TRUE(driver_.MoveMouse(kHeaderCtl, {45, 10}));
    ASSERT_TRUE(driver_.Release(kHeaderCtl, {45, 10}));
    EXPECT_EQ(Width(0), 45);
    EXPECT_EQ(Codes(), c.codes);
    // The last note is HDN_ENDTRACK, which carries the final width.
    EXPECT_EQ(host_.notes.back().width, 45);
    // The items after it follow.
    UiRect r;
    ASSERT_TRUE(header_.GetItemRect(2, &r));
    // Item 1 is hidden and takes no room, so item 2 starts where item 0 ends.
    EXPECT_EQ(r.left, 45);
    host_.DestroyWindow();
  }
}

TEST_F(UiHeaderCtrlTest, RefusedDragsLeaveTheWidth) {
  for (int refused : {HDN_BEGINTRACK, HDN_ITEMCHANGING}) {
    SCOPED_TRACE(refused);
    Make(HDS_FULLDRAG);
    host_.refuse = refused;
    // Accepted, this drag would make the item 60 + 30 = 90 wide.
    Drag(60, {90});
    EXPECT_EQ(Width(0), 60);
    for (const HeaderNote& n : host_.notes) EXPECT_NE(n.code, HDN_ITEMCHANGED);
    host_.DestroyWindow();
  }
}

// Two dividers on one place: the shown item's left of it, the hidden one's
// right of it, so the hidden item can be widened again.
TEST_F(UiHeaderCtrlTest, AHiddenItemIsGrabbedOnlyRightOfItsDivider) {
  Make(HDS_FULLDRAG);
  ASSERT_TRUE(driver_.MoveMouse(kHeaderCtl, {61, 10}));
  EXPECT_EQ(driver_.Cursor(kHeaderCtl), IDC_SIZEWE);
  ASSERT_TRUE(driver_.MoveMouse(kHeaderCtl, {30, 10}));
  EXPECT_EQ(driver_.Cursor(kHeaderCtl), IDC_ARROW);
  // Grabbed one pixel left of the divider, the item still grows by the distance moved: 60 + 10 =
  // 70.
  Drag(59, {69});
  EXPECT_EQ(Width(0), 70);
  EXPECT_EQ(Width(1), 0);
  // Both dividers now lie at 70, so 72 is on the hidden item's side and its width goes from 0 to
  // 20.
  Drag(72, {92});
  EXPECT_EQ(Width(0), 70);
  EXPECT_EQ(Width(1), 20);
}

TEST_F(UiHeaderCtrlTest, ButtonsClickAndDoubleClicksReachTheParent) {
  Make(HDS_BUTTONS);
  header_.SetItem(0, {"名称", 80});  // tells nobody
  ASSERT_TRUE(ui::TestClick(header_, MK_LBUTTON, {30, 10}));
  ASSERT_TRUE(ui::TestDoubleClick(header_, MK_LBUTTON, {100, 10}));
  // Item 0 now ends at 80, so this hits its divider: the first click begins and ends a drag, the
  // second is the divider double click.
  ASSERT_TRUE(ui::TestDoubleClick(header_, MK_LBUTTON, {80, 10}));
  // Pressed on item 0, released on item 2: no click.
  ASSERT_TRUE(driver_.Press(kHeaderCtl, {30, 10}));
  ASSERT_TRUE(driver_.Release(kHeaderCtl, {100, 10}));
  ASSERT_EQ(Codes(), (std::vector<int>{HDN_ITEMCLICK, HDN_ITEMCLICK, HDN_ITEMDBLCLICK, HDN_BEGINTRACK, HDN_ENDTRACK,
                                       HDN_DIVIDERDBLCLICK}));
  EXPECT_EQ(host_.notes[0].item, 0);
  EXPECT_EQ(host_.notes[2].item, 2);
  EXPECT_EQ(host_.notes[5].item, 0);
  host_.DestroyWindow();

  // Without buttons the items take no clicks.
  Make(0);
  ASSERT_TRUE(ui::TestClick(header_, MK_LBUTTON, {30, 10}));
  EXPECT_TRUE(host_.notes.empty());
}

}  // namespace
}  // namespace ui
