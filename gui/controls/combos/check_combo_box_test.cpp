// The check combo box: its drop-down tree's place, the picking of nodes,
// the one shown drop-down of the process, its keys, and its look.

#include "gui/controls/combos/check_combo_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/testing/pixel_count.h"
#include "ui/dialogs/ui_ddx.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_keys.h"
#include "ui/windows/ui_sys.h"

namespace {

using ui::HTREEITEM;
using ui::RGB;

constexpr int kForm = 9405;
constexpr int kEdit = 1000, kFirst = 1001, kSecond = 1002;

// The page has an edit as a neutral place for the focus, and two check combos so that one can
// displace the other's drop-down. The constructor registers the form, so it is in the catalog
// before SetUp calls Create.
class CComboPage : public ui::CUiDialog {
 public:
  CComboPage() : ui::CUiDialog(kForm, nullptr) {
    ui::UiForm form{kForm, "check combo", 420, 120};
    const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
    form.items = {{kEdit, ui::UiItemKind::kEdit, "", {8, 8, 208, 32}, shown},
                  {kFirst, ui::UiItemKind::kButton, "", {8, 40, 168, 64}, shown},
                  {kSecond, ui::UiItemKind::kButton, "", {8, 72, 168, 96}, shown}};
    ui::UiFormCatalog::Add(form);
  }
  CCheckComboBox first, second;
  int clicks = 0;  // BN_CLICKED of the first combo

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override {
    dx.Bind(kFirst, first);
    dx.Bind(kSecond, second);
  }
  bool OnCommand(int id, int code) override {
    if (id == kFirst && code == ui::BN_CLICKED) ++clicks;
    return false;
  }
};

// SetNotify is given a plain function, which cannot reach the fixture, so the count lives here and
// SetUp resets it for each test.
int g_notified = 0;
void CountNotify(CCheckComboBox*) { ++g_notified; }

class CheckComboTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
    g_notified = 0;
    // 收入 (工资 (基本工资), 奖金)
    income_ = tree().InsertItem("收入");
    salary_ = tree().InsertItem("工资", income_);
    base_ = tree().InsertItem("基本工资", salary_);
    bonus_ = tree().InsertItem("奖金", income_);
  }
  void TearDown() override { page_.DestroyWindow(); }
  ui::CUiTreeView& tree() { return *page_.first.GetTreeCtrl(); }
  bool Shown(CCheckComboBox& combo) { return combo.GetTreeCtrl()->IsWindowVisible(); }
  // A press and release on the tree at the middle of `item`'s label, or
  // on its expand button.
  void ClickTree(HTREEITEM item, bool button = false) {
    ui::UiRect label;
    ASSERT_TRUE(tree().GetItemRect(item, &label, true));
    // The expand button lies left of the label, about half an indent away. The hit test below
    // proves that the computed point is on the wanted part before the click is sent, so a wrong
    // offset fails here and not as a puzzling result later.
    const QPoint at(button ? label.left - 2 - tree().GetIndent() / 2 : (label.left + label.right) / 2,
                    (label.top + label.bottom) / 2);
    uint32_t part = 0;
    ASSERT_EQ(tree().HitTest({at.x(), at.y()}, &part), item);
    ASSERT_EQ(part, button ? ui::TVHT_ONITEMBUTTON : ui::TVHT_ONITEMLABEL);
    QTest::mouseClick(tree().Impl()->widget, Qt::LeftButton, Qt::NoModifier, at);
    driver_.Flush();
  }
  // Moves the focus to item `id` of the page as a click there would: the
  // page's window becomes the active one first.
  void FocusInPage(int id) {
    QWidget* window = page_.Impl()->widget->window();
    QApplication::setActiveWindow(window);
    driver_.Flush();
    page_.GetDlgItem(id)->SetFocus();
    driver_.Flush();
    ASSERT_TRUE(page_.GetDlgItem(id)->HasFocus());
  }
  // A click on the button toggles the tree, so this may be called only while it is closed; with
  // the tree open the click would hide it and the last check would fail.
  void Drop() {
    ASSERT_TRUE(driver_.Click(kFirst));
    driver_.Flush();
    ASSERT_TRUE(Shown(page_.first));
  }

  ui::CUiTestDriver driver_;
  CComboPage page_;
  HTREEITEM income_ = 0, salary_ = 0, base_ = 0, bonus_ = 0;
};

