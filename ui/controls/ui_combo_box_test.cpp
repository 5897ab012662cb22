/*
 * Exercises CUiComboBox on a real widget inside a parent that records what reaches it. Each test
 * starts with Make, which creates the parent, then the combo, then its items, and points the
 * driver at the parent. User actions go through the driver, or straight to the Qt widget where the
 * opened list is examined, while direct calls on the combo stand for program code. The recorded
 * commands and draws are then compared with what the combo reports.
 */
#include "ui/controls/ui_combo_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/drawing/ui_dc.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_internal.h"

namespace ui {
namespace {

constexpr int kCombo = 1033;

// A parent that logs its combo's commands and draws owner-drawn items, each
// in a colour of its own.
class ComboParent : public CUiWindow {
 public:
  std::vector<int> codes;
  std::vector<UiDrawItem> drawn;

  // Item 1 gives RGB(80, 200, 100). The red part fits a byte up to item 5 (240), and black marks a
  // draw without an item.
  static COLORREF ColorOf(int item) { return item < 0 ? RGB(0, 0, 0) : RGB(40 * (item + 1), 200, 100); }

 protected:
  bool OnCommand(int id, int code) override {
    if (id == kCombo) codes.push_back(code);
    return true;
  }
  void OnDrawItem(int, UiDrawItem& item) override {
    // The copy keeps the index, data, state and rectangle of each draw for checks made after
    // painting.
    drawn.push_back(item);
    item.dc->FillSolidRect(item.rect, ColorOf(item.item));
  }
};

class UiComboBoxTest : public testing::Test {
 protected:
  // A failed ASSERT_ here leaves only Make, and the calling test goes on. The combo's rectangle is
  // 200 by 24 pixels.
  void Make(uint32_t style, std::vector<const char*> texts) {
    ASSERT_TRUE(parent_.Create(nullptr, 0, "combo", UiRect{0, 0, 300, 200}));
    UiFormItem item{kCombo, UiItemKind::kCustom, "", UiRect{8, 8, 208, 32}, WS_VISIBLE | style};
    ASSERT_TRUE(combo_.CreateFromItem(&parent_, item));
    for (const char* t : texts) combo_.AddString(t);
    driver_.SetTarget(&parent_);
    driver_.Flush();
  }

