// The image combo box: its item tree, the text's place, the opened width
// and the frame looks.

#include "gui/unused/image_combo_box.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/drawing/ui_mem_dc.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_sys.h"

namespace {

using ui::UiSys;

// Checks the combo box in three layers: the item list alone, a combo box living inside a host
// window, and the static frame drawing on a memory DC. The list tests flatten the items to their
// texts with this helper, so one comparison covers both order and content. The window test adds
// items through the combo box and measures with a separate DC. The frame test needs no window and
// reads single pixels back.
std::vector<std::string> Texts(const CImageComboItems& items) {
  std::vector<std::string> out;
  for (const ImageComboItem& i : items.Items()) out.push_back(i.text);
  return out;
}

TEST(ImageComboItemsTest, ChildrenFollowTheirParentsDescendants) {
  CImageComboItems items;
  // The first item will get id 0, so this shows that an empty list does not answer for an id it
  // has yet to hand out.
  EXPECT_EQ(items.FindItemById(0), -1);
  ASSERT_EQ(items.InsertItem(-1, -1, "A"), 0);
  ASSERT_EQ(items.InsertItem(-1, -1, "B"), 1);
  // Children name their parent by id, not by list index; the two happen to agree for A, where both
  // are 0.
  const int a_id = items.Items()[0].id;
  items.InsertItem(a_id, -1, "a1");
  items.InsertItem(a_id, -1, "a2");
  // The parent is at 0 and has two descendants, so the new index is 0 + 2 + 1 = 3 and B moves on
  // to 4.
  EXPECT_EQ(items.InsertItem(a_id, -1, "a3"), 3);
  EXPECT_EQ(Texts(items), (std::vector<std::string>{"A", "a1", "a2", "a3", "B"}));
  EXPECT_EQ(items.Items()[3].indent, 1);
  EXPECT_EQ(items.CountDescendants(0), 3);
  EXPECT_EQ(items.InsertItem(999, -1, "x"), -1);
  // Ids are unique although inserts moved items to other positions.
  std::set<int> ids;
  for (const ImageComboItem& i : items.Items()) ids.insert(i.id);
  EXPECT_EQ(ids.size(), items.Items().size());
}

// The list is A, a1, B, b1. Deleting A removes a1, then the scan passes B, which is not deeper
// than A, and takes b1 as well; A itself goes last.
TEST(ImageComboItemsTest, DeleteTreeAlsoTakesDeeperItemsAfterTheNextTopLevelItem) {
  CImageComboItems items;
  items.InsertItem(-1, -1, "A");
  items.InsertItem(items.Items()[0].id, -1, "a1");
  const int b = items.InsertItem(-1, -1, "B");
  items.InsertItem(items.Items()[b].id, -1, "b1");
  items.DeleteItemTree(0);
  EXPECT_EQ(Texts(items), (std::vector<std::string>{"B"}));
}

class ImageComboBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Create(nullptr, 1, "host", {0, 0, 300, 200}));
    ASSERT_TRUE(combo_.CreateAsItem(&host_, 300, {10, 10, 210, 34}, 0));
  }
  void TearDown() override { host_.DestroyWindow(); }

  // Declared first, so the driver is constructed before the windows and destroyed after them.
  ui::CUiTestDriver driver_;
  ui::CUiWindow host_;
  CImageComboBox combo_;
};

TEST_F(ImageComboBoxTest, TextPlaceAndOpenedWidth) {
  ui::CUiMemDC dc(100, 20);
  // With no items the width is that of a single "0"; the same width is still part of the sum once
  // there are items.
  EXPECT_EQ(combo_.DroppedWidthFor(dc), dc.GetTextExtent("0").x);
  const int top = combo_.AddItem(-1, "top");
  combo_.AddItem(combo_.GetItems().Items()[top].id, "child");
  ASSERT_EQ(combo_.GetCount(), 2);
  EXPECT_EQ(combo_.GetLBText(1), "child");
  const ImageComboItem& child = combo_.GetItems().Items()[1];
  EXPECT_EQ(combo_.TextRect({5, 0, 200, 18}, child, false).left, 5 + 20);
  EXPECT_EQ(combo_.DroppedWidthFor(dc),
            dc.GetTextExtent("child").x + 8 + UiSys::GetSystemMetrics(ui::SM_CXVSCROLL) + 50 + dc.GetTextExtent("0").x);
}

TEST(ImageComboFrameTest, LooksDrawTheButtonEdges) {
  constexpr int w = 120, h = 24;
  const int thumb = UiSys::GetSystemMetrics(ui::SM_CXHTHUMB);
  ASSERT_GT(thumb, 0);
  // The x of the button's left edge: a thumb width of 17, for instance, gives 120 - 1 - 17 = 102.
  const int b = w - 1 - thumb;
  const ui::COLORREF light = UiSys::GetSysColor(ui::COLOR_BTNHIGHLIGHT);
  const ui::COLORREF shadow = UiSys::GetSysColor(ui::COLOR_BTNSHADOW);
  const ui::COLORREF face = UiSys::GetSysColor(ui::COLOR_BTNFACE);
  const ui::COLORREF outer_tl = ui::RGB(1, 2, 3), outer_br = ui::RGB(4, 5, 6);
  const struct {
    bool enabled;
    int look;
    // Each probe is an x on the middle row and the colour expected there.
    std::vector<std::pair<int, ui::COLORREF>> probes;
  } kCases[] = {
      {true, CImageComboBox::kRaised, {{0, outer_tl}, {w - 1, outer_br}, {b - 1, light}, {b, light}, {w - 4, light}}},
      {true, CImageComboBox::kNormal, {{b, light}, {w - 4, shadow}}},
      {true, CImageComboBox::kPressed, {{b + 1, shadow}, {w - 3, light}}},
      {false, CImageComboBox::kNormal, {{1, light}, {b, face}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "look " << c.look << " enabled " << c.enabled);
    // A fresh DC for each case, so pixels left by an earlier look cannot satisfy a probe.
    ui::CUiMemDC dc(w, h);
    CImageComboBox::DrawFrame(dc, {0, 0, w, h}, c.enabled, c.look, outer_tl, outer_br);
    for (const auto& [x, colour] : c.probes) EXPECT_EQ(dc.GetPixel(x, h / 2), colour) << "x " << x;
  }
}

}  // namespace