TEST_F(CheckComboTest, DropsBelowTheButtonKeepingItsFirstWidth) {
  EXPECT_EQ(tree().GetDlgCtrlID(), 1000);
  EXPECT_FALSE(Shown(page_.first));
  Drop();
  const ui::UiRect button = page_.first.GetWindowRect();
  // The tree hangs from the button's lower left corner, 100 wider than the button and 220 high.
  const ui::UiRect expected{button.left, button.bottom, button.left + button.Width() + 100, button.bottom + 220};
  EXPECT_EQ(tree().GetWindowRect(), expected);
  EXPECT_EQ(CCheckComboBox::ActiveDropDown(), page_.first.GetTreeCtrl());

  // The button is now 260 wide. A width worked out anew would be 360, but the tree must keep the
  // one from its first drop.
  page_.first.MoveWindow({8, 40, 268, 64});
  ASSERT_TRUE(driver_.Click(kFirst));  // hides
  EXPECT_FALSE(Shown(page_.first));
  EXPECT_EQ(CCheckComboBox::ActiveDropDown(), nullptr);
  ASSERT_TRUE(driver_.Click(kFirst));
  EXPECT_EQ(tree().GetWindowRect().Width(), expected.Width());
}

// Fault guarded: a wide button near the screen's edge dropped its tree
// (button width + 100) past the edge, out of sight.
TEST_F(CheckComboTest, ADropDownAtTheScreensEdgeStaysOnTheScreen) {
  const ui::UiRect work = ui::UiSys::WorkAreaAt({0, 0});
  QWidget* window = page_.Impl()->widget->window();
  // Only 200 pixels remain to the right of the window's left edge and 90 below its top, so the
  // tree fits neither to the right nor below the button.
  window->move(work.right - 200, work.bottom - 90);
  driver_.Flush();
  Drop();
  const ui::UiRect button = page_.first.GetWindowRect();
  const ui::UiRect tree_rect = tree().GetWindowRect();
  EXPECT_EQ(tree_rect.Width(), button.Width() + 100);
  EXPECT_EQ(tree_rect.Height(), 220);
  EXPECT_GE(tree_rect.left, work.left);
  EXPECT_EQ(tree_rect.right, work.right);  // moved left
  EXPECT_GE(tree_rect.top, work.top);
  EXPECT_LE(tree_rect.bottom, work.bottom);
  EXPECT_EQ(tree_rect.bottom, button.top);  // no room below: above the button
}

// The tree is searched for the button's text at each drop. A text without a node must leave the
// selection alone, and one that matches must also bring its node into view, here two levels down
// in a tree the test never expands.
TEST_F(CheckComboTest, DroppingSelectsTheNodeOfTheButtonText) {
  tree().SelectItem(bonus_);
  page_.first.SetWindowText("没有");
  Drop();
  EXPECT_EQ(tree().GetSelectedItem(), bonus_);  // no match: kept

  // Closes the tree, so that the next Drop opens it again with the new text.
  ASSERT_TRUE(driver_.Click(kFirst));
  page_.first.SetWindowText("基本工资");
  Drop();
  EXPECT_EQ(tree().GetSelectedItem(), base_);
  EXPECT_TRUE(CCtrlHelper::IsTreeItemVisible(tree(), base_));
}