  CUiTestDriver driver_;
  ComboParent parent_;
  // Declared after parent_, so it is destroyed first.
  CUiComboBox combo_;
};

TEST_F(UiComboBoxTest, SearchesComparePrefixesByWholeCharactersAndFoldAsciiOnly) {
  // "\x81\x41" and "\x81\x61": one lead byte, trail bytes "A" and "a".
  Make(CBS_DROPDOWNLIST, {"abc", "ab", "\x81\x41x", "\x81\x61y", "Abd"});
  // `prefix` and `exact` are the expected indexes. From -1, "ab" meets "abc" first, a prefix match
  // at 0, but the exact search also compares byte lengths (3 against 2) and goes on to 1. From 4,
  // the first index tried is (4 + 1) % 5 = 0.
  struct Case {
    const char* what;
    int start;
    const char* text;
    int prefix;
    int exact;
  } cases[] = {
      {"longer item first", -1, "ab", 0, 1},
      {"ASCII case folded", -1, "AB", 0, 1},
      {"after start, wrapping", 0, "ab", 1, 1},
      {"wraps to the start", 4, "abc", 0, 0},
      {"trail A", -1, "\x81\x41", 2, CB_ERR},
      {"trail a", -1, "\x81\x61", 3, CB_ERR},
      {"whole double-byte item", -1, "\x81\x61y", 3, 3},
      {"none", -1, "zz", CB_ERR, CB_ERR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(combo_.FindString(c.start, c.text), c.prefix) << c.what;
    EXPECT_EQ(combo_.FindStringExact(c.start, c.text), c.exact) << c.what;
  }
  EXPECT_EQ(combo_.SelectString(-1, "ABD"), 4);
  EXPECT_EQ(combo_.SelectString(-1, "zz"), CB_ERR);
  EXPECT_EQ(combo_.GetCurSel(), 4);  // a failed search keeps the selection
  EXPECT_EQ(combo_.GetWindowText(), "Abd");
}

TEST_F(UiComboBoxTest, EveryUserPickNotifiesAndCodeNever) {
  Make(CBS_DROPDOWNLIST, {"一", "二", "三"});
  combo_.SetCurSel(1);
  combo_.SelectString(-1, "三");
  // A pick opens the list before choosing, so it logs CBN_DROPDOWN and then CBN_SELCHANGE.
  ASSERT_TRUE(driver_.ChooseItem(kCombo, 0));
  EXPECT_EQ(combo_.GetCurSel(), 0);
  ASSERT_TRUE(driver_.ChooseItem(kCombo, 0));  // the selected item again
  combo_.ResetContent();
  driver_.Flush();
  EXPECT_EQ(parent_.codes, (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_DROPDOWN, CBN_SELCHANGE}));
  EXPECT_EQ(combo_.GetCount(), 0);
  EXPECT_EQ(combo_.GetCurSel(), CB_ERR);
}

TEST_F(UiComboBoxTest, SelectionItemDataAndTextReadBack) {
  Make(CBS_DROPDOWNLIST, {"甲", "乙"});
  // Inserting at 0 moves the other two items to 1 and 2, so index 2 below means "乙". Index 9 lies
  // past the count of 3 and is refused, not appended.
  EXPECT_EQ(combo_.InsertString(0, "首"), 0);
  EXPECT_EQ(combo_.InsertString(9, "x"), CB_ERR);
  EXPECT_TRUE(combo_.SetItemData(2, 77));
  EXPECT_EQ(combo_.GetItemData(2), 77u);
  EXPECT_EQ(combo_.GetItemData(0), 0u);
  EXPECT_EQ(combo_.SetCurSel(2), 2);
  EXPECT_EQ(driver_.Text(kCombo), "乙");
  EXPECT_EQ(driver_.CurSel(kCombo), 2);
  EXPECT_EQ(driver_.Items(kCombo), (std::vector<std::string>{"首", "甲", "乙"}));
  // CB_ERR is also the answer when clearing works, so the index and text are read back to confirm
  // it.
  EXPECT_EQ(combo_.SetCurSel(-1), CB_ERR);
  EXPECT_EQ(combo_.GetCurSel(), CB_ERR);
  EXPECT_EQ(combo_.GetWindowText(), "");
  combo_.SetDroppedWidth(400);
  // The larger of the list's minimum width and the combo's own width: 400 against 200.
  EXPECT_EQ(combo_.GetDroppedWidth(), 400);
}

TEST_F(UiComboBoxTest, EditableFieldTellsOfTypingOnly) {
  Make(CBS_DROPDOWN, {"abc"});
  combo_.SetWindowText("code");
  EXPECT_EQ(combo_.GetWindowText(), "code");
  EXPECT_TRUE(parent_.codes.empty());
  ASSERT_TRUE(driver_.TypeText(kCombo, u8"x"));
  EXPECT_EQ(parent_.codes, std::vector<int>{CBN_EDITCHANGE});
}

// A typed "2" was once completed to the list's "200".
TEST_F(UiComboBoxTest, TypedTextStaysAsTypedAndAPickStillSetsTheField) {
  Make(CBS_DROPDOWN, {"100", "200", "500"});
  combo_.SetWindowText("");
  ASSERT_TRUE(driver_.TypeText(kCombo, u8"2"));
  ASSERT_TRUE(driver_.KeyClick(kCombo, VK_RETURN));
  EXPECT_EQ(combo_.GetWindowText(), "2");
  ASSERT_TRUE(driver_.ChooseItem(kCombo, 2));
  EXPECT_EQ(combo_.GetWindowText(), "500");
}

TEST_F(UiComboBoxTest, ListDropsDownBelowTheField) {
  Make(CBS_DROPDOWNLIST, {"一", "二", "三"});
  // With the last item chosen, a list laid over the combo to line up that row would start above
  // the field and fail the top check.
  combo_.SetCurSel(2);
  auto* combo = static_cast<QComboBox*>(combo_.Impl()->widget.data());
  combo->showPopup();
  const QRect list = combo->view()->window()->geometry();
  EXPECT_GE(list.top(), combo->mapToGlobal(QPoint(0, combo->height() - 1)).y());
  EXPECT_EQ(list.left(), combo->mapToGlobal(QPoint(0, 0)).x());
  combo->hidePopup();
}

TEST_F(UiComboBoxTest, OwnerDrawnFieldAndItemsAreDrawnByTheParent) {
  Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {"a", "b", "c"});
  combo_.SetItemData(1, 5);
  combo_.SetCurSel(1);
  // Any index from 0 up sets the height of all list items; -1 would resize the field instead.
  combo_.SetItemHeight(0, 18);
  QImage shot = CUiTestDriver::Grab(combo_);
  ASSERT_FALSE(parent_.drawn.empty());
  // Refers into the log, so it is valid only until drawn is cleared below.
  const UiDrawItem& field = parent_.drawn.back();
  EXPECT_EQ(field.item, 1);
  EXPECT_EQ(field.item_data, 5u);
  EXPECT_TRUE(field.state & ODS_COMBOBOXEDIT);
  UiPoint mid{(field.rect.left + field.rect.right) / 2, (field.rect.top + field.rect.bottom) / 2};
  EXPECT_EQ(shot.pixelColor(mid.x, mid.y), QColor(80, 200, 100));

  parent_.drawn.clear();
  auto* widget = qobject_cast<QComboBox*>(combo_.Impl()->widget.data());
  widget->showPopup();
  // Grabbing renders the rows at once, without waiting for the event loop to paint them.
  widget->view()->viewport()->grab();
  widget->hidePopup();
  std::vector<int> listed;
  for (const UiDrawItem& d : parent_.drawn) {
    // The field may be repainted while the list is open, and its height is not the 18 set for list
    // items.
    if (d.state & ODS_COMBOBOXEDIT) continue;
    listed.push_back(d.item);
    EXPECT_EQ(d.rect.Height(), 18);
  }
  EXPECT_NE(std::find(listed.begin(), listed.end(), 0), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), 2), listed.end());
}

}  // namespace
}  // namespace ui