// The release of the button does all the work: the text goes to the owner, which notifies once,
// and the drop-down closes.
TEST_F(CheckComboTest, ClickingANodePicksItAndCloses) {
  page_.first.SetNotify(CountNotify);
  tree().Expand(income_, ui::TVE_EXPAND);
  Drop();
  ClickTree(salary_);
  EXPECT_EQ(page_.first.GetWindowText(), "工资");
  EXPECT_EQ(g_notified, 1);
  EXPECT_FALSE(Shown(page_.first));
  EXPECT_EQ(CCheckComboBox::ActiveDropDown(), nullptr);
}

TEST_F(CheckComboTest, AnExpandButtonCommitsTheCaretItemOnly) {
  page_.first.SetNotify(CountNotify);
  tree().Expand(income_, ui::TVE_EXPAND);
  Drop();
  // Without a caret item the tree's release handler returns early, so the click only works the
  // expand button.
  ClickTree(salary_, true);  // no item was ever selected
  EXPECT_TRUE(Shown(page_.first));
  EXPECT_EQ(page_.first.GetWindowText(), "");
  EXPECT_EQ(g_notified, 0);

  // Now there is a caret item. The click on 工资's button does not move it, so the text handed over
  // is 奖金, not the node beside the mouse.
  tree().SelectItem(bonus_);
  ClickTree(salary_, true);
  EXPECT_FALSE(Shown(page_.first));
  EXPECT_EQ(page_.first.GetWindowText(), "奖金");
  EXPECT_EQ(g_notified, 1);
}

TEST_F(CheckComboTest, OneDropDownPerProcess) {
  Drop();
  ASSERT_TRUE(driver_.Click(kSecond));
  driver_.Flush();
  EXPECT_FALSE(Shown(page_.first));
  EXPECT_TRUE(Shown(page_.second));
  EXPECT_EQ(CCheckComboBox::ActiveDropDown(), page_.second.GetTreeCtrl());

  // Destroying the button that owns the open tree must hide the tree and clear the process-wide
  // pointer to it.
  page_.second.DestroyWindow();  // the button destroyed
  EXPECT_FALSE(Shown(page_.second));
  EXPECT_EQ(CCheckComboBox::ActiveDropDown(), nullptr);
}

// Which window loses the focus decides: the tree may lose it and stay open, while the button
// losing it closes the tree.
TEST_F(CheckComboTest, FocusMovesAndTheDropDown) {
  Drop();
  EXPECT_TRUE(tree().HasFocus());
  FocusInPage(kEdit);  // the tree loses it
  EXPECT_FALSE(tree().HasFocus());
  EXPECT_TRUE(Shown(page_.first));

  FocusInPage(kFirst);
  EXPECT_TRUE(Shown(page_.first));
  FocusInPage(kEdit);  // the button loses it
  EXPECT_FALSE(Shown(page_.first));
}

TEST_F(CheckComboTest, KeysOnTheButton) {
  // The rows run in order on one combo, each starting from the state the previous one left. Plain
  // Space, Up and Down keep a closed tree closed, F4 toggles it, Alt+Down opens it, plain Down
  // leaves it open and Alt+Up closes it. The last row opens it once more with Alt+F4.
  const struct {
    int vk;
    uint32_t flags;
    bool shown_after;
  } kKeys[] = {
      {ui::VK_SPACE, 0, false}, {ui::VK_UP, 0, false},          {ui::VK_DOWN, 0, false},
      {ui::VK_F4, 0, true},     {ui::VK_F4, 0, false},          {ui::VK_DOWN, ui::MK_ALT, true},
      {ui::VK_DOWN, 0, true},   {ui::VK_UP, ui::MK_ALT, false}, {ui::VK_F4, ui::MK_ALT, true},
  };
  for (const auto& k : kKeys) {
    SCOPED_TRACE(testing::Message() << k.vk << (k.flags ? " alt" : ""));
    ASSERT_TRUE(driver_.KeyClick(kFirst, k.vk, k.flags));
    driver_.Flush();
    EXPECT_EQ(Shown(page_.first), k.shown_after);
  }
  // None of the keys, Space included, may reach the page as a button click.
  EXPECT_EQ(page_.clicks, 0);
}

TEST_F(CheckComboTest, TheSelectedNodeIsCyanOnRed) {
  tree().Expand(income_, ui::TVE_EXPAND);
  page_.first.SetWindowText("工资");
  Drop();
  driver_.Flush();
  const QImage image = ui::CUiTestDriver::Grab(tree());
  ui::UiRect label;
  ASSERT_TRUE(tree().GetItemRect(salary_, &label, true));
  // The text starts two pixels in from the label's left and one down, so the corners show the bare
  // red fill.
  EXPECT_EQ(image.pixel(label.left, label.top), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(label.right - 1, label.bottom - 1), qRgb(255, 0, 0));
  int cyan = 0;
  for (int y = label.top; y < label.bottom; ++y)
    for (int x = label.left; x < label.right; ++x) {
      const QColor c(image.pixel(x, y));
      // Smoothed glyph edges mix cyan with the red, so near-cyan pixels are counted instead of
      // exact ones.
      cyan += c.red() < 64 && c.green() > 190 && c.blue() > 190;
    }
  EXPECT_GT(cyan, 8);
}

// Probes of the look on an empty text, 120 x 24: R = (2, 2, 118, 22) after
// the sunken edge, B = (102, 2, 118, 22) before the drop button's steps.
class CheckComboLookTest : public CheckComboTest {
 protected:
  ui::CUiMemDC& Paint(bool pressed, bool disabled) {
    // An odd colour that the look does not use, so an area DrawItem failed to paint would not pass
    // for a painted one.
    dc_.FillSolidRect({0, 0, 120, 24}, RGB(1, 2, 3));
    ui::UiDrawItem item;
    item.dc = &dc_;
    item.rect = {0, 0, 120, 24};
    item.selected = pressed;
    item.disabled = disabled;
    page_.first.DrawItem(item);
    return dc_;
  }
  // The rows 7, 5, 3, 1 of the arrow from (left + 3 + i, cy + i - 2).
  void ExpectArrow(int left, int cy, ui::COLORREF color) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const int y = cy + i - 2;
      for (int x = left + 3 + i; x < left + 10 - i; ++x) EXPECT_EQ(dc_.GetPixel(x, y), color) << x;
      // The pixel just after each row must differ, which pins the row's length as well as its
      // place.
      EXPECT_NE(dc_.GetPixel(left + 10 - i, y), color);
    }
  }
  ui::CUiMemDC dc_{120, 24};
};

TEST_F(CheckComboLookTest, EnabledPressedAndDisabled) {
  const ui::COLORREF shadow = ui::UiSys::GetSysColor(ui::COLOR_BTNSHADOW);
  Paint(false, false);
  EXPECT_EQ(dc_.GetPixel(0, 0), shadow);  // the sunken edge
  EXPECT_EQ(dc_.GetPixel(10, 12), ui::UiSys::GetSysColor(ui::COLOR_WINDOW));
  EXPECT_EQ(dc_.GetPixel(90, 4), ui::UiSys::GetSysColor(ui::COLOR_WINDOW));
  // The raised button answers (103, 3, 118, 22), so the arrow's middle row is 3 + 19 / 2 = 12.
  ExpectArrow(103, 3 + (22 - 3) / 2, RGB(0, 0, 0));

  Paint(true, false);
  // Pressed, the rectangle is (104, 6, 117, 21) and the middle row 6 + 15 / 2 = 13.
  ExpectArrow(104, 6 + (21 - 6) / 2, RGB(0, 0, 0));

  Paint(false, true);
  EXPECT_EQ(dc_.GetPixel(10, 12), ui::UiSys::GetSysColor(ui::COLOR_BTNFACE));
  const int cy = 3 + (22 - 3) / 2;
  ExpectArrow(103, cy, shadow);
  // The white pixels run down the arrow's right side, one row below the end of the line each
  // belongs to.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dc_.GetPixel(103 + 10 - i, cy + i - 1), RGB(255, 255, 255)) << i;
}

}  // namespace
